/*
 * Paints a window holding one string of formatted text. Each paint fills the client area with the
 * window colour and then draws the string in the window's own font, wrapped at words.
 */
#include "rendercore/TextPreviewWnd.h"

#include "rendercore/ScreenDC.h"
#include "uictl/PaintDC.h"

BEGIN_MESSAGE_MAP(CTextPreviewWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CTextPreviewWnd::CTextPreviewWnd() = default;

CTextPreviewWnd::~CTextPreviewWnd()
{
    // The window is destroyed before the font it paints with is deleted.
    if (m_hWnd)
        DestroyWindow();
    m_font.DeleteObject();
}

void CTextPreviewWnd::OnPaint()
{
    CPaintDC paint(this);
    CScreenDC dc;
    dc.AttachDC(&paint);
    CFont* old = dc.SelectObject(&m_font);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW), 1);
    dc.DrawText(m_strText.GetString(), m_strText.GetLength(), &client, DT_FORMATTEDTEXT | DT_WORDBREAK);
    // Puts the previous font back so that m_font is not left selected when the DC objects end.
    if (old)
        dc.SelectObject(old);
}

BOOL CTextPreviewWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    // The dialog's own background brush, or its face colour without one.
    CWnd* parent = GetParent();
    const LRESULT brush = parent ? parent->SendMessage(WM_CTLCOLORDLG, WPARAM(pDC ? pDC->m_hDC : nullptr), 0) : 0;
    if (pDC && brush)
        pDC->FillRect(&client, CBrush::FromHandle(reinterpret_cast<HBRUSH>(brush)));
    else if (pDC)
        pDC->FillSolidRect(&client, GetSysColor(COLOR_3DFACE));
    // A nonzero result tells Windows that the background is done.
    return TRUE;
}
