#include "catalogview/PanePlaceholders.h"

#include "gdi/DC.h"
#include "gdi/Font.h"
#include "ui/PaintDC.h"

IMPLEMENT_DYNAMIC(CPlainPaneView, CView)
IMPLEMENT_DYNCREATE(CDescriptionTabView, CPlainPaneView)

namespace {

const int kLineHeight = 16;

} // namespace

void CPlainPaneView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    CFont font;
    font.CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 204, 0, 0, 0, 0, "Arial");
    CFont* pOld = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->TextOut(4, 2, PaneName());
    int y = 2 + kLineHeight + 4;
    for (const CString& line : PaneLines()) {
        if (y > client.bottom)
            break;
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
