#include "catalogview/PanePlaceholders.h"

#include <algorithm>

#include "catalogview/BaseNomraFrame.h"
#include "gdi/DC.h"
#include "gdi/Font.h"
#include "nomralib32/CtlgTree.h"
#include "ui/FrameWnd.h"
#include "ui/PaintDC.h"

IMPLEMENT_DYNAMIC(CPlainPaneView, CView)
IMPLEMENT_DYNCREATE(CCtlgTreeView, CPlainPaneView)
IMPLEMENT_DYNCREATE(CGenericView, CPlainPaneView)

namespace {

const int kLineHeight = 16;

} // namespace

void CPlainPaneView::OnDraw(CDC* pDC)
{
    // The background is erased already (the window colour).
    CRect client;
    GetClientRect(&client);
    CFont font;
    font.CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 204, 0, 0, 0, 0, "Arial");
    CFont* pOld = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->TextOut(4, 2, PaneName());
    int y = 2 + kLineHeight + 4;
    for (const CString& line : PaneLines(std::max(0, (client.bottom - y) / kLineHeight + 1))) {
        pDC->TextOut(4, y, line);
        y += kLineHeight;
    }
    pDC->SelectObject(pOld);
}

void CPlainPaneView::OnInitialUpdate()
{
    Invalidate();
}

void CPlainPaneView::OnUpdate(CView*, LPARAM lHint, CObject*)
{
    m_hints.push_back(lHint);
    Invalidate();
}

std::vector<CString> CCtlgTreeView::PaneLines(int nMax) const
{
    std::vector<CString> lines;
    CBaseNomraFrame* pBase = CBaseNomraFrame::FromWnd(GetParentFrame());
    Nomra::CCtlgTree* pTree = pBase ? pBase->m_pCtlgTree : nullptr;
    if (!pTree || nMax <= 0)
        return lines;
    lines.push_back(pTree->GetCaption());
    for (INT_PTR i = 0; i < pTree->GetSize() && int(lines.size()) < nMax; ++i) {
        const Nomra::CCtlgItem* pItem = pTree->GetAt(i);
        CString line;
        for (int level = 0; level <= pItem->m_nLevel; ++level)
            line += "    ";
        line += pItem->m_strName;
        lines.push_back(line);
    }
    return lines;
}
