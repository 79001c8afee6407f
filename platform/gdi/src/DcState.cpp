// The device-context record: mapping arithmetic, capabilities and the use of
// the selected objects for strokes and fills.
#include <algorithm>
#include <cstdlib>

#include "DcImpl.h"

namespace gdi {

// a * b / c rounded to nearest, halves away from zero, kept in 32 bits.
LONG Scale(int64_t a, int64_t b, int64_t c)
{
    // A zero divisor, such as an extent of 0, yields 0 instead of a division fault.
    if (c == 0)
        return 0;
    int64_t p = a * b;
    // Moving the sign to the numerator leaves a positive divisor, so the rounding below has only
    // two cases to handle.
    if (c < 0) {
        p = -p;
        c = -c;
    }
    // Integer division truncates toward zero, so negatives are rounded as magnitudes and negated
    // again: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and -7 * 1 / 2 gives -4.
    int64_t r = p >= 0 ? (p + c / 2) / c : -((-p + c / 2) / c);
    return LONG(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, r)));
}

// Subtracts the window origin in 64 bits, scales by viewport over window extent, then adds the
// viewport origin. With extents 254 to 96, a logical x of 127 lands 48 pixels from the viewport
// origin.
POINT Mapping::ToDevice(POINT p) const
{
    return POINT{Scale(int64_t(p.x) - winOrg.x, vpExt.cx, winExt.cx) + vpOrg.x,
                 Scale(int64_t(p.y) - winOrg.y, vpExt.cy, winExt.cy) + vpOrg.y};
}

// Swaps the extents and origins of ToDevice. Both directions round, so a round trip can lose
// detail: with 254 units to 96 pixels, logical 1 becomes device 0 and comes back as 0.
POINT Mapping::ToLogical(POINT p) const
{
    return POINT{Scale(int64_t(p.x) - vpOrg.x, winExt.cx, vpExt.cx) + winOrg.x,
                 Scale(int64_t(p.y) - vpOrg.y, winExt.cy, vpExt.cy) + winOrg.y};
}

// Can return 0 for a thin pen under a shrinking map; StrokeWithPen raises that to 1.
int Mapping::WidthToDevice(int w) const { return std::abs(Scale(w, vpExt.cx, winExt.cx)); }

}  // namespace gdi

using namespace gdi;

HDC__::~HDC__()
{
    if (wrapper) {
        wrapper->m_hWrapped = nullptr;
        // The wrapper's output and attribute handles may name different records, so each is
        // cleared only if it points here.
        if (wrapper->m_hDC == this)
            wrapper->m_hDC = nullptr;
        if (wrapper->m_hAttribDC == this)
            wrapper->m_hAttribDC = nullptr;
    }
    if (temp) {
        temp->m_hDC = temp->m_hAttribDC = nullptr;
        temp->m_hWrapped = nullptr;
    }
    // The device goes before the selected objects it draws on.
    device.reset();
    // Runs after the device is gone, so no more drawing can reach the bitmap when its pixels are
    // written back to the DIB bits.
    if (BitmapObj* b = AsBitmap(st.bitmap.get())) {
        --b->selected;
        b->SyncBits();
    }
}

// Sets the extents so that one inch of logical units covers one inch of pixels. Origins and the
// stored mode are left alone, and a mode without fixed units changes nothing.
void HDC__::SetMetricExtents(int mode)
{
    int units = 0;
    switch (mode) {
    case MM_LOMETRIC: units = 254; break;
    case MM_HIMETRIC: units = 2540; break;
    case MM_LOENGLISH: units = 100; break;
    case MM_HIENGLISH: units = 1000; break;
    case MM_TWIPS: units = 1440; break;
    default: return;
    }
    st.map.winExt = SIZE{units, units};
    // The negative y extent makes logical y grow upwards. MM_LOMETRIC at 96 dpi maps 254 units to
    // 96 pixels across and -96 down.
    st.map.vpExt = SIZE{dpiX, -dpiY};
}

// Gives a logical unit the same physical length on both axes by shrinking one viewport extent; the
// window extents stay as set.
void HDC__::FixIsotropic(bool keepX)
{
    (void)keepX;
    Mapping& m = st.map;
    int64_t vx = std::abs(int64_t(m.vpExt.cx)), vy = std::abs(int64_t(m.vpExt.cy));
    int64_t wx = std::abs(int64_t(m.winExt.cx)), wy = std::abs(int64_t(m.winExt.cy));
    // An axis with a zero extent has no scale to compare.
    if (!vx || !vy || !wx || !wy)
        return;
    // Compare the physical scales; the larger one is brought down to the smaller.
    int64_t sx = vx * wy * dpiY, sy = vy * wx * dpiX;
    // Both products are viewport / (window * dpi) with the divisors multiplied out, which avoids
    // fractions. For window 100x100, viewport 200x400 and equal dpi, x is smaller and the y extent
    // drops to 200.
    if (sx < sy) {
        LONG v = Scale(Scale(vx, wy, wx), dpiY, dpiX);
        // The extent keeps its sign, and so the axis direction, and stays at least 1 so that the
        // axis can't collapse.
        m.vpExt.cy = m.vpExt.cy < 0 ? -std::max<LONG>(v, 1) : std::max<LONG>(v, 1);
    } else if (sy < sx) {
        LONG v = Scale(Scale(vy, wx, wy), dpiX, dpiY);
        m.vpExt.cx = m.vpExt.cx < 0 ? -std::max<LONG>(v, 1) : std::max<LONG>(v, 1);
    }
}

RECT HDC__::DevRect(int l, int t, int r, int b) const
{
    POINT a = Dev(l, t), c = Dev(r, b);
    // A negative extent flips an axis, so the mapped corners may arrive in either order.
    return RECT{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

int HDC__::Caps(int index) const
{
    SIZE size = device ? device->Size() : SIZE{0, 0};
    int bpp = device ? device->BitsPixel() : 32;
    bool printer = kind == Printer;
    switch (index) {
    case DRIVERVERSION: return 0x400;
    case TECHNOLOGY: return device ? device->Technology() : DT_RASDISPLAY;
    // Millimetres are pixels * 25.4 / dpi, with both factors times ten to stay in integers: 960
    // pixels at 96 dpi give 254.
    case HORZSIZE: return MulDiv(size.cx, 254, dpiX * 10);
    case VERTSIZE: return MulDiv(size.cy, 254, dpiY * 10);
    case HORZRES: return size.cx;
    case VERTRES: return size.cy;
    case BITSPIXEL: return bpp;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS: return -1;
    case NUMFONTS: return 0;
    case NUMCOLORS: return bpp == 1 ? 2 : -1;
    case CURVECAPS: return 0xFF;
    case LINECAPS: return 0xFE;
    case POLYGONALCAPS: return 0xFF;
    case TEXTCAPS: return 0x7807;
    case CLIPCAPS: return 1;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT |
               RC_STRETCHBLT | RC_STRETCHDIB | (printer ? 0 : RC_FLOODFILL);
    case ASPECTX:
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case LOGPIXELSX: return dpiX;
    case LOGPIXELSY: return dpiY;
    case SIZEPALETTE:
    case NUMRESERVED: return 0;
    case COLORRES: return bpp == 1 ? 1 : 24;
    case PHYSICALWIDTH: return printer ? size.cx : 0;
    case PHYSICALHEIGHT: return printer ? size.cy : 0;
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY:
    case SCALINGFACTORX:
    case SCALINGFACTORY: return 0;
    default: return 0;
    }
}

DrawState HDC__::Draw() const
{
    DrawState ds;
    // The clip is borrowed, not shared: the result must be used before st.clip is replaced.
    ds.clip = st.clip.get();
    ds.clipId = st.clipId;
    ds.rop2 = st.rop2;
    ds.textColor = st.textColor;
    ds.bkColor = st.bkColor;
    ds.bkMode = st.bkMode;
    ds.stretchMode = st.stretchMode;
    return ds;
}

Paint HDC__::BrushPaint(HGDIOBJ brush) const
{
    Paint p;
    const BrushObj* b = AsBrush(brush);
    // A null brush handle ends here with the default paint, which FillWith skips.
    if (!b)
        return p;
    p.origin = st.brushOrg;
    p.bkColor = st.bkColor;
    p.textColor = st.textColor;
    p.opaque = st.bkMode == OPAQUE;
    switch (b->lb.lbStyle) {
    case BS_SOLID:
        p.kind = Paint::Solid;
        p.color = b->lb.lbColor;
        break;
    case BS_HATCHED:
        p.kind = Paint::Hatch;
        p.color = b->lb.lbColor;
        p.hatch = int(b->lb.lbHatch);
        break;
    case BS_PATTERN:
    case BS_DIBPATTERN:
    case BS_DIBPATTERNPT:
        p.kind = Paint::Pattern;
        // Points into the brush's own pixels, so the paint must not outlive the brush.
        p.pattern = b->pattern.data();
        p.patWidth = b->patWidth;
        p.patHeight = b->patHeight;
        p.patMono = b->patMono;
        break;
    default: break;
    }
    return p;
}

void HDC__::FillWith(const DevPath& path, int fillMode, HGDIOBJ brush)
{
    if (!device)
        return;
    Paint p = BrushPaint(brush);
    if (p.kind != Paint::None)
        device->Fill(path, fillMode, p, Draw());
}

void HDC__::FillWithBrush(const DevPath& path, int fillMode) { FillWith(path, fillMode, st.brush.get()); }

namespace {

// Returns alternating on and off lengths in device pixels, with empty meaning solid. Stock styles
// grow with the pen: width 4 with PS_DASHDOT gives 12, 4, 4, 4.
std::vector<double> GeometricDashes(int style, double w, const std::vector<DWORD>& user, const Mapping& map)
{
    switch (style) {
    case PS_DASH: return {3 * w, w};
    case PS_DOT: return {w, w};
    case PS_DASHDOT: return {3 * w, w, w, w};
    case PS_DASHDOTDOT: return {3 * w, w, w, w, w, w};
    case PS_USERSTYLE: {
        std::vector<double> d;
        double total = 0;
        for (DWORD v : user) {
            // Capping before the cast keeps a huge DWORD from turning into a negative int.
            d.push_back(std::max(0, map.WidthToDevice(int(std::min<DWORD>(v, 1u << 24)))));
            total += d.back();
        }
        // A pattern whose lengths all map to 0 could never advance along the path, so it is
        // treated as solid.
        if (total <= 0)
            d.clear();
        return d;
    }
    default: return {};
    }
}

}  // namespace

void HDC__::StrokeWithPen(const DevPath& path)
{
    const PenObj* pen = AsPen(st.pen.get());
    if (!device || !pen || path.Empty())
        return;
    int style = int(pen->style & PS_STYLE_MASK);
    if (style == PS_NULL)
        return;
    bool ext = pen->type == OBJ_EXTPEN;
    bool geometric = ext && (pen->style & PS_TYPE_MASK) == PS_GEOMETRIC;
    // Width 0 means one pixel under any mapping; other widths are scaled but never vanish.
    int width = pen->width == 0 ? 1 : std::max(1, st.map.WidthToDevice(pen->width));
    DrawState ds = Draw();
    // An extended pen that isn't geometric is cosmetic at any width, while a plain pen is cosmetic
    // only up to one device pixel. The same plain pen can therefore change branch when the mapping
    // changes.
    if (!geometric && (ext || width <= 1)) {
        CosmeticPen c;
        c.color = pen->color;
        c.style = style == PS_INSIDEFRAME ? PS_SOLID : style;
        c.user = pen->user;
        device->StrokeCosmetic(path, c, ds);
        return;
    }
    GeometricPen g;
    g.width = width;
    g.miterLimit = st.miterLimit;
    if (geometric) {
        g.cap = int(pen->style & PS_ENDCAP_MASK);
        g.join = int(pen->style & PS_JOIN_MASK);
        g.dashes = GeometricDashes(style, width, pen->user, st.map);
        Paint p;
        p.origin = st.brushOrg;
        p.bkColor = st.bkColor;
        p.opaque = st.bkMode == OPAQUE;
        p.color = pen->brush.lbColor;
        switch (pen->brush.lbStyle) {
        case BS_SOLID: p.kind = Paint::Solid; break;
        case BS_HATCHED:
            p.kind = Paint::Hatch;
            p.hatch = int(pen->brush.lbHatch);
            break;
        // Other brush styles in a geometric pen draw nothing.
        default: return;
        }
        g.paint = p;
    } else {
        // Wide pens of CreatePen: round ends and joins, drawn solid.
        g.paint.kind = Paint::Solid;
        g.paint.color = pen->color;
    }
    device->StrokeGeometric(path, g, ds);
}
