/*
 * Carries the result of a selection from the symbol list to aveSelectSymbol, which resets
 * m_nSelectedCode to -1, runs the frame's modal loop and reads the code once a double-click has
 * ended it.
 */
#include "NomraAveDoc.h"

#include "WindowHandles.h"
#include "catalogview/resource.h"
#include "nomralib32/catalogs/CtlgItem.h"
#include "ui/FrameWnd.h"
#include "ui/View.h"

IMPLEMENT_DYNCREATE(CNomraAveDoc, CNomraDoc)

BEGIN_MESSAGE_MAP(CNomraAveDoc, CNomraDoc)
    ON_COMMAND(ID_CTLGUPLEVEL, &CNomraDoc::OnCtlguplevel)
    ON_COMMAND(ID_COLLAPSE, &CNomraDoc::OnCollapse)
END_MESSAGE_MAP()

CNomraAveDoc::~CNomraAveDoc()
{
    // Drops the handle with the document, so FindWindowHandle cannot return a deleted one.
    nomraavelib::RemoveWindowHandle(this);
}

void CNomraAveDoc::Serialize(CArchive&) {}

BOOL CNomraAveDoc::OnNewDocument()
{
    return CDocument::OnNewDocument();
}

BOOL CNomraAveDoc::CanCloseFrame(CFrameWnd* pFrame)
{
    return CNomraDoc::CanCloseFrame(pFrame);
}

bool CNomraAveDoc::PreProcessDblClick(Nomra::CCtlgItem* pItem)
{
    // Stored before the loop ends, because the waiting caller reads it next.
    m_nSelectedCode = pItem ? int32_t(pItem->m_nCode) : -1;
    if (CFrameWnd* pFrame = GetFirstFrame())
        pFrame->EndModalLoop(1);
    return true;
}

CFrameWnd* CNomraAveDoc::GetFirstFrame() const
{
    POSITION pos = GetFirstViewPosition();
    CView* pView = pos ? GetNextView(pos) : nullptr;
    return pView ? pView->GetParentFrame() : nullptr;
}
