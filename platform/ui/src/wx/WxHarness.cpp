#include "ui/wx/WxHarness.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>

#include "WxBackend.h"

namespace wxharness {

namespace {

// Gives null when pWnd has no backend; callers test for that before they touch the toolkit window.
wxWindow* WindowOf(CWnd* pWnd)
{
    CWxWnd* b = CWxWnd::FromObject(pWnd);
    return b ? b->Window() : nullptr;
}

} // namespace

void Settle(int nMilliseconds)
{
    CWxSession::PumpFor(nMilliseconds);
}

// The id is cut to 16 bits and the high word and lParam are zero, the form a menu command has.
// SendMessage runs the handler before it returns; the pump then delivers what the handler posted.
void Command(CWnd* pWnd, UINT nID)
{
    if (pWnd)
        pWnd->SendMessage(WM_COMMAND, WPARAM(WORD(nID)), 0);
    CWxSession::Pump();
}

// pt is in the coordinates of the window itself. A double click is sent as down, up, double click,
// up, so handlers see the first click as well.
void Click(CWnd* pWnd, POINT pt, bool bDouble)
{
    wxWindow* w = WindowOf(pWnd);
    if (!w)
        return;
    HWND h = pWnd->m_hWnd;
    auto send = [&](wxEventType type, bool down) {
        // A handler may destroy the window, for instance on button down. The handle is looked up
        // again before each event, so that the remaining ones are not sent through a stale w.
        if (CWnd::FromHandle(h) != pWnd)
            return;
        wxMouseEvent e(type);
        e.SetPosition(wxPoint(pt.x, pt.y));
        e.SetLeftDown(down);
        e.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(e);
    };
    send(wxEVT_LEFT_DOWN, true);
    send(wxEVT_LEFT_UP, false);
    if (bDouble) {
        send(wxEVT_LEFT_DCLICK, true);
        send(wxEVT_LEFT_UP, false);
    }
    CWxSession::Pump();
}

// Sends a key down event only, with no character or key up event after it.
void Key(CWnd* pWnd, UINT nVirtKey)
{
    wxWindow* w = WindowOf(pWnd);
    if (!w)
        return;
    int code = 0;
    // AfxVirtualKey maps from toolkit code to virtual key, so the reverse is found by trying codes
    // upwards; the lowest match wins. Once code is set, the second search does not start. With no
    // match the event still goes out, with code 0.
    for (int k = 0; k < 512 && !code; ++k)
        if (AfxVirtualKey(k) == nVirtKey)
            code = k;
    for (int k = WXK_START; k < WXK_SPECIAL20 && !code; ++k)
        if (AfxVirtualKey(k) == nVirtKey)
            code = k;
    wxKeyEvent e(wxEVT_KEY_DOWN);
    e.m_keyCode = code;
    e.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(e);
    CWxSession::Pump();
}

bool Screenshot(CWnd* pWnd, const char* lpszPath)
{
    wxWindow* w = WindowOf(pWnd);
    if (!w)
        return false;
    w = wxGetTopLevelParent(w);
    // Windows of other test programs may share the display: this one goes on top.
    w->Raise();
    Settle(100);
    wxRect r = w->GetScreenRect();
    if (r.width <= 0 || r.height <= 0)
        return false;
    wxBitmap bitmap(r.width, r.height);
    {
        wxScreenDC screen;
        wxMemoryDC mem(bitmap);
        mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
    }
    return bitmap.ConvertToImage().SaveFile(wxString::FromUTF8(lpszPath), wxBITMAP_TYPE_PNG);
}

COLORREF ScreenPixel(CWnd* pWnd, POINT pt)
{
    wxWindow* w = WindowOf(pWnd);
    if (!w)
        return CLR_INVALID;
    wxPoint sp = w->ClientToScreen(wxPoint(pt.x, pt.y));
    wxBitmap bitmap(1, 1);
    {
        wxScreenDC screen;
        wxMemoryDC mem(bitmap);
        mem.Blit(0, 0, 1, 1, &screen, sp.x, sp.y);
    }
    wxImage image = bitmap.ConvertToImage();
    return RGB(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

bool SaveLastPaint(CWnd* pWnd, const char* lpszPath)
{
    CWxWnd* b = CWxWnd::FromObject(pWnd);
    if (!b || b->m_lastPaint.empty())
        return false;
    return AfxPixelsToBitmap(b->m_lastPaint, b->m_nLastPaintW, b->m_nLastPaintH)
        .ConvertToImage()
        .SaveFile(wxString::FromUTF8(lpszPath), wxBITMAP_TYPE_PNG);
}

// Gives CLR_INVALID for a point outside the last paint, or when nothing has been painted yet.
COLORREF LastPaintPixel(CWnd* pWnd, POINT pt)
{
    CWxWnd* b = CWxWnd::FromObject(pWnd);
    if (!b || b->m_lastPaint.empty() || pt.x < 0 || pt.y < 0 || pt.x >= b->m_nLastPaintW || pt.y >= b->m_nLastPaintH)
        return CLR_INVALID;
    uint32_t p = b->m_lastPaint[size_t(pt.y) * size_t(b->m_nLastPaintW) + size_t(pt.x)];
    // The buffer holds red in bits 16 to 23, while a COLORREF holds it in the lowest byte.
    // 0x00FF8000 gives red FF, green 80, blue 00, and so the COLORREF 0x000080FF.
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

} // namespace wxharness
