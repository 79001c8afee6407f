/*
 * Replays an enhanced metafile on a device context by turning each record into calls on a CDC. The
 * context is set to MM_TEXT with zero origins, so the player does the mapping itself: world
 * transform, window and viewport, then the fit of the frame into the target rectangle. Records
 * that set modes, mapping, objects or clipping mostly change only the state in m_st, which SAVEDC
 * and RESTOREDC copy and bring back. Drawing records map their points with Dev, push that state to
 * the context through Apply or ApplyClip, and then draw. A handler returns false for a record it
 * cannot read, and true for one it chooses to ignore.
 */
#include "EmfPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Devices.h"
#include "Objects.h"
#include "framework/Codepage.h"
#include "gdi/EnhMetaFile.h"

namespace gdi {

namespace {

// Target coordinates stay well inside what the drawing code computes with.
constexpr double kCoordLimit = 1 << 22;
// Largest number of figures of one poly-poly record.
constexpr DWORD kMaxPolys = 1 << 20;

// Rounds to the nearest integer with halves going up (2.5 gives 3, -2.5 gives -2). The limit is
// applied while the value is still a double, because converting an out-of-range double to LONG is
// undefined; infinities and NaN become 0.
LONG ClampCoord(double v)
{
    if (!std::isfinite(v))
        return 0;
    v = std::floor(v + 0.5);
    return LONG(std::max(-kCoordLimit, std::min(kCoordLimit, v)));
}

// Rejects values that are infinite, NaN or beyond 1e12, so that one bad matrix cannot spoil the
// later products of transforms.
bool Finite(const float* v, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i]) || std::fabs(v[i]) > 1e12f)
            return false;
    return true;
}

// Copies a packed DIB (header and colour table, then bits) to aligned memory.
struct AlignedDib {
    // Vectors of 32-bit words give the header the alignment BITMAPINFO needs; a record may place
    // the same bytes at any offset.
    std::vector<uint32_t> info;
    std::vector<uint32_t> bits;
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
    const void* Bits() const { return bits.data(); }
};

// Fills out only when both blocks lie inside the record, neither is null and EmfCheckDib accepts
// the header for the given sizes. On false, out is untouched and the caller must not use it.
bool ReadDib(const CEmfRecord& r, DWORD offBmi, DWORD cbBmi, DWORD offBits, DWORD cbBits, AlignedDib& out)
{
    const BYTE* bmi;
    const BYTE* bits;
    EmfDibInfo dib;
    if (!r.Block(offBmi, cbBmi, bmi) || !r.Block(offBits, cbBits, bits) || !bmi || !bits ||
        !EmfCheckDib(bmi, cbBmi, cbBits, dib))
        return false;
    // Sizes are rounded up to whole words and the padding is zeroed: 1065 bytes of header and
    // palette take 267 words.
    out.info.assign((cbBmi + 3) / 4, 0);
    std::memcpy(out.info.data(), bmi, cbBmi);
    out.bits.assign((cbBits + 3) / 4, 0);
    std::memcpy(out.bits.data(), bits, cbBits);
    // The copy's colour count is the one the check allowed for.
    reinterpret_cast<BITMAPINFOHEADER*>(out.info.data())->biClrUsed = dib.colors;
    return true;
}

// Points along the ellipse in box (device units) from the ray through start to
// the ray through end, counterclockwise on the screen unless clockwise is set.
std::vector<POINT> ArcPoints(const RECT& box, POINT start, POINT end, bool clockwise)
{
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    const double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
    const double kPi = 3.14159265358979323846;
    // Device y grows downwards, so the y differences are taken as centre minus point; angles then
    // grow counterclockwise as seen on the screen.
    double a0 = std::atan2(cy - start.y, start.x - cx), a1 = std::atan2(cy - end.y, end.x - cx);
    double sweep = clockwise ? a0 - a1 : a1 - a0;
    while (sweep <= 0) sweep += 2 * kPi;
    // Roughly one step for every two pixels of arc, between 8 and 720. A quarter of a circle of
    // radius 50 has a sweep of 1.57, so 1.57 * 50 / 2 gives 39 steps and 40 points. Equal start
    // and end angles were turned into a full turn by the loop above.
    const int steps = int(std::max(8.0, std::min(720.0, sweep * std::max(rx, ry) / 2)));
    std::vector<POINT> pts;
    for (int i = 0; i <= steps; ++i) {
        const double a = a0 + (clockwise ? -sweep : sweep) * i / steps;
        pts.push_back(POINT{ClampCoord(cx + rx * std::cos(a)), ClampCoord(cy - ry * std::sin(a))});
    }
    return pts;
}

}  // namespace

// An object as the record describes it, with sizes still in logical units. The real pen, brush or
// font is built in Apply or ApplyFont, because its size depends on the transform in force when
// something is drawn. The table, the current state and saved states share these through
// shared_ptr, so an object is filled in before Keep and not changed afterwards.
struct EmfPlayer::Object {
    enum Kind { Pen, Brush, Font } kind = Pen;
    // Pens
    bool ext = false;
    DWORD style = PS_SOLID;
    DWORD width = 0;
    COLORREF color = 0;
    // Used by brushes as well as by extended pens. For a pattern brush the pixels are in dib, and
    // Apply looks at that first.
    LOGBRUSH lb{BS_SOLID, 0, 0};
    std::vector<DWORD> user;
    // Brushes
    std::vector<BYTE> dib;  // packed DIB of a pattern brush
    // Fonts
    LOGFONT lf{};
};

// Gives the transform that applies this one first and o second, for points taken as row vectors.
// Scaling by 2 and then moving by 10 takes x = 3 to 16; with the operands swapped it would give
// 26.
EmfPlayer::Affine EmfPlayer::Affine::Then(const Affine& o) const
{
    Affine r;
    r.a = a * o.a + b * o.c;
    r.b = a * o.b + b * o.d;
    r.c = c * o.a + d * o.c;
    r.d = c * o.b + d * o.d;
    r.e = e * o.a + f * o.c + o.e;
    r.f = e * o.b + f * o.d + o.f;
    return r;
}

// Prepares the context and computes m_init, the map from reference-device pixels to target pixels.
// With a reference of 1920 pixels over 508000 micrometres, a frame 2540 units wide (one inch) is
// 96 pixels; played into a rectangle 192 device pixels wide, m_init.a is 2.
EmfPlayer::EmfPlayer(CDC& dc, const ENHMETAHEADER& header, const RECT& rect) : m_dc(dc), m_h(dc.m_hDC), m_header(header)
{
    // The corners must be converted before the mapping mode is reset below, since rect is in the
    // caller's logical units.
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    dc.LPtoDP(corners, 2);
    // The destructor restores to this level, which undoes the mapping, the selections and the clip
    // changes made while playing.
    m_saved = dc.SaveDC();
    dc.SetMapMode(MM_TEXT);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
    // The caller's clip is kept apart from the metafile's own, so that no record can draw outside
    // it, even one that removes or replaces the clip.
    m_metaClip = m_h->st.clip;
    // Regions are kept to a window around the surface: nothing outside it can show
    // and region work grows with the rows it spans.
    const SIZE surface = m_h->device ? m_h->device->Size() : SIZE{0, 0};
    // A surface of 800 by 600 gives mx = 1824 and my = 1624, hence a window from (-1824, -1624) to
    // (3648, 3248).
    const LONG mx = std::min<LONG>(surface.cx, 1 << 16) + 1024, my = std::min<LONG>(surface.cy, 1 << 16) + 1024;
    m_window = RECT{-mx, -my, 2 * mx, 2 * my};

    // Reference device size: micrometres when given, else millimetres; without a
    // usable size, 96 pixels per inch.
    const SIZEL px = header.szlDevice;
    m_umX = header.szlMicrometers.cx > 0 ? header.szlMicrometers.cx : double(header.szlMillimeters.cx) * 1000;
    m_umY = header.szlMicrometers.cy > 0 ? header.szlMicrometers.cy : double(header.szlMillimeters.cy) * 1000;
    const bool sane = px.cx > 0 && px.cy > 0 && m_umX > 0 && m_umY > 0;
    // Zero marks the physical size as unknown; SetMetricMode tests for it and then assumes 96
    // pixels per inch.
    if (!sane)
        m_umX = m_umY = 0;
    // The frame is in hundredths of a millimetre, so micrometres are divided by 10. The fallback
    // is the same ratio at 96 pixels per inch, with 2540 such units to the inch.
    const double pxPerUnitX = sane ? px.cx / (m_umX / 10) : 96 / 2540.0;
    const double pxPerUnitY = sane ? px.cy / (m_umY / 10) : 96 / 2540.0;
    // The frame in reference pixels; a frame without extent falls back to the bounds.
    double fl = header.rclFrame.left * pxPerUnitX, fr = header.rclFrame.right * pxPerUnitX;
    double ft = header.rclFrame.top * pxPerUnitY, fb = header.rclFrame.bottom * pxPerUnitY;
    if (fr - fl == 0 || fb - ft == 0) {
        fl = header.rclBounds.left;
        // The bounds include their last pixel, so 1 is added to get a width: 0 to 99 is 100
        // pixels.
        fr = double(header.rclBounds.right) + 1;
        ft = header.rclBounds.top;
        fb = double(header.rclBounds.bottom) + 1;
    }
    // Bounds with right equal to left - 1 still have no extent, so the division is tested again
    // and the scale falls back to 1.
    m_init.a = fr != fl ? (corners[1].x - corners[0].x) / (fr - fl) : 1;
    m_init.d = fb != ft ? (corners[1].y - corners[0].y) / (fb - ft) : 1;
    // Chosen so that the left edge of the frame lands exactly on the left corner of the target.
    m_init.e = corners[0].x - fl * m_init.a;
    m_init.f = corners[0].y - ft * m_init.d;
}

// Ends a path bracket left open by the metafile, then restores the caller's state. This body runs
// before the members are destroyed, so the pen, brush and font held in them are no longer selected
// when they go.
EmfPlayer::~EmfPlayer()
{
    if (m_inPath)
        m_dc.AbortPath();
    m_dc.RestoreDC(m_saved);
}

// A record that fails does not stop playback; the rest is still drawn and only the result turns
// false. The result is also false when the reader stopped because of malformed data.
bool EmfPlayer::Play(CEmfReader& reader)
{
    CEmfRecord r;
    bool ok = true;
    while (reader.Next(r))
        if (!Record(r))
            ok = false;
    return ok && !reader.Malformed();
}

// ---- Transforms --------------------------------------------------------------

const EmfPlayer::Affine& EmfPlayer::Matrix()
{
    // The product is cached because each mapped point asks for it. Code that changes the mapping
    // in m_st has to mark it stale, which the record handlers do by calling Changed.
    if (!m_dirtyMatrix)
        return m_matrix;
    // The isotropic adjustment waits until the matrix is needed, so that a window extent and a
    // viewport extent set one after the other are both known. It changes the extents in m_st, not
    // a copy.
    if (m_st.mapMode == MM_ISOTROPIC)
        FixIsotropic();
    Affine page;
    const double sx = m_st.winExtX != 0 ? m_st.vpExtX / m_st.winExtX : 1;
    const double sy = m_st.winExtY != 0 ? m_st.vpExtY / m_st.winExtY : 1;
    page.a = sx;
    page.d = sy;
    page.e = m_st.vpOrgX - m_st.winOrgX * sx;
    page.f = m_st.vpOrgY - m_st.winOrgY * sy;
    // The order matters: world space to page space, page to reference-device pixels, then those to
    // the target.
    m_matrix = m_st.world.Then(page).Then(m_init);
    m_dirtyMatrix = false;
    return m_matrix;
}

// Takes doubles so that sums such as x + cx, or control points between pixels, are not cut short
// before mapping. The result is rounded and limited by ClampCoord.
POINT EmfPlayer::Dev(double x, double y)
{
    DevPoint p = Matrix().Apply(x, y);
    return POINT{ClampCoord(p.x), ClampCoord(p.y)};
}

std::vector<POINT> EmfPlayer::Dev(const std::vector<POINT>& pts)
{
    std::vector<POINT> out(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) out[i] = Dev(pts[i]);
    return out;
}

// True when horizontal lines stay horizontal and vertical ones vertical, mirrored or not.
// Rectangles, arcs and bitmaps can then be drawn from two mapped corners. A quarter turn counts as
// not aligned, since b and c are then non-zero.
bool EmfPlayer::AxisAligned()
{
    const Affine& m = Matrix();
    return m.b == 0 && m.c == 0;
}

// The length in device pixels of one logical unit along x, also right under rotation: a = 0, b = 2
// gives 2. It is never negative, so mirroring does not show here.
double EmfPlayer::ScaleX()
{
    const Affine& m = Matrix();
    return std::hypot(m.a, m.b);
}

double EmfPlayer::ScaleY()
{
    const Affine& m = Matrix();
    return std::hypot(m.c, m.d);
}

// The corners are sorted because a negative scale, as in the metric modes with y upwards, swaps
// top and bottom.
RECT EmfPlayer::DevRect(const RECTL& r)
{
    POINT a = Dev(r.left, r.top), b = Dev(r.right, r.bottom);
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Sets window extents to the device size in logical units and viewport extents to its size in
// pixels. For MM_LOMETRIC, 508000 micrometres over 1920 pixels give a window extent of 5080 tenths
// of a millimetre and a viewport extent of 1920.
void EmfPlayer::SetMetricMode(int mode)
{
    // Logical units per reference pixel from the device's size.
    const double px = std::max(1, m_header.szlDevice.cx), py = std::max(1, m_header.szlDevice.cy);
    // With no known physical size, 264.583 micrometres per pixel stands for 25400 / 96.
    const double umX = m_umX > 0 ? m_umX : px * 264.583, umY = m_umY > 0 ? m_umY : py * 264.583;
    double unitsPerUm = 0;
    switch (mode) {
    case MM_LOMETRIC: unitsPerUm = 1.0 / 100; break;
    case MM_HIMETRIC: unitsPerUm = 1.0 / 10; break;
    case MM_LOENGLISH: unitsPerUm = 1.0 / 254; break;
    case MM_HIENGLISH: unitsPerUm = 1.0 / 25.4; break;
    case MM_TWIPS: unitsPerUm = 1440.0 / 25400; break;
    default: break;
    }
    // Origins stay; only the extents belong to the mode.
    if (mode == MM_TEXT) {
        m_st.winExtX = m_st.winExtY = m_st.vpExtX = m_st.vpExtY = 1;
    } else if (unitsPerUm > 0) {
        m_st.winExtX = umX * unitsPerUm;
        m_st.winExtY = umY * unitsPerUm;
        m_st.vpExtX = px;
        // Negative because y grows upwards in the metric and English modes.
        m_st.vpExtY = -py;
    }
}

// Shrinks the viewport extent of the axis with the larger scale until both scales match. A window
// of 100 by 100 in a viewport of 200 by 100 has scales 2 and 1, so vpExtX becomes 100. copysign
// keeps the direction of the axis.
void EmfPlayer::FixIsotropic()
{
    // Avoids a division by zero; the extents then stay as they are.
    if (m_st.winExtX == 0 || m_st.winExtY == 0)
        return;
    const double sx = std::fabs(m_st.vpExtX / m_st.winExtX), sy = std::fabs(m_st.vpExtY / m_st.winExtY);
    if (sx > sy)
        m_st.vpExtX = std::copysign(std::fabs(m_st.winExtX) * sy, m_st.vpExtX);
    else if (sy > sx)
        m_st.vpExtY = std::copysign(std::fabs(m_st.winExtY) * sx, m_st.vpExtY);
}

// ---- Target state --------------------------------------------------------------

void EmfPlayer::ApplyClip()
{
    // Does work only when a record has changed the clip, as combining regions is costly and this
    // runs before nearly every drawing call.
    if (!m_clipDirty)
        return;
    m_clipDirty = false;
    // A null m_st.clip means the metafile sets no clip of its own, which differs from an empty
    // region that hides everything. The caller's clip, which may itself be null, then applies
    // alone.
    if (!m_st.clip) {
        m_h->SetClip(m_metaClip);
        return;
    }
    if (!m_metaClip) {
        m_h->SetClip(m_st.clip);
        return;
    }
    // Both clips are present, so only their common area may be drawn. Both are in device pixels.
    m_h->SetClip(std::make_shared<Region>(Region::Combine(*m_metaClip, *m_st.clip, RGN_AND)));
}

// Brings the context in line with m_st before drawing. Pen and brush are built only when asked
// for, using the current scale. Font and text alignment are left to ApplyFont and Text.
void EmfPlayer::Apply(bool pen, bool brush)
{
    ApplyClip();
    m_dc.SetTextColor(m_st.textColor);
    m_dc.SetBkColor(m_st.bkColor);
    m_dc.SetBkMode(m_st.bkMode);
    m_dc.SetROP2(m_st.rop2);
    m_dc.SetPolyFillMode(m_st.fillMode);
    m_dc.SetStretchBltMode(m_st.stretchMode);
    m_dc.SetMiterLimit(m_st.miterLimit);
    // Brush origins are reference-device pixels.
    DevPoint o = m_init.Apply(m_st.brushOrg.x, m_st.brushOrg.y);
    // The origin goes through m_init alone, without the world and page transforms, because it is
    // already in reference pixels.
    m_dc.SetBrushOrg(ClampCoord(o.x), ClampCoord(o.y));
    if (pen) {
        const Object* p = m_st.pen.get();
        if (!p) {
            // A null object pointer means that a stock pen is current. The stock pen is selected
            // before the old pen is released, so that a pen still in use is not destroyed.
            m_dc.SelectStockObject(m_st.stockPen);
            m_penObj.reset();
        } else {
            auto obj = std::make_unique<CPen>();
            const double s = ScaleX();
            if (!p->ext) {
                // Width 0 stays 0, the thinnest line at any scale. Other widths are scaled,
                // rounded and kept at 1 or more: width 10 at scale 0.26 gives 3, width 1 at 0.1
                // gives 1 instead of vanishing. The limit of 1e6 comes before the conversion to
                // int.
                int w = p->width == 0 ? 0 : std::max(1, int(std::min(1e6, p->width * s + 0.5)));
                obj->CreatePen(int(p->style), w, p->color);
            } else {
                const bool geometric = (p->style & PS_TYPE_MASK) == PS_GEOMETRIC;
                // Cosmetic pens are always one pixel wide, so only a geometric pen has its width
                // and its dash lengths scaled.
                int w = geometric ? std::max(1, int(std::min(1e6, p->width * s + 0.5))) : 1;
                std::vector<DWORD> user = p->user;
                if (geometric)
                    for (DWORD& u : user) u = DWORD(std::min(1e6, u * s + 0.5));
                LOGBRUSH lb = p->lb;
                // Pens with a pattern or other brush style are drawn solid in the recorded colour.
                if (lb.lbStyle != BS_SOLID && lb.lbStyle != BS_HATCHED && lb.lbStyle != BS_NULL)
                    lb.lbStyle = BS_SOLID;
                obj->CreatePen(int(p->style), w, &lb, int(user.size()), user.empty() ? nullptr : user.data());
            }
            // If the pen could not be made, a thin solid one takes its place, so that the lines
            // still show.
            if (!obj->m_hObject)
                obj->CreatePen(PS_SOLID, 0, p->color);
            m_dc.SelectObject(obj.get());
            // Replacing m_penObj destroys the previous pen, so this must follow SelectObject. The
            // brush and font below keep the same order.
            m_penObj = std::move(obj);
        }
    }
    if (brush) {
        const Object* b = m_st.brush.get();
        if (!b) {
            m_dc.SelectStockObject(m_st.stockBrush);
            m_brushObj.reset();
        } else {
            auto obj = std::make_unique<CBrush>();
            // A non-empty dib marks a pattern brush; other brushes are described fully by lb.
            if (!b->dib.empty())
                obj->CreateDIBPatternBrush(b->dib.data(), DIB_RGB_COLORS);
            else
                obj->CreateBrushIndirect(&b->lb);
            if (!obj->m_hObject)
                obj->CreateSolidBrush(b->lb.lbColor);
            m_dc.SelectObject(obj.get());
            m_brushObj = std::move(obj);
        }
    }
}

// Builds the font anew for the current scale. The sign of lfHeight survives, which matters because
// it tells character height from cell height: -12 at scale 2 becomes -24.
void EmfPlayer::ApplyFont()
{
    const Object* f = m_st.font.get();
    if (!f) {
        m_dc.SelectStockObject(m_st.stockFont);
        m_fontObj.reset();
        return;
    }
    LOGFONT lf = f->lf;
    lf.lfHeight = LONG(std::max(-1e6, std::min(1e6, std::round(lf.lfHeight * ScaleY()))));
    lf.lfWidth = LONG(std::max(-1e6, std::min(1e6, std::round(lf.lfWidth * ScaleX()))));
    auto obj = std::make_unique<CFont>();
    obj->CreateFontIndirect(&lf);
    m_dc.SelectObject(obj.get());
    m_fontObj = std::move(obj);
}

// ---- Records -------------------------------------------------------------------

const std::map<DWORD, EmfPlayer::RecordPlayer>& EmfPlayer::Players()
{
    // Built once, on first use. Several record types can share one handler, which then tells them
    // apart by r.Type(); a type that is missing here is skipped by Record and does not count as an
    // error.
    static const std::map<DWORD, RecordPlayer> players = [] {
        std::map<DWORD, RecordPlayer> m;
        auto add = [&m](std::initializer_list<DWORD> types, RecordPlayer play) {
            for (DWORD type : types) m[type] = play;
        };
        // Mapping and modes.
        add({EMR_SETMAPMODE}, &EmfPlayer::MapMode);
        add({EMR_SETWINDOWEXTEX, EMR_SETVIEWPORTEXTEX}, &EmfPlayer::Extent);
        add({EMR_SETWINDOWORGEX, EMR_SETVIEWPORTORGEX}, &EmfPlayer::Origin);
        add({EMR_SCALEVIEWPORTEXTEX, EMR_SCALEWINDOWEXTEX}, &EmfPlayer::ScaleExtent);
        add({EMR_SETWORLDTRANSFORM, EMR_MODIFYWORLDTRANSFORM}, &EmfPlayer::WorldTransform);
        add({EMR_SETBKMODE, EMR_SETPOLYFILLMODE, EMR_SETROP2, EMR_SETSTRETCHBLTMODE, EMR_SETTEXTALIGN,
             EMR_SETTEXTCOLOR, EMR_SETBKCOLOR, EMR_SETARCDIRECTION},
            &EmfPlayer::Mode);
        add({EMR_SETMITERLIMIT}, &EmfPlayer::MiterLimit);
        add({EMR_SETBRUSHORGEX}, &EmfPlayer::BrushOrigin);
        add({EMR_MOVETOEX}, &EmfPlayer::MoveTo);
        add({EMR_SAVEDC}, &EmfPlayer::Save);
        add({EMR_RESTOREDC}, &EmfPlayer::Restore);
        // Objects.
        add({EMR_CREATEPEN}, &EmfPlayer::CreatePen);
        add({EMR_EXTCREATEPEN}, &EmfPlayer::ExtCreatePen);
        add({EMR_CREATEBRUSHINDIRECT}, &EmfPlayer::CreateBrush);
        add({EMR_CREATEDIBPATTERNBRUSHPT, EMR_CREATEMONOBRUSH}, &EmfPlayer::CreatePatternBrush);
        add({EMR_EXTCREATEFONTINDIRECTW}, &EmfPlayer::CreateFont);
        add({EMR_SELECTOBJECT}, &EmfPlayer::Select);
        add({EMR_DELETEOBJECT}, &EmfPlayer::Delete);
        // Clipping (EMR_SETMETARGN changes nothing we draw).
        add({EMR_INTERSECTCLIPRECT, EMR_EXCLUDECLIPRECT}, &EmfPlayer::ClipRect);
        add({EMR_OFFSETCLIPRGN}, &EmfPlayer::OffsetClip);
        add({EMR_EXTSELECTCLIPRGN}, &EmfPlayer::SelectClipRegion);
        add({EMR_SELECTCLIPPATH}, &EmfPlayer::SelectClipPath);
        // Lines and shapes.
        add({EMR_POLYLINE, EMR_POLYLINETO, EMR_POLYGON, EMR_POLYBEZIER, EMR_POLYBEZIERTO, EMR_POLYLINE16,
             EMR_POLYLINETO16, EMR_POLYGON16, EMR_POLYBEZIER16, EMR_POLYBEZIERTO16},
            &EmfPlayer::Poly);
        add({EMR_POLYPOLYLINE, EMR_POLYPOLYGON, EMR_POLYPOLYLINE16, EMR_POLYPOLYGON16}, &EmfPlayer::PolyPoly);
        add({EMR_POLYDRAW, EMR_POLYDRAW16}, &EmfPlayer::PolyDraw);
        add({EMR_LINETO}, &EmfPlayer::LineTo);
        add({EMR_ARC, EMR_ARCTO, EMR_CHORD, EMR_PIE}, &EmfPlayer::Arc);
        add({EMR_RECTANGLE, EMR_ELLIPSE, EMR_ROUNDRECT}, &EmfPlayer::Box);
        add({EMR_SETPIXELV}, &EmfPlayer::Pixel);
        // Paths (EMR_WIDENPATH is not played).
        add({EMR_BEGINPATH, EMR_ENDPATH, EMR_CLOSEFIGURE, EMR_ABORTPATH, EMR_FLATTENPATH, EMR_FILLPATH,
             EMR_STROKEPATH, EMR_STROKEANDFILLPATH},
            &EmfPlayer::Path);
        // Regions.
        add({EMR_FILLRGN, EMR_PAINTRGN}, &EmfPlayer::PaintRegion);
        // Bitmaps.
        add({EMR_BITBLT, EMR_STRETCHBLT}, &EmfPlayer::Blit);
        add({EMR_STRETCHDIBITS}, &EmfPlayer::StretchDib);
        add({EMR_SETDIBITSTODEVICE}, &EmfPlayer::DibToDevice);
        // Text.
        add({EMR_EXTTEXTOUTW, EMR_EXTTEXTOUTA}, &EmfPlayer::Text);
        return m;
    }();
    return players;
}

bool EmfPlayer::Record(const CEmfRecord& r)
{
    const auto& players = Players();
    const auto it = players.find(r.Type());
    // Anything else (comments, palettes, colour management, ...) is skipped.
    return it == players.end() || (this->*it->second)(r);
}

// ---- Mapping and modes ---------------------------------------------------------

bool EmfPlayer::MapMode(const CEmfRecord& r)
{
    DWORD v;
    // Fields are addressed from the start of the record; the first 8 bytes are its type and size,
    // so data begins at 8.
    if (!r.U32(8, v)) return false;
    if (v < MM_TEXT || v > MM_ANISOTROPIC) return true;
    // The fixed modes set their extents; the two free ones keep the current ones.
    if (v != MM_ISOTROPIC && v != MM_ANISOTROPIC) SetMetricMode(int(v));
    m_st.mapMode = int(v);
    Changed();
    return true;
}

bool EmfPlayer::Extent(const CEmfRecord& r)
{
    LONG a, b;
    if (!r.I32(8, a) || !r.I32(12, b)) return false;
    // Extents can be set only in the two free modes; elsewhere the record is ignored. Zero is
    // refused because Matrix divides by the window extents and a zero viewport would flatten
    // everything.
    if (a == 0 || b == 0 || (m_st.mapMode != MM_ISOTROPIC && m_st.mapMode != MM_ANISOTROPIC)) return true;
    const bool window = r.Type() == EMR_SETWINDOWEXTEX;
    (window ? m_st.winExtX : m_st.vpExtX) = a;
    (window ? m_st.winExtY : m_st.vpExtY) = b;
    Changed();
    return true;
}

// Unlike extents, origins can be changed in every mapping mode.
bool EmfPlayer::Origin(const CEmfRecord& r)
{
    LONG a, b;
    if (!r.I32(8, a) || !r.I32(12, b)) return false;
    const bool window = r.Type() == EMR_SETWINDOWORGEX;
    (window ? m_st.winOrgX : m_st.vpOrgX) = a;
    (window ? m_st.winOrgY : m_st.vpOrgY) = b;
    Changed();
    return true;
}

bool EmfPlayer::ScaleExtent(const CEmfRecord& r)
{
    LONG xn, xd, yn, yd;
    if (!r.I32(8, xn) || !r.I32(12, xd) || !r.I32(16, yn) || !r.I32(20, yd)) return false;
    // A zero divisor cannot be used, and a zero multiplier would leave a zero extent, so either
    // one drops the whole record.
    if (xd == 0 || yd == 0 || xn == 0 || yn == 0 || (m_st.mapMode != MM_ISOTROPIC && m_st.mapMode != MM_ANISOTROPIC))
        return true;
    double& ex = r.Type() == EMR_SCALEVIEWPORTEXTEX ? m_st.vpExtX : m_st.winExtX;
    double& ey = r.Type() == EMR_SCALEVIEWPORTEXTEX ? m_st.vpExtY : m_st.winExtY;
    // The extents are doubles, so fractions are kept: 3 scaled by 1/2 is 1.5, and scaling it back
    // by 2 gives 3 again.
    ex = ex * xn / xd;
    ey = ey * yn / yd;
    Changed();
    return true;
}

bool EmfPlayer::WorldTransform(const CEmfRecord& r)
{
    float m[6];
    for (int i = 0; i < 6; ++i)
        if (!r.F32(8 + 4 * size_t(i), m[i])) return false;
    // EMR_SETWORLDTRANSFORM has no mode field and acts as mode 4, set. In the modify record the
    // mode follows the six floats, at 8 + 24 = 32.
    DWORD mode = 4;
    if (r.Type() == EMR_MODIFYWORLDTRANSFORM && !r.U32(32, mode)) return false;
    Affine x;
    // The identity mode ignores the matrix, so its six values are not tested there and may hold
    // anything.
    if (mode != 1) {
        if (!Finite(m, 6)) return true;
        x.a = m[0]; x.b = m[1]; x.c = m[2]; x.d = m[3]; x.e = m[4]; x.f = m[5];
    }
    switch (mode) {
    case 1: m_st.world = Affine(); break;          // identity
    // Left multiplication makes the new transform act on points before the existing one; right
    // multiplication, below, makes it act after.
    case 2: m_st.world = x.Then(m_st.world); break;  // left multiply
    case 3: m_st.world = m_st.world.Then(x); break;  // right multiply
    case 4: m_st.world = x; break;                   // set
    default: return true;
    }
    Changed();
    return true;
}

// The records of one value: modes, colours and the text alignment. Values out
// of their range leave the state as it is.
bool EmfPlayer::Mode(const CEmfRecord& r)
{
    DWORD v;
    if (!r.U32(8, v)) return false;
    switch (r.Type()) {
    case EMR_SETBKMODE: if (v == TRANSPARENT || v == OPAQUE) m_st.bkMode = int(v); break;
    case EMR_SETPOLYFILLMODE: if (v == ALTERNATE || v == WINDING) m_st.fillMode = int(v); break;
    case EMR_SETROP2: if (v >= R2_BLACK && v <= R2_WHITE) m_st.rop2 = int(v); break;
    case EMR_SETSTRETCHBLTMODE: if (v >= BLACKONWHITE && v <= HALFTONE) m_st.stretchMode = int(v); break;
    case EMR_SETTEXTALIGN: m_st.textAlign = v; break;
    // Only the 24 bits of red, green and blue are kept; the top byte of a COLORREF can ask for a
    // palette lookup.
    case EMR_SETTEXTCOLOR: m_st.textColor = v & 0xFFFFFF; break;
    case EMR_SETBKCOLOR: m_st.bkColor = v & 0xFFFFFF; break;
    case EMR_SETARCDIRECTION: if (v == AD_COUNTERCLOCKWISE || v == AD_CLOCKWISE) m_st.arcDirection = int(v); break;
    default: break;
    }
    return true;
}

bool EmfPlayer::MiterLimit(const CEmfRecord& r)
{
    float f;
    if (!r.F32(8, f)) return false;
    // An integer 10 read as a float is about 1.4e-44, which is below 1, so the same four bytes are
    // read again as a number and give 10. If neither reading is in range, the limit is 10.
    if (!std::isfinite(f) || f < 1 || f > 1e6) {
        // Some writers store the limit as an integer.
        DWORD v;
        if (!r.U32(8, v)) return false;
        f = v >= 1 && v <= 1000000 ? float(v) : 10.f;
    }
    m_st.miterLimit = f;
    return true;
}

bool EmfPlayer::BrushOrigin(const CEmfRecord& r)
{
    LONG a, b;
    if (!r.I32(8, a) || !r.I32(12, b)) return false;
    m_st.brushOrg = POINT{a, b};
    return true;
}

bool EmfPlayer::MoveTo(const CEmfRecord& r)
{
    LONG a, b;
    if (!r.I32(8, a) || !r.I32(12, b)) return false;
    // The point is mapped now and the context keeps it in device pixels, so later changes of the
    // mapping do not move it.
    m_dc.MoveTo(Dev(a, b));
    return true;
}

bool EmfPlayer::Save(const CEmfRecord&)
{
    // Limits the memory that a metafile full of SAVEDC records can take: at 4096 levels further
    // saves are ignored.
    if (m_stack.size() < 4096) m_stack.push_back(m_st);
    return true;
}

bool EmfPlayer::Restore(const CEmfRecord& r)
{
    LONG a;
    if (!r.I32(8, a)) return false;
    // Only relative restores are played: -1 is the latest save, -2 the one before it. Others, and
    // those reaching below the stack, leave the state alone.
    if (a >= 0 || size_t(-int64_t(a)) > m_stack.size()) return true;
    // Drops the newer levels and leaves the wanted one on top. With three saved states, -2 resizes
    // to 3 - 2 + 1 = 2; the second state is then copied and popped, leaving one.
    m_stack.resize(m_stack.size() - size_t(-int64_t(a)) + 1);
    m_st = m_stack.back();
    m_stack.pop_back();
    // The context may still have the clip of the state just dropped, so it must be set again
    // before the next drawing.
    m_clipDirty = true;
    Changed();
    return true;
}

// ---- Objects -------------------------------------------------------------------

void EmfPlayer::Keep(DWORD ih, std::shared_ptr<Object> o)
{
    if (ih && !(ih & ENHMETA_STOCK_OBJECT)) m_objects[ih] = std::move(o);
}

bool EmfPlayer::CreatePen(const CEmfRecord& r)
{
    auto o = std::make_shared<Object>();
    DWORD ih;
    LONG w;
    if (!r.U32(8, ih) || !r.U32(12, o->style) || !r.I32(16, w) || !r.U32(24, o->color)) return false;
    // Only the x part of the width is used; the y part at offset 20 has no meaning for a pen.
    // Negative widths become 0.
    o->width = DWORD(std::max(0, w));
    o->style &= PS_STYLE_MASK;
    o->color &= 0xFFFFFF;
    Keep(ih, std::move(o));
    return true;
}

// The object kind is Pen by default. Style corrections are made here, so that Apply can rely on a
// user style having at least one length and on other styles having none.
bool EmfPlayer::ExtCreatePen(const CEmfRecord& r)
{
    auto o = std::make_shared<Object>();
    o->ext = true;
    DWORD ih, brushStyle, hatch, entries;
    if (!r.U32(8, ih) || !r.U32(28, o->style) || !r.U32(32, o->width) || !r.U32(36, brushStyle) ||
        !r.U32(40, o->color) || !r.U32(44, hatch) || !r.U32(48, entries))
        return false;
    // Dividing the space left, instead of multiplying entries by 4, keeps a huge count from
    // overflowing. It also means the reads in the loop below stay inside the record.
    if (entries > (r.Size() - emf::kExtCreatePenSize) / 4) return false;
    // At most 16 dash lengths are used, the limit GDI has for user styles; each is capped so that
    // scaling it stays in range.
    for (DWORD i = 0; i < entries && i < 16; ++i) {
        DWORD e;
        r.U32(emf::kExtCreatePenSize + 4 * size_t(i), e);
        o->user.push_back(std::min<DWORD>(e, 1u << 20));
    }
    // A user style without lengths cannot be built, so the pen becomes solid.
    if ((o->style & PS_STYLE_MASK) == PS_USERSTYLE && o->user.empty())
        o->style = (o->style & ~DWORD(PS_STYLE_MASK)) | PS_SOLID;
    if ((o->style & PS_STYLE_MASK) != PS_USERSTYLE)
        o->user.clear();
    o->color &= 0xFFFFFF;
    o->lb = LOGBRUSH{brushStyle, o->color, hatch <= HS_DIAGCROSS ? hatch : 0};
    // A pen with a null brush draws nothing, which is expressed here as the null pen style.
    if (brushStyle == BS_NULL) o->style = (o->style & ~DWORD(PS_STYLE_MASK)) | PS_NULL;
    Keep(ih, std::move(o));
    return true;
}

bool EmfPlayer::CreateBrush(const CEmfRecord& r)
{
    auto o = std::make_shared<Object>();
    o->kind = Object::Brush;
    DWORD ih, style, color, hatch;
    if (!r.U32(8, ih) || !r.U32(12, style) || !r.U32(16, color) || !r.U32(20, hatch)) return false;
    // Unsupported styles fall back to a solid brush in the recorded colour, and hatch values out
    // of range to pattern 0.
    if (style != BS_SOLID && style != BS_NULL && style != BS_HATCHED) style = BS_SOLID;
    o->lb = LOGBRUSH{style, color & 0xFFFFFF, hatch <= HS_DIAGCROSS ? hatch : 0};
    Keep(ih, std::move(o));
    return true;
}

bool EmfPlayer::CreatePatternBrush(const CEmfRecord& r)
{
    auto o = std::make_shared<Object>();
    o->kind = Object::Brush;
    DWORD ih, usage, offBmi, cbBmi, offBits, cbBits;
    if (!r.U32(8, ih) || !r.U32(12, usage) || !r.U32(16, offBmi) || !r.U32(20, cbBmi) || !r.U32(24, offBits) ||
        !r.U32(28, cbBits))
        return false;
    AlignedDib dib;
    if (!ReadDib(r, offBmi, cbBmi, offBits, cbBits, dib)) {
        // A pattern that cannot be read paints as a hollow brush.
        o->lb = LOGBRUSH{BS_NULL, 0, 0};
    } else {
        const BYTE* info = reinterpret_cast<const BYTE*>(dib.info.data());
        const BYTE* bits = reinterpret_cast<const BYTE*>(dib.bits.data());
        // A packed DIB is one block, so the bits are appended directly after the header and
        // colours. cbBmi and cbBits are used rather than the sizes of the vectors, which include
        // padding.
        o->dib.assign(info, info + cbBmi);
        o->dib.insert(o->dib.end(), bits, bits + cbBits);
        o->lb = LOGBRUSH{BS_DIBPATTERNPT, 0, 0};
    }
    Keep(ih, std::move(o));
    return true;
}

bool EmfPlayer::CreateFont(const CEmfRecord& r)
{
    auto o = std::make_shared<Object>();
    o->kind = Object::Font;
    LOGFONT& lf = o->lf;
    DWORD ih;
    // The single Has test covers the whole font structure, so the reads below need no checks of
    // their own.
    if (!r.U32(8, ih) || !r.Has(12, emf::kLogFontWSize)) return false;
    r.I32(12, lf.lfHeight);
    r.I32(16, lf.lfWidth);
    r.I32(20, lf.lfEscapement);
    r.I32(24, lf.lfOrientation);
    r.I32(28, lf.lfWeight);
    // Five 32-bit fields from offset 12 end at 32, where the eight single-byte fields start. The
    // face name follows them at p + 8.
    const BYTE* p = r.Data() + 32;
    lf.lfItalic = p[0];
    lf.lfUnderline = p[1];
    lf.lfStrikeOut = p[2];
    lf.lfCharSet = p[3];
    lf.lfOutPrecision = p[4];
    lf.lfClipPrecision = p[5];
    lf.lfQuality = p[6];
    lf.lfPitchAndFamily = p[7];
    std::u16string face;
    for (int i = 0; i < LF_FACESIZE; ++i) {
        // Joins two bytes into a UTF-16 unit, low byte first, without needing an aligned address.
        char16_t c = char16_t(p[8 + 2 * i] | p[9 + 2 * i] << 8);
        if (!c) break;
        face.push_back(c);
    }
    std::string f = cp1251::FromUtf16(face);
    // Copies at most LF_FACESIZE - 1 characters; lf starts zeroed, so the last byte remains as
    // terminator even for a longer name.
    std::strncpy(lf.lfFaceName, f.c_str(), LF_FACESIZE - 1);
    Keep(ih, std::move(o));
    return true;
}

// Only records the choice in m_st; the context gets the object at the next Apply or ApplyFont.
// Indices that are not in the table are ignored.
bool EmfPlayer::Select(const CEmfRecord& r)
{
    DWORD ih;
    if (!r.U32(8, ih)) return false;
    if (ih & ENHMETA_STOCK_OBJECT) {
        const int index = int(ih & ~ENHMETA_STOCK_OBJECT);
        // The order of the tests relies on the numbering of stock objects: brushes come first,
        // then pens, then fonts. Clearing the pointer is what makes Apply use the stock index.
        if (index <= NULL_BRUSH || index == DC_BRUSH) {
            m_st.brush.reset();
            // The DC brush and DC pen are played with their default colours, white and black.
            m_st.stockBrush = index == DC_BRUSH ? WHITE_BRUSH : index;
        } else if (index <= NULL_PEN || index == DC_PEN) {
            m_st.pen.reset();
            m_st.stockPen = index == DC_PEN ? BLACK_PEN : index;
        } else if (index >= OEM_FIXED_FONT && index <= DEFAULT_GUI_FONT && index != DEFAULT_PALETTE) {
            m_st.font.reset();
            m_st.stockFont = index;
        }
        return true;
    }
    auto it = m_objects.find(ih);
    if (it == m_objects.end()) return true;
    switch (it->second->kind) {
    case Object::Pen: m_st.pen = it->second; break;
    case Object::Brush: m_st.brush = it->second; break;
    case Object::Font: m_st.font = it->second; break;
    }
    return true;
}

bool EmfPlayer::Delete(const CEmfRecord& r)
{
    DWORD ih;
    if (!r.U32(8, ih)) return false;
    m_objects.erase(ih);  // still selected objects live on in the state
    return true;
}

// ---- Clipping ------------------------------------------------------------------

bool EmfPlayer::ReadRegion(const CEmfRecord& r, size_t off, DWORD size, Region& out)
{
    DWORD headerSize, type, count, rgnSize;
    if (size < emf::kRgnDataHeaderSize || !r.Has(off, size) || !r.U32(off, headerSize) || !r.U32(off + 4, type) ||
        !r.U32(off + 8, count) || !r.U32(off + 12, rgnSize))
        return false;
    // The count is compared by division, so count * 16 cannot overflow. The rectangles start after
    // headerSize bytes, which may be more than the standard header.
    if (headerSize < emf::kRgnDataHeaderSize || headerSize > size || count > (size - headerSize) / 16)
        return false;
    std::vector<Region> parts;
    for (DWORD i = 0; i < count; ++i) {
        RECTL q;
        r.Rect(off + headerSize + 16 * size_t(i), q);
        DevPoint a = m_init.Apply(q.left, q.top), b = m_init.Apply(q.right, q.bottom);
        LONG l = std::max(m_window.left, ClampCoord(std::min(a.x, b.x)));
        LONG t = std::max(m_window.top, ClampCoord(std::min(a.y, b.y)));
        LONG rr = std::min(m_window.right, ClampCoord(std::max(a.x, b.x)));
        LONG bb = std::min(m_window.bottom, ClampCoord(std::max(a.y, b.y)));
        if (rr > l && bb > t) parts.push_back(Region::FromRect(l, t, rr, bb));
    }
    // Pairwise unions, so each rectangle takes part in about log n combinations.
    while (parts.size() > 1) {
        std::vector<Region> next;
        // Five parts become three, then two, then one; an odd part out is carried over to the next
        // round.
        for (size_t i = 0; i + 1 < parts.size(); i += 2) next.push_back(Region::Combine(parts[i], parts[i + 1], RGN_OR));
        if (parts.size() % 2) next.push_back(std::move(parts.back()));
        parts.swap(next);
    }
    out = parts.empty() ? Region() : std::move(parts[0]);
    return true;
}

void EmfPlayer::CombineClip(const Region& rgn, int mode)
{
    // With no clip set yet, the whole window stands for it. RGN_DIFF needs this: excluding a
    // rectangle must leave a region with a hole, not nothing.
    const Region everything = Region::FromRect(m_window.left, m_window.top, m_window.right, m_window.bottom);
    const Region& cur = m_st.clip ? *m_st.clip : everything;
    Region next = mode == RGN_COPY ? rgn : Region::Combine(cur, rgn, mode);
    // A new region is made rather than the old one altered, because saved states on m_stack may
    // share the old one. It is fully computed before the assignment, as cur may refer to the
    // region being replaced.
    m_st.clip = std::make_shared<const Region>(std::move(next));
    m_clipDirty = true;
}

bool EmfPlayer::ClipRect(const CEmfRecord& r)
{
    RECTL q;
    if (!r.Rect(8, q)) return false;
    // Stays empty when the rectangle has no area inside the window. Intersecting then hides
    // everything, while excluding changes nothing.
    Region rg;
    if (AxisAligned()) {
        RECT d = DevRect(q);
        const RECT c{std::max(d.left, m_window.left), std::max(d.top, m_window.top),
                     std::min(d.right, m_window.right), std::min(d.bottom, m_window.bottom)};
        if (c.left < c.right && c.top < c.bottom) rg = Region::FromRect(c.left, c.top, c.right, c.bottom);
    } else {
        std::vector<POINT> pts = Dev(std::vector<POINT>{{q.left, q.top}, {q.right, q.top}, {q.right, q.bottom}, {q.left, q.bottom}});
        for (POINT& p : pts) {
            p.x = std::max(m_window.left, std::min(m_window.right, p.x));
            p.y = std::max(m_window.top, std::min(m_window.bottom, p.y));
        }
        const int n = 4;
        rg = Region::FromPolygons(pts.data(), &n, 1, ALTERNATE);
    }
    CombineClip(rg, r.Type() == EMR_INTERSECTCLIPRECT ? RGN_AND : RGN_DIFF);
    return true;
}

bool EmfPlayer::OffsetClip(const CEmfRecord& r)
{
    LONG dx, dy;
    if (!r.I32(8, dx) || !r.I32(12, dy)) return false;
    if (m_st.clip) {
        // The difference of two mapped points leaves out the translation: at scale 2 with any
        // origin, dx = 5 moves the clip by 10 pixels.
        POINT a = Dev(0, 0), b = Dev(dx, dy);
        // Moves a copy, since saved states may still refer to the present region.
        auto c = std::make_shared<Region>(*m_st.clip);
        c->Offset(b.x - a.x, b.y - a.y);
        m_st.clip = c;
        m_clipDirty = true;
    }
    return true;
}

bool EmfPlayer::SelectClipRegion(const CEmfRecord& r)
{
    DWORD size, mode;
    if (!r.U32(8, size) || !r.U32(12, mode)) return false;
    if (mode < RGN_AND || mode > RGN_COPY) return true;
    // Copying with no region data is the record's way to remove the clip; the other modes have
    // nothing to combine and are ignored.
    if (size == 0) {
        if (mode == RGN_COPY) {
            m_st.clip.reset();
            m_clipDirty = true;
        }
        return true;
    }
    Region rg;
    if (!ReadRegion(r, 16, size, rg)) return false;
    CombineClip(rg, int(mode));
    return true;
}

bool EmfPlayer::SelectClipPath(const CEmfRecord& r)
{
    DWORD mode;
    if (!r.U32(8, mode)) return false;
    // The fill mode in m_st may not have reached the context yet, and it decides which parts of a
    // self-crossing path are inside.
    m_dc.SetPolyFillMode(m_st.fillMode);
    CRgn rgn;
    // Needs a finished path, so nothing happens while the bracket is still open. The path was
    // recorded in device pixels, so the region needs no further mapping.
    if (m_inPath || !rgn.CreateFromPath(&m_dc)) return true;
    if (mode < RGN_AND || mode > RGN_COPY) return true;
    if (const RgnObj* o = AsRgn(rgn.m_hObject)) CombineClip(o->rgn, int(mode));
    return true;
}

// ---- Lines and shapes ----------------------------------------------------------

void EmfPlayer::Polyline(DWORD type, const std::vector<POINT>& pts)
{
    std::vector<POINT> d = Dev(pts);
    const int n = int(d.size());
    switch (type) {
    case EMR_POLYLINE:
    case EMR_POLYLINE16: Apply(true, false); m_dc.Polyline(d.data(), n); break;
    case EMR_POLYLINETO:
    case EMR_POLYLINETO16: Apply(true, false); m_dc.PolylineTo(d.data(), n); break;
    case EMR_POLYGON:
    case EMR_POLYGON16: Apply(true, true); m_dc.Polygon(d.data(), n); break;
    case EMR_POLYBEZIER:
    // A Bézier run is a start point plus three points per curve, so 4, 7 or 10 points are
    // accepted. The "to" form below starts at the current position and takes 3, 6 or 9. Other
    // counts draw nothing.
    case EMR_POLYBEZIER16: Apply(true, false); if (n % 3 == 1) m_dc.PolyBezier(d.data(), n); break;
    case EMR_POLYBEZIERTO:
    case EMR_POLYBEZIERTO16: Apply(true, false); if (n % 3 == 0) m_dc.PolyBezierTo(d.data(), n); break;
    default: break;
    }
}

bool EmfPlayer::Poly(const CEmfRecord& r)
{
    const DWORD type = r.Type();
    // Works only because the 32-bit types routed here all have lower numbers than
    // EMR_POLYBEZIER16. A type added to this handler must keep to that.
    const bool small = type >= EMR_POLYBEZIER16;
    DWORD n;
    std::vector<POINT> pts;
    if (!r.U32(24, n) || !r.Points(28, n, small, pts)) return false;
    Polyline(type, pts);
    return true;
}

bool EmfPlayer::PolyPoly(const CEmfRecord& r)
{
    const DWORD type = r.Type();
    const bool small = type == EMR_POLYPOLYLINE16 || type == EMR_POLYPOLYGON16;
    DWORD polys, total;
    // The read at 28 has succeeded, so the record has at least 32 bytes and the subtraction cannot
    // wrap. The test ensures that all the counts fit before memory is set aside for them.
    if (!r.U32(24, polys) || !r.U32(28, total) || polys > kMaxPolys || polys > (r.Size() - 32) / 4) return false;
    std::vector<INT> counts(polys);
    std::vector<DWORD> ucounts(polys);
    // A 64-bit sum cannot wrap, so counts that add up to total only modulo 2^32 are refused. This
    // check keeps the drawing calls from reading past the points.
    uint64_t sum = 0;
    for (DWORD i = 0; i < polys; ++i) {
        r.U32(32 + 4 * size_t(i), ucounts[i]);
        sum += ucounts[i];
        counts[i] = INT(std::min<DWORD>(ucounts[i], 0x7FFFFFFF));
    }
    std::vector<POINT> pts;
    if (sum != total || !r.Points(32 + 4 * size_t(polys), total, small, pts)) return false;
    std::vector<POINT> d = Dev(pts);
    if (type == EMR_POLYPOLYGON || type == EMR_POLYPOLYGON16) {
        Apply(true, true);
        m_dc.PolyPolygon(d.data(), counts.data(), int(polys));
    } else {
        Apply(true, false);
        m_dc.PolyPolyline(d.data(), ucounts.data(), int(polys));
    }
    return true;
}

bool EmfPlayer::PolyDraw(const CEmfRecord& r)
{
    const bool small = r.Type() == EMR_POLYDRAW16;
    DWORD n;
    std::vector<POINT> pts;
    if (!r.U32(24, n) || !r.Points(28, n, small, pts)) return false;
    // One type byte per point follows the points, which take 4 bytes each in the small form and 8
    // in the other: three small points put the types at 28 + 12 = 40.
    const size_t typesAt = 28 + size_t(n) * (small ? 4 : 8);
    if (!r.Has(typesAt, n)) return false;
    std::vector<POINT> d = Dev(pts);
    Apply(true, false);
    m_dc.PolyDraw(d.data(), r.Data() + typesAt, int(n));
    return true;
}

bool EmfPlayer::LineTo(const CEmfRecord& r)
{
    POINT p;
    if (!r.Point(8, p)) return false;
    Apply(true, false);
    m_dc.LineTo(Dev(p));
    return true;
}

bool EmfPlayer::Arc(const CEmfRecord& r)
{
    const DWORD type = r.Type();
    RECTL q;
    POINT a, b;
    if (!r.Rect(8, q) || !r.Point(24, a) || !r.Point(32, b)) return false;
    if (!AxisAligned()) return true;  // turned arcs are not drawn
    RECT d = DevRect(q);
    std::vector<POINT> pts = ArcPoints(d, Dev(a), Dev(b), m_st.arcDirection == AD_CLOCKWISE);
    // The centre as a last point turns the closed polygon into a pie; a chord is closed by the
    // straight line between the ends of the arc.
    if (type == EMR_PIE) pts.push_back(POINT{(d.left + d.right) / 2, (d.top + d.bottom) / 2});
    // Arcs are drawn as open lines, so only chords and pies need a brush.
    Apply(true, type == EMR_CHORD || type == EMR_PIE);
    if (type == EMR_ARC)
        m_dc.Polyline(pts.data(), int(pts.size()));
    else if (type == EMR_ARCTO)
        m_dc.PolylineTo(pts.data(), int(pts.size()));
    else
        m_dc.Polygon(pts.data(), int(pts.size()));
    return true;
}

bool EmfPlayer::Box(const CEmfRecord& r)
{
    const DWORD type = r.Type();
    RECTL q;
    if (!r.Rect(8, q)) return false;
    Apply(true, true);
    // Only aligned boxes get rounded corners; a turned one goes on to the four-point polygon at
    // the end.
    if (type == EMR_ROUNDRECT && AxisAligned()) {
        LONG ex, ey;
        if (!r.I32(24, ex) || !r.I32(28, ey)) return false;
        RoundBox(DevRect(q), ex, ey);
        return true;
    }
    if (AxisAligned()) {
        RECT d = DevRect(q);
        if (type == EMR_ELLIPSE)
            m_dc.Ellipse(d.left, d.top, d.right, d.bottom);
        else
            m_dc.Rectangle(d.left, d.top, d.right, d.bottom);
        return true;
    }
    // Turned boxes: the corners, or the ellipse as four Bézier arcs.
    if (type == EMR_ELLIPSE) {
        TurnedEllipse(q);
        return true;
    }
    std::vector<POINT> pts = {{q.left, q.top}, {q.right, q.top}, {q.right, q.bottom}, {q.left, q.bottom}};
    std::vector<POINT> d = Dev(pts);
    m_dc.Polygon(d.data(), 4);
    return true;
}

void EmfPlayer::RoundBox(const RECT& d, LONG ex, LONG ey)
{
    // ex and ey are the full width and height of the corner ellipse. They are limited to the box,
    // so that opposite corners can meet but not overlap.
    const LONG w = std::min<LONG>(d.right - d.left, ClampCoord(std::fabs(ex * ScaleX())));
    const LONG h = std::min<LONG>(d.bottom - d.top, ClampCoord(std::fabs(ey * ScaleY())));
    // Four quarter ellipses joined by the straight edges.
    const RECT corners[4] = {{d.right - w, d.top, d.right, d.top + h}, {d.left, d.top, d.left + w, d.top + h},
                             {d.left, d.bottom - h, d.left + w, d.bottom},
                             {d.right - w, d.bottom - h, d.right, d.bottom}};
    std::vector<POINT> pts;
    for (int i = 0; i < 4; ++i) {
        const RECT& c = corners[i];
        const POINT mid{(c.left + c.right) / 2, (c.top + c.bottom) / 2};
        // Right, top, left, bottom and right again: corner i runs from entry i to entry i + 1, a
        // quarter turn counterclockwise. The corners are listed in the same direction, so the
        // polygon joins one arc to the next with a straight edge.
        const POINT ends[5] = {{c.right, mid.y}, {mid.x, c.top}, {c.left, mid.y}, {mid.x, c.bottom}, {c.right, mid.y}};
        std::vector<POINT> arc = ArcPoints(c, ends[i], ends[i + 1], false);
        pts.insert(pts.end(), arc.begin(), arc.end());
    }
    m_dc.Polygon(pts.data(), int(pts.size()));
}

// Draws the ellipse from 13 points: a start and three for each quarter, with k the usual share of
// the radius for control points that imitate a quarter circle. An affine map of the control points
// maps the whole curve, so this holds under rotation and shear. Box has already applied pen and
// brush.
void EmfPlayer::TurnedEllipse(const RECTL& q)
{
    const double cx = (double(q.left) + q.right) / 2, cy = (double(q.top) + q.bottom) / 2;
    const double rx = (double(q.right) - q.left) / 2, ry = (double(q.bottom) - q.top) / 2, k = 0.5522847498;
    const double xy[13][2] = {{cx + rx, cy}, {cx + rx, cy - k * ry}, {cx + k * rx, cy - ry}, {cx, cy - ry},
                              {cx - k * rx, cy - ry}, {cx - rx, cy - k * ry}, {cx - rx, cy},
                              {cx - rx, cy + k * ry}, {cx - k * rx, cy + ry}, {cx, cy + ry},
                              {cx + k * rx, cy + ry}, {cx + rx, cy + k * ry}, {cx + rx, cy}};
    std::vector<POINT> d;
    for (const auto& p : xy) d.push_back(Dev(p[0], p[1]));
    // Inside an open bracket the figure just joins the path; starting a new one here would throw
    // away what is recorded.
    const bool wasInPath = m_inPath;
    if (!wasInPath) m_dc.BeginPath();
    m_dc.MoveTo(d[0]);
    m_dc.PolyBezierTo(d.data() + 1, 12);
    m_dc.CloseFigure();
    if (!wasInPath) {
        m_dc.EndPath();
        m_dc.StrokeAndFillPath();
    }
}

bool EmfPlayer::Pixel(const CEmfRecord& r)
{
    POINT p;
    DWORD c;
    if (!r.Point(8, p) || !r.U32(16, c)) return false;
    // A pixel uses neither pen nor brush, so setting the clip is enough.
    ApplyClip();
    POINT d = Dev(p);
    m_dc.SetPixelV(d.x, d.y, c & 0xFFFFFF);
    return true;
}

// ---- Paths ---------------------------------------------------------------------

bool EmfPlayer::Path(const CEmfRecord& r)
{
    switch (r.Type()) {
    case EMR_BEGINPATH:
        // A second BEGINPATH discards the unfinished path and starts afresh. m_inPath follows the
        // result of BeginPath, so it is true only while a bracket is really open.
        if (m_inPath) m_dc.AbortPath();
        m_inPath = m_dc.BeginPath() != FALSE;
        break;
    case EMR_ENDPATH:
        if (m_inPath) m_dc.EndPath();
        m_inPath = false;
        break;
    case EMR_CLOSEFIGURE: m_dc.CloseFigure(); break;
    case EMR_ABORTPATH: m_dc.AbortPath(); m_inPath = false; break;
    case EMR_FLATTENPATH: m_dc.FlattenPath(); break;
    // Pen, brush and fill mode are taken when the path is painted, not when it was recorded, so
    // they are applied just before.
    case EMR_FILLPATH: Apply(false, true); m_dc.FillPath(); break;
    case EMR_STROKEPATH: Apply(true, false); m_dc.StrokePath(); break;
    case EMR_STROKEANDFILLPATH: Apply(true, true); m_dc.StrokeAndFillPath(); break;
    default: break;
    }
    return true;
}

// ---- Regions -------------------------------------------------------------------

bool EmfPlayer::PaintRegion(const CEmfRecord& r)
{
    const bool fill = r.Type() == EMR_FILLRGN;
    DWORD size, ih = 0;
    if (!r.U32(24, size) || (fill && !r.U32(28, ih))) return false;
    Region rg;
    // The fill record has the brush index at 28, which pushes its region data to 32.
    if (!ReadRegion(r, fill ? 32 : 28, size, rg)) return false;
    CRgn rgn;
    rgn.Attach(NewRegion(std::move(rg)));
    if (!fill) {
        Apply(false, true);
        m_dc.PaintRgn(&rgn);
        return true;
    }
    ApplyClip();
    FillRegion(rgn, ih);
    return true;
}

// Fills with the brush of the record (a stock brush or one of the table), not
// the selected one.
void EmfPlayer::FillRegion(CRgn& rgn, DWORD ih)
{
    if (ih & ENHMETA_STOCK_OBJECT) {
        const int index = int(ih & ~ENHMETA_STOCK_OBJECT);
        if (index <= NULL_BRUSH) m_dc.FillRgn(&rgn, CBrush::FromHandle(GetStockObject(index)));
        return;
    }
    // The brush is built for this call only and m_brushObj is left alone, so the brush selected by
    // the metafile stays current.
    auto it = m_objects.find(ih);
    if (it == m_objects.end() || it->second->kind != Object::Brush) return;
    CBrush b;
    if (!it->second->dib.empty())
        b.CreateDIBPatternBrush(it->second->dib.data(), DIB_RGB_COLORS);
    else
        b.CreateBrushIndirect(&it->second->lb);
    // Hatched and monochrome pattern brushes take colours from the context. PaintRegion has called
    // only ApplyClip on this way, so they are set here.
    m_dc.SetBkColor(m_st.bkColor);
    m_dc.SetBkMode(m_st.bkMode);
    m_dc.SetTextColor(m_st.textColor);
    if (b.m_hObject) m_dc.FillRgn(&rgn, &b);
}

// ---- Bitmaps -------------------------------------------------------------------

bool EmfPlayer::Blit(const CEmfRecord& r)
{
    if (!AxisAligned())
        return true;  // turned blits are not drawn
    BlitArgs a;
    if (!r.I32(24, a.x) || !r.I32(28, a.y) || !r.I32(32, a.cx) || !r.I32(36, a.cy) || !r.U32(40, a.rop) ||
        !r.I32(44, a.sx) || !r.I32(48, a.sy) || !r.U32(80, a.usage) || !r.U32(84, a.offBmi) ||
        !r.U32(88, a.cbBmi) || !r.U32(92, a.offBits) || !r.U32(96, a.cbBits))
        return false;
    // EMR_BITBLT has no source size, so the source is as large as the destination. The stretch
    // record adds its own size at 100 and 104.
    a.scx = a.cx;
    a.scy = a.cy;
    if (r.Type() == EMR_STRETCHBLT && (!r.I32(100, a.scx) || !r.I32(104, a.scy))) return false;
    DrawDib(r, a, true);
    return true;
}

// Has the same job as Blit, but the fields come in another order and the source rows already count
// as StretchDIBits expects, hence the false passed to DrawDib.
bool EmfPlayer::StretchDib(const CEmfRecord& r)
{
    if (!AxisAligned())
        return true;  // turned blits are not drawn
    BlitArgs a;
    if (!r.I32(24, a.x) || !r.I32(28, a.y) || !r.I32(32, a.sx) || !r.I32(36, a.sy) || !r.I32(40, a.scx) ||
        !r.I32(44, a.scy) || !r.U32(48, a.offBmi) || !r.U32(52, a.cbBmi) || !r.U32(56, a.offBits) ||
        !r.U32(60, a.cbBits) || !r.U32(64, a.usage) || !r.U32(68, a.rop) || !r.I32(72, a.cx) || !r.I32(76, a.cy))
        return false;
    DrawDib(r, a, false);
    return true;
}

void EmfPlayer::DrawDib(const CEmfRecord& r, BlitArgs a, bool rowsFromTop)
{
    // Both corners are mapped and then subtracted, so a mirrored mapping gives a negative width or
    // height and flips the image. Adding as doubles avoids overflow of x + cx.
    POINT d0 = Dev(a.x, a.y), d1 = Dev(double(a.x) + a.cx, double(a.y) + a.cy);
    const int dcx = d1.x - d0.x, dcy = d1.y - d0.y;
    Apply(false, true);
    // Without a bitmap, or with a raster operation that ignores it, only the brush is painted.
    // This is why the brush is applied above.
    if (a.cbBmi == 0 || !RopUsesSource(a.rop)) {
        m_dc.PatBlt(d0.x, d0.y, dcx, dcy, a.rop);
        return;
    }
    AlignedDib dib;
    if (a.usage != DIB_RGB_COLORS || !ReadDib(r, a.offBmi, a.cbBmi, a.offBits, a.cbBits, dib)) return;
    if (rowsFromTop) {
        // Blit sources count rows from the top; StretchDIBits counts them from the bottom
        // of a bottom-up bitmap.
        const LONG h = dib.Info()->bmiHeader.biHeight;
        // For a bitmap 100 rows high, 20 rows from row 10 at the top begin at row 100 - 10 - 20 =
        // 70 from the bottom. Top-down bitmaps have a negative height and are left alone. The
        // 64-bit sum is clamped before it returns to LONG.
        if (h > 0) a.sy = LONG(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, int64_t(h) - a.sy - a.scy)));
    }
    m_dc.StretchDIBits(d0.x, d0.y, dcx, dcy, a.sx, a.sy, a.scx, a.scy, dib.Bits(), dib.Info(), a.usage, a.rop);
}

bool EmfPlayer::DibToDevice(const CEmfRecord& r)
{
    if (!AxisAligned())
        return true;  // turned blits are not drawn
    LONG x, y, sx, sy, cx, cy;
    DWORD offBmi, cbBmi, offBits, cbBits, usage, start, scans;
    if (!r.I32(24, x) || !r.I32(28, y) || !r.I32(32, sx) || !r.I32(36, sy) || !r.I32(40, cx) || !r.I32(44, cy) ||
        !r.U32(48, offBmi) || !r.U32(52, cbBmi) || !r.U32(56, offBits) || !r.U32(60, cbBits) ||
        !r.U32(64, usage) || !r.U32(68, start) || !r.U32(72, scans))
        return false;
    AlignedDib dib;
    if (usage != DIB_RGB_COLORS || !ReadDib(r, offBmi, cbBmi, offBits, cbBits, dib)) return true;
    ApplyClip();
    POINT d = Dev(x, y);
    // Only the position is mapped; the size is in device pixels, so the image is not scaled.
    // Negative sizes become 0 before the conversion to unsigned.
    m_dc.SetDIBitsToDevice(d.x, d.y, DWORD(std::max(0, cx)), DWORD(std::max(0, cy)), sx, sy, start, scans,
                           dib.Bits(), dib.Info(), usage);
    return true;
}

// ---- Text ----------------------------------------------------------------------

bool EmfPlayer::Text(const CEmfRecord& r)
{
    DWORD mode, n, offString, options, offDx;
    float xs, ys;
    POINT ref;
    RECTL clip;
    if (!r.U32(24, mode) || !r.F32(28, xs) || !r.F32(32, ys) || !r.Point(36, ref) || !r.U32(44, n) ||
        !r.U32(48, offString) || !r.U32(52, options) || !r.Rect(56, clip) || !r.U32(72, offDx))
        return false;
    const bool wide = r.Type() == EMR_EXTTEXTOUTW;
    const BYTE* s;
    // n is held to the record's size before products are formed from it, then the whole string is
    // checked to lie inside the record.
    if (n > r.Size() || !r.Block(offString, n * (wide ? 2 : 1), s)) return false;
    std::string text;
    if (wide) {
        std::u16string u;
        for (DWORD i = 0; i < n; ++i) u.push_back(char16_t(s[2 * i] | s[2 * i + 1] << 8));
        text = cp1251::FromUtf16(u);
    } else if (n) {
        text.assign(reinterpret_cast<const char*>(s), n);
    }
    std::vector<INT> dx;
    const BYTE* dxp = nullptr;
    // Character advances are optional and are used only if conversion kept the count, one advance
    // per byte of text. Otherwise they would be matched to the wrong characters, so the font's own
    // spacing is used.
    if (offDx && n && r.Block(offDx, n * 4, dxp) && dxp && text.size() == n) {
        for (DWORD i = 0; i < n; ++i) {
            LONG v;
            r.I32(offDx + 4 * size_t(i), v);
            // Each advance is scaled to device pixels and rounded by itself: 7 at scale 1.5
            // becomes 11.
            dx.push_back(INT(std::max(-1e6, std::min(1e6, std::round(v * ScaleX())))));
        }
    }
    Apply(false, false);
    ApplyFont();
    m_dc.SetTextAlign(m_st.textAlign);
    POINT p = Dev(ref);
    RECT rc = DevRect(clip);
    // The rectangle matters only for opaque filling or clipping; otherwise null is passed.
    const bool useRect = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
    m_dc.ExtTextOut(p.x, p.y, options, useRect ? &rc : nullptr, text.c_str(), UINT(text.size()),
                    dx.empty() ? nullptr : dx.data());
    return true;
}


}  // namespace gdi

// Plays a metafile held in memory into rect, given in the logical units of hdc. Returns FALSE
// before touching the context if an argument is null or the header is not valid, and also when
// some record failed, though the others have then been drawn.
BOOL PlayEnhMetaFileBits(HDC hdc, const BYTE* data, size_t size, const RECT* rect)
{
    if (!hdc || !data || !rect)
        return FALSE;
    CEmfReader reader(data, size);
    if (!reader.IsValid())
        return FALSE;
    // A borrowed wrapper: it neither owns nor registers the handle.
    CDC dc;
    dc.m_hDC = dc.m_hAttribDC = hdc;
    bool ok;
    {
        // The inner block makes the player's destructor restore the context while dc still holds
        // the handle.
        gdi::EmfPlayer player(dc, reader.Header(), *rect);
        ok = player.Play(reader);
    }
    // Cleared before dc is destroyed, so that the wrapper's destructor has no hold on the caller's
    // context.
    dc.m_hDC = dc.m_hAttribDC = nullptr;
    return ok ? TRUE : FALSE;
}
