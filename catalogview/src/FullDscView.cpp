/*
 * Shows the comment of the current catalog item as formatted text in a scrolling pane. Hints from
 * the document's other views set the item; the description hint then measures the text for the
 * scroll range and repaints. Measuring and drawing share draw_and_calculate, so both use the same
 * font and client width. A new width wraps the text anew, so OnSize measures again.
 */
#include "catalogview/FullDscView.h"

#include "catalogview/Hints.h"
#include "catalogview/NomraDoc.h"
#include "nomralib32/catalogs/CtlgItem.h"
#include "rendercore/ScreenDC.h"
#include "uictl/PaintDC.h"
#include "uictl/WndExtras.h"

IMPLEMENT_DYNCREATE(CFullDscView, CScrollView)

BEGIN_MESSAGE_MAP(CFullDscView, CScrollView)
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {

// DrawText formats of the formatted text: measure (DT_CALCRECT) and draw.
const UINT kMeasure = 0x01000400;
const UINT kDraw = 0x01100000;

} // namespace

CFullDscView::CFullDscView()
{
    SetScrollSizes(MM_TEXT, CSize(100, 100));
}

CFullDscView::~CFullDscView() = default;

CNomraDoc* CFullDscView::GetDocument() const
{
    return static_cast<CNomraDoc*>(m_pDocument);
}

void CFullDscView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    // The font is made once; a later call keeps it.
    if (m_Font.m_hObject)
        return;
    // 6 pt at 96 dpi: the same pixel height at any screen resolution.
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    const int dpi = screen.GetDeviceCaps(LOGPIXELSY) > 0 ? screen.GetDeviceCaps(LOGPIXELSY) : 96;
    // At 96 dpi tenths is 60 and the height (60 * 96 + 360) / 720 = 8 pixels; at 120 dpi tenths is
    // 48, and 48 * 120 is again 5760.
    const int tenths = 60 * 96 / dpi;
    m_Font.CreateFont(-((tenths * dpi + 360) / 720), 0, 0, 0, FW_NORMAL, 0, 0, 0, RUSSIAN_CHARSET, 0, 0, 0, 0,
                      "MS Sans Serif");
}

void CFullDscView::Measure()
{
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    CClientDC dc(this);
    const int height = m_pCurrentItem ? draw_and_calculate(&dc, m_pCurrentItem->m_strComment, false) : 0;
    SetScrollSizes(MM_TEXT, CSize(client.Width(), height));
}

void CFullDscView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    if (IsHintFromOtherFrame(this, pSender))
        return;
    // This hint just stores the item; the text changes on screen with HINT_SHOW_DESCRIPTION.
    if (lHint == HINT_SELECT_ITEM) {
        m_pCurrentItem = static_cast<Nomra::CCtlgItem*>(pHint);
    } else if (lHint == HINT_SHOW_DESCRIPTION) {
        m_pCurrentItem = static_cast<Nomra::CCtlgItem*>(pHint);
        if (m_pCurrentItem)
            Measure();
        Invalidate(TRUE);
    }
}

void CFullDscView::OnDraw(CDC* pDC)
{
    if (m_pCurrentItem)
        draw_and_calculate(pDC, m_pCurrentItem->m_strComment, true);
}

void CFullDscView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    if (m_pCurrentItem)
        Measure();
}

BOOL CFullDscView::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

// Returns the text height, or 0 for an empty text or no context, which leaves nothing to scroll.
int CFullDscView::draw_and_calculate(CDC* pDC, const CString& text, bool draw)
{
    if (text.IsEmpty() || !pDC)
        return 0;
    // The wrapper borrows the context; it never deletes it.
    CScreenDC dc;
    dc.AttachDC(pDC);
    CFont* pOld = m_Font.m_hObject ? dc.SelectObject(&m_Font) : nullptr;
    CRect rect;
    if (m_hWnd)
        GetClientRect(&rect);
    const int height = dc.DrawText(text.GetString(), text.GetLength(), &rect, draw ? kDraw : kMeasure);
    if (pOld)
        dc.SelectObject(pOld);
    return height;
}
