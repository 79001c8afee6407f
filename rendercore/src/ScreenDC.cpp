/*
 * Draws on a lent device context. Most calls go straight to CDC, some after a null check, while
 * formatted text goes to CMapDC instead. Points, markers, hatches and text along a path are built
 * on top of these: points and hatches are sized in device pixels, markers and path text by
 * measuring with the current font. Methods that change the pen, brush or alignment put the old one
 * back once they have drawn.
 */
#include "rendercore/ScreenDC.h"

#include <algorithm>
#include <cstring>

#include "DevicePixelScope.h"
#include "HatchGrid.h"
#include "MarkerPlacement.h"
#include "SegmentMath.h"

IMPLEMENT_DYNCREATE(CScreenDC, CDC)

CScreenDC::CScreenDC() = default;

// The device context is the lender's; CMapDC's destructor lets it go.
CScreenDC::~CScreenDC() = default;

// ---- Passed on to the device context ---------------------------------------

CFont* CScreenDC::SelectObject(CFont* font) { return CDC::SelectObject(font); }
CBrush* CScreenDC::SelectObject(CBrush* brush) { return CDC::SelectObject(brush); }
CPen* CScreenDC::SelectObject(CPen* pen) { return CDC::SelectObject(pen); }

CBitmap* CScreenDC::SelectObject(CBitmap* bitmap)
{
    if (!m_hDC)
        return nullptr;
    if (!bitmap)
        return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, nullptr)));
    return CDC::SelectObject(bitmap);
}

int CScreenDC::SetMapMode(int mode) { return CDC::SetMapMode(mode); }
BOOL CScreenDC::TextOut(int x, int y, LPCTSTR text, int count) { return CDC::TextOut(x, y, text, count); }

int CScreenDC::DrawText(LPCTSTR text, int count, LPRECT rc, UINT format)
{
    if (format & DT_FORMATTEDTEXT)
        return CMapDC::DrawText(text, count, rc, format);
    return CDC::DrawText(text, count, rc, format);
}

BOOL CScreenDC::PolyBezier(const POINT* pts, int count) { return CDC::PolyBezier(pts, count); }
BOOL CScreenDC::PolyBezierTo(const POINT* pts, int count) { return CDC::PolyBezierTo(pts, count); }
CPoint CScreenDC::MoveTo(int x, int y) { return MoveTo(POINT{x, y}); }
CPoint CScreenDC::MoveTo(POINT pt) { return CDC::MoveTo(pt); }
BOOL CScreenDC::LineTo(int x, int y) { return LineTo(POINT{x, y}); }
BOOL CScreenDC::LineTo(POINT pt) { return CDC::LineTo(pt); }

void CScreenDC::FillSolidRect(const RECT* rc, COLORREF colour, int /*rgb*/)
{
    if (rc)
        CDC::FillSolidRect(rc, colour);
}

void CScreenDC::FillRect(const RECT* rc, CBrush* brush)
{
    if (rc && brush)
        CDC::FillRect(rc, brush);
}

BOOL CScreenDC::Rectangle(const RECT* rc)
{
    return rc ? CDC::Rectangle(rc->left, rc->top, rc->right, rc->bottom) : FALSE;
}

void CScreenDC::GetTextSize(const CString& s, SIZE* size)
{
    if (size)
        *size = GetTextExtent(s.GetString(), s.GetLength());
}

int CScreenDC::DeviceFlags() { return 1; }

// Only cx is returned: the logical width of one device pixel, which DrawPoint uses as its step
// from pixel to pixel.
int CScreenDC::GetPixelSize()
{
    CSize size(1, 100);
    DPtoLP(&size);
    return size.cx;
}

// ---- Points and markers ------------------------------------------------------

void CScreenDC::DrawPoint(POINT pt, int size, COLORREF colour)
{
    CSize device(size, size);
    LPtoDP(&device);
    const int s = device.cx;
    if (s <= 1) {
        SetPixel(pt, colour);
        return;
    }
    const int p = GetPixelSize();
    if (s == 2) {
        SetPixel(pt, colour);
        SetPixel(pt.x, pt.y - p, colour);
        SetPixel(pt.x - p, pt.y - p, colour);
        SetPixel(pt.x - p, pt.y, colour);
        return;
    }
    if (s == 3) {
        SetPixel(pt, colour);
        SetPixel(pt.x, pt.y + p, colour);
        SetPixel(pt.x, pt.y - p, colour);
        SetPixel(pt.x + p, pt.y, colour);
        SetPixel(pt.x - p, pt.y, colour);
        return;
    }
    POINT centre = pt;
    LPtoDP(&centre);
    const int half = s / 2;
    // The box is built in device pixels and turned back for Ellipse: a device size of 5 around
    // (10, 10) gives half 2 and the corners (8, 12) and (12, 8).
    POINT box[2] = {{centre.x - half, centre.y + half}, {centre.x + half, centre.y - half}};
    DPtoLP(box, 2);
    CBrush brush(colour);
    HGDIOBJ oldPen = CDC::SelectObject(::GetStockObject(NULL_PEN));
    CBrush* oldBrush = SelectObject(&brush);
    Ellipse(box[0].x, box[0].y, box[1].x, box[1].y);
    // The local brush must be out of the context before its destructor deletes it.
    if (oldBrush)
        SelectObject(oldBrush);
    if (oldPen)
        CDC::SelectObject(oldPen);
}

void CScreenDC::MarkerOut(int x, int y, BYTE ch, int angle, int dir)
{
    TEXTMETRIC tm;
    const int ascent = GetTextMetrics(&tm) ? tm.tmAscent : 0;
    const char text[1] = {char(ch)};
    int width = 0;
    if (!GetCharWidth(ch, ch, &width))
        width = GetTextExtent(text, 1).cx;
    // The origin is the left end of the baseline, hence TA_BASELINE below. With width 10, ascent
    // 12, angle 0 and dir 1, a marker at (100, 100) is written at (95, 94).
    const POINT origin = RenderCore::MarkerOrigin(x, y, width, ascent, angle, dir);
    const UINT oldAlign = SetTextAlign(TA_BASELINE);
    TextOut(origin.x, origin.y, text, 1);
    SetTextAlign(oldAlign);
}

// ---- Hatch ---------------------------------------------------------------

void CScreenDC::Hatch(const RECT* rc, int type, int period, int width)
{
    if (!rc || period == 0 || !m_hDC)
        return;
    RECT r = *rc;
    LPtoDP(&r);
    // The mapping may flip an axis, so the corners are sorted again.
    RECT area{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
              std::max(r.top, r.bottom)};
    CSize sizes(period, width);
    LPtoDP(&sizes);
    const int step = sizes.cx < 0 ? -sizes.cx : sizes.cx;
    const int penWidth = sizes.cy < 0 ? -sizes.cy : sizes.cy;
    if (step == 0)
        return;

    // Rectangle, period and width are converted before this line, because coordinates from here on
    // are device pixels.
    RenderCore::DevicePixelScope pixels(*this);
    CPen* current = GetCurrentPen();
    LOGPEN lp;
    // Only a solid current pen hatches; its colour is taken over, its width replaced by the
    // converted one.
    if (!current || current->GetLogPen(&lp) == 0 || lp.lopnStyle != PS_SOLID)
        return;
    CPen pen(PS_SOLID, penWidth, lp.lopnColor);
    CPen* old = SelectObject(&pen);

    const RenderCore::HatchGrid grid(area, type, step, penWidth);
    RECT clip;
    // Without a clip box the whole area serves as the clip, so no line is left out.
    if (GetClipBox(&clip) == ERROR)
        clip = area;
    int64_t first = 0, last = 0;
    grid.VisibleRange(clip, first, last);
    for (int64_t i = first; i <= last; ++i) {
        POINT from, to;
        grid.Line(i, from, to);
        CDC::MoveTo(from);
        CDC::LineTo(to);
    }
    if (old)
        SelectObject(old);
}

// ---- Text along a path ---------------------------------------------------------

int CScreenDC::PathText(const POINT* pts, int count, CString text)
{
    if (!pts || count < 2 || text.IsEmpty())
        return 0;
    const int n = text.GetLength();
    auto advance = [&](int m) {
        const char c = text[m];
        return int64_t(GetTextExtent(&c, 1).cx);
    };
    int m = 0;
    int64_t adv = advance(0);
    for (int i = 0; i + 1 < count; ++i) {
        const int64_t dx = int64_t(pts[i + 1].x) - pts[i].x, dy = int64_t(pts[i + 1].y) - pts[i].y;
        // Length is |dx| + |dy|, and positions are scaled by the same sum: on a segment of (30,
        // 40) the length is 70, so 7 along gives the offset (3, 4).
        const int64_t length = (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
        if (length == 0)
            continue;
        int64_t d = length;
        // d is what remains of the segment. With a length of 100 and characters 10 wide, the first
        // lands at 10 and the ninth at 90; then d is 10, no longer above adv, and the next
        // character is measured from the start of the next segment.
        while (d > adv) {
            const int64_t along = length - d + adv;
            const char c = text[m];
            TextOut(RenderCore::ClampToLong(pts[i].x + RenderCore::MulDivWide(dx, along, length)),
                    RenderCore::ClampToLong(pts[i].y + RenderCore::MulDivWide(dy, along, length)), &c, 1);
            d -= adv;
            // Leaving here keeps advance from reading past the last character.
            if (++m == n)
                return 1;
            adv = advance(m);
        }
    }
    // Also returned when the path is too short for the whole text; the remaining characters are
    // not drawn.
    return 1;
}
