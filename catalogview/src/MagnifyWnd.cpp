/*
 * A popup that is created hidden and without size, then placed, sized and repainted by Show.
 * CreateMagnifier must come first, as it makes the window and sets the factor that OnPaint passes
 * to PaintMagnifier.
 */
#include "catalogview/MagnifyWnd.h"

#include "MagnifierPaint.h"
#include "catalogview/Catalogview.h"
#include "rendercore/ScreenDC.h"
#include "uictl/PaintDC.h"
#include "uictl/WndExtras.h"

BEGIN_MESSAGE_MAP(CMagnifyWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CMagnifyWnd::CMagnifyWnd() = default;

BOOL CMagnifyWnd::CreateMagnifier(CWnd* pParent)
{
    // A profile value of 150 becomes a factor of 1.5.
    m_dFactor = double(float(GetProfileMagnify() / 100.0));
    return CreateEx(0, nullptr, "", WS_POPUP | WS_BORDER, CRect(0, 0, 0, 0), pParent, 0);
}

void CMagnifyWnd::Show(int x, int y, Nomra::CSymbolInfo* pSymbol)
{
    if (!pSymbol)
        return;
    // Just the pointer is kept and later paints read it, so the symbol must outlive its display.
    m_pSymbol = pSymbol;
    SetWindowPos(nullptr, x, y, CatalogView::kMagnifierWidth, CatalogView::kMagnifierHeight,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CMagnifyWnd::OnEraseBkgnd(CDC* pDC)
{
    RECT clip{};
    pDC->GetClipBox(&clip);
    pDC->FillSolidRect(&clip, RGB(255, 255, 255));
    return TRUE;
}

void CMagnifyWnd::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CScreenDC dc;
    dc.AttachDC(&paint);
    CatalogView::PaintMagnifier(dc, SIZE{client.Width(), client.Height()}, m_pSymbol, m_dFactor);
}
