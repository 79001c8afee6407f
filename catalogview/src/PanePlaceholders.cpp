/*
 * Draws a plain pane as a name with text lines below it, and records the hint of each update
 * before repainting.
 */
#include "catalogview/PanePlaceholders.h"

#include "gdi/DC.h"
#include "gdi/Font.h"
#include "uictl/PaintDC.h"

IMPLEMENT_DYNAMIC(CPlainPaneView, CView)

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
    // Asks for as many lines as fit, plus a partly visible one: with a bottom of 100, y is 22 and
    // 78 / 16 + 1 gives 5.
    for (const CString& line : PaneLines(std::max(0, (client.bottom - y) / kLineHeight + 1))) {
        pDC->TextOut(4, y, line);
        y += kLineHeight;
    }
    // The old font goes back before the local one is destroyed.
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
