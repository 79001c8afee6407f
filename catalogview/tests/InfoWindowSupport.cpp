/*
 * Helpers that open information windows and find windows, tree nodes and the sample font for the
 * tests. Failed checks are recorded with EXPECT and do not stop the caller, so a null or false
 * result comes back and the calling test has to look at it.
 */
#include "InfoWindowSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "catalogview/NomraDoc.h"
#include "catalogview/NomraDocTemplate.h"
#include "gdi/FontResources.h"
#include "ui/MDIFrameWnd.h"

namespace cvtest {

CCtlgInfoFrame* OpenInfoWindow(CNomraDocTemplate* pTemplate, CNomraDoc* pDoc, UINT nCode)
{
    Nomra::CSymbolInfo* pSymbol = pDoc->m_Library.GetSymbol(nCode);
    EXPECT_NE(pSymbol, nullptr) << nCode;
    CCtlgInfoFrame* pFrame = pTemplate->CreateInfoFrame(pSymbol);
    EXPECT_NE(pFrame, nullptr);
    if (pFrame)
        pTemplate->InitialUpdateFrame(pFrame, pDoc, TRUE);
    return pFrame;
}

std::vector<CCtlgInfoFrame*> InfoWindows(CMDIFrameWnd* pMainFrame)
{
    std::vector<CCtlgInfoFrame*> list;
    for (CMDIChildWnd* pChild : pMainFrame->GetMDIChildren())
        if (pChild->IsKindOf(RUNTIME_CLASS(CCtlgInfoFrame)))
            list.push_back(static_cast<CCtlgInfoFrame*>(pChild));
    return list;
}

HTREEITEM FindNode(CTreeCtrl& tree, HTREEITEM hItem, const char* text)
{
    for (; hItem; hItem = tree.GetNextSiblingItem(hItem)) {
        if (tree.GetItemText(hItem).Find(text) >= 0)
            return hItem;
        // Children are searched before the next sibling, which gives the depth-first order; a null
        // child ends the recursion at once.
        if (HTREEITEM h = FindNode(tree, tree.GetChildItem(hItem), text))
            return h;
    }
    return nullptr;
}

bool UseSampleFont()
{
    // As the viewer finds it beside the library.
    static const int nFonts = gdi::AddFontResourceUtf8(std::string(NOMRA_SOURCE_DIR) + "/sample/fonts/NomraGeo.ttf");
    // The static keeps the first call's answer, so a failure is also repeated.
    return nFonts > 0;
}


} // namespace cvtest
