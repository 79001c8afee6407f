/*
 * Drives windows by building toolkit events and handing them to the widget's event handler, then
 * pumps the session so that their effects have happened when the call returns. Pictures come from
 * two sources: the display itself, read through GrabScreen, and the pixels the backend kept from
 * its last paint, which do not depend on what covers the window. Screenshot and ScreenImage raise
 * the top-level window and settle before they read, while ScreenPixel reads at once.
 */
#include "uitest/WxHarness.h"

#include <dlfcn.h>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>

#include "wx/WxBackend.h"

namespace wxharness {

wxWindow* WindowOf(const CWnd* pWnd)
{
    CWxWnd* b = CWxWnd::FromObject(pWnd);
    return b ? b->Window() : nullptr;
}

namespace {

// What the display shows of a screen rectangle, read from the root window each
// time. A screen device context of the toolkit keeps a snapshot of the screen
// from an earlier read, so windows hidden or moved since then still appeared in
// it; the pixel buffer of the root window is read afresh. The functions come
// from the toolkit libraries the process has loaded.
wxImage GrabScreen(const wxRect& r)
{
    // Plain pointer types stand in for the GDK ones, so the signatures here have to match the
    // library functions by hand; the compiler cannot check them.
    typedef void* (*RootWindow)();
    typedef void* (*FromWindow)(void*, int, int, int, int);
    typedef unsigned char* (*Pixels)(const void*);
    typedef int (*IntOf)(const void*);
    typedef void (*Unref)(void*);
    // Looked up once per process. A symbol that is not loaded gives NULL, and a single missing one
    // sends every grab to the device-context path below.
    static RootWindow root = reinterpret_cast<RootWindow>(dlsym(RTLD_DEFAULT, "gdk_get_default_root_window"));
    static FromWindow from = reinterpret_cast<FromWindow>(dlsym(RTLD_DEFAULT, "gdk_pixbuf_get_from_window"));
    static Pixels pixels = reinterpret_cast<Pixels>(dlsym(RTLD_DEFAULT, "gdk_pixbuf_get_pixels"));
    static IntOf stride = reinterpret_cast<IntOf>(dlsym(RTLD_DEFAULT, "gdk_pixbuf_get_rowstride"));
    static IntOf channels = reinterpret_cast<IntOf>(dlsym(RTLD_DEFAULT, "gdk_pixbuf_get_n_channels"));
    static IntOf width = reinterpret_cast<IntOf>(dlsym(RTLD_DEFAULT, "gdk_pixbuf_get_width"));
    static IntOf height = reinterpret_cast<IntOf>(dlsym(RTLD_DEFAULT, "gdk_pixbuf_get_height"));
    static Unref unref = reinterpret_cast<Unref>(dlsym(RTLD_DEFAULT, "g_object_unref"));
    wxImage image;
    if (root && from && pixels && stride && channels && width && height && unref && root()) {
        void* pb = from(root(), r.x, r.y, r.width, r.height);
        if (pb) {
            int w = width(pb), h = height(pb), n = channels(pb), rs = stride(pb);
            const unsigned char* src = pixels(pb);
            // The copy maps pixels one to one, so a buffer of another size is not used and the
            // fallback takes over.
            if (w == r.width && h == r.height && n >= 3) {
                image.Create(w, h, false);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        // Rows may be padded, so the row step is the stride and not w * n. With n
                        // = 3 and a stride of 16, point (2, 1) starts at byte 16 + 6 = 22.
                        const unsigned char* p = src + size_t(y) * size_t(rs) + size_t(x) * size_t(n);
                        image.SetRGB(x, y, p[0], p[1], p[2]);
                    }
            }
            unref(pb);
        }
    }
    if (image.IsOk())
        return image;
    wxBitmap bitmap(r.width, r.height);
    {
        // The inner block ends the memory device context, which releases the bitmap before it is
        // converted.
        wxScreenDC screen;
        wxMemoryDC mem(bitmap);
        mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
    }
    return bitmap.ConvertToImage();
}

} // namespace

void Settle(int nMilliseconds)
{
    CWxSession::PumpFor(nMilliseconds);
}

void Command(CWnd* pWnd, UINT nID)
{
    // The high word of WPARAM stays 0, which marks a menu command; only the low 16 bits of nID are
    // sent.
    if (pWnd)
        pWnd->SendMessage(WM_COMMAND, WPARAM(WORD(nID)), 0);
    CWxSession::Pump();
}

void Click(CWnd* pWnd, POINT pt, bool bDouble)
{
    wxWindow* w = WindowOf(pWnd);
    if (!w)
        return;
    // A handler may destroy the window during any of these events. The handle is kept by value and
    // looked up before each send, so pWnd is only compared and w is not touched once the window
    // has gone.
    HWND h = pWnd->m_hWnd;
    auto send = [&](wxEventType type, bool down) {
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
    // A double click arrives as down, up, double-click, up: the second press replaces the plain
    // down event.
    if (bDouble) {
        send(wxEVT_LEFT_DCLICK, true);
        send(wxEVT_LEFT_UP, false);
    }
    CWxSession::Pump();
}

void Key(CWnd* pWnd, UINT nVirtKey)
{
    wxWindow* w = WindowOf(pWnd);
    if (!w)
        return;
    int code = 0;
    // AfxVirtualKey maps toolkit codes to virtual keys, so the reverse is found by trying codes
    // until one matches: first the low range, then the toolkit's special keys. The first match
    // wins, and a key without one is sent with code 0.
    for (int k = 0; k < 512 && !code; ++k)
        if (AfxVirtualKey(k) == nVirtKey)
            code = k;
    for (int k = WXK_START; k < WXK_SPECIAL20 && !code; ++k)
        if (AfxVirtualKey(k) == nVirtKey)
            code = k;
    wxKeyEvent e(wxEVT_KEY_DOWN);
    e.m_keyCode = code;
    e.SetEventObject(w);
    // Saved before the key-down is processed, since its handler may close the window and no
    // character may follow then.
    HWND hWnd = pWnd->m_hWnd;
    bool bHandled = w->GetEventHandler()->ProcessEvent(e);
    // A key that gives a character and was not taken at key-down comes again as
    // that character (no shift held: letters in lower case), as the toolkit does.
    if (!bHandled && code > 0 && code < 128 && CWnd::FromHandle(hWnd) == pWnd) {
        wxKeyEvent c(wxEVT_CHAR);
        // 'A' (65) becomes 'a' (97); digits and other characters pass unchanged.
        c.m_keyCode = code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : code;
        c.m_uniChar = wxChar(c.m_keyCode);
        c.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(c);
    }
    CWxSession::Pump();
}

bool Screenshot(CWnd* pWnd, const char* lpszPath)
{
    wxWindow* w = WindowOf(pWnd);
    if (!w)
        return false;
    // Going up to the top-level window is what brings the frame into the picture.
    w = wxGetTopLevelParent(w);
    // Windows of other test programs may share the display: this one goes on top.
    w->Raise();
    Settle(100);
    wxRect r = w->GetScreenRect();
    if (r.width <= 0 || r.height <= 0)
        return false;
    return GrabScreen(r).SaveFile(wxString::FromUTF8(lpszPath), wxBITMAP_TYPE_PNG);
}

bool ScreenImage(CWnd* pWnd, std::vector<COLORREF>& pixels, int& width, int& height)
{
    wxWindow* w = WindowOf(pWnd);
    if (!w)
        return false;
    wxGetTopLevelParent(w)->Raise();
    Settle(100);
    wxSize sz = w->GetClientSize();
    if (sz.x <= 0 || sz.y <= 0)
        return false;
    // Taken after the raise and the settling, so the origin matches where the window is when the
    // screen is read.
    wxPoint origin = w->ClientToScreen(wxPoint(0, 0));
    wxImage image = GrabScreen(wxRect(origin, sz));
    if (!image.IsOk())
        return false;
    width = sz.x;
    height = sz.y;
    pixels.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[size_t(y) * size_t(width) + size_t(x)] =
                RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    return true;
}

COLORREF ScreenPixel(CWnd* pWnd, POINT pt)
{
    wxWindow* w = WindowOf(pWnd);
    if (!w)
        return CLR_INVALID;
    wxPoint sp = w->ClientToScreen(wxPoint(pt.x, pt.y));
    wxImage image = GrabScreen(wxRect(sp.x, sp.y, 1, 1));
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

COLORREF LastPaintPixel(CWnd* pWnd, POINT pt)
{
    CWxWnd* b = CWxWnd::FromObject(pWnd);
    if (!b || b->m_lastPaint.empty() || pt.x < 0 || pt.y < 0 || pt.x >= b->m_nLastPaintW || pt.y >= b->m_nLastPaintH)
        return CLR_INVALID;
    // Stored pixels have red in bits 16 to 23, while COLORREF has it lowest: 0xFF8000 becomes
    // RGB(255, 128, 0), which is 0x0080FF.
    uint32_t p = b->m_lastPaint[size_t(pt.y) * size_t(b->m_nLastPaintW) + size_t(pt.x)];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

} // namespace wxharness
