/*
 * Turns drawing operations given in device pixels into metafile records, written through m_w. A
 * drawing call first brings the recorded clip, modes and colours up to date, then selects a brush
 * or pen where needed, writes the geometry and widens the picture's bounds. The device remembers
 * the values last written and emits a record only when one changes, so these members must stay in
 * step with what m_w has received. Brushes and pens each use a single object slot that is emptied
 * and refilled. Finish derives the header's sizes and frame from the collected bounds and returns
 * the finished bytes.
 */
#include "EmfRecordDevice.h"

#include <algorithm>
#include <cmath>

#include "Devices.h"
#include "Region.h"
#include "gdi/EmfReader.h"

namespace gdi {

namespace {

void Put32(std::vector<BYTE>& v, DWORD d)
{
    for (int i = 0; i < 4; ++i) v.push_back(BYTE(d >> (8 * i)));
}

// A BITMAPINFOHEADER, bottom-up rows, with an optional colour table.
std::vector<BYTE> DibHeader(int width, int height, int bpp, const std::vector<COLORREF>& palette)
{
    std::vector<BYTE> h;
    Put32(h, 40);
    Put32(h, DWORD(width));
    // The positive height is what marks the rows as bottom-up, so the pixel data must come from
    // Bits32 or Bits1, which write the last row first.
    Put32(h, DWORD(height));
    h.push_back(1); h.push_back(0);
    h.push_back(BYTE(bpp)); h.push_back(0);
    Put32(h, BI_RGB);
    // The image size may be 0 for uncompressed bitmaps. The two zeros after it are the resolution,
    // left unspecified.
    Put32(h, 0);
    Put32(h, 0);
    Put32(h, 0);
    Put32(h, DWORD(palette.size()));
    Put32(h, 0);
    for (COLORREF c : palette) {
        // Table entries are stored blue, green, red, unused, while a COLORREF keeps red in its
        // lowest byte, so the order is turned round here.
        h.push_back(GetBValue(c));
        h.push_back(GetGValue(c));
        h.push_back(GetRValue(c));
        h.push_back(0);
    }
    return h;
}

// Pixels (0x00RRGGBB, rows top-down) as bottom-up 32-bit rows.
std::vector<BYTE> Bits32(const std::vector<uint32_t>& px, int width, int height)
{
    std::vector<BYTE> b;
    b.reserve(size_t(width) * size_t(height) * 4);
    // A row of 32-bit pixels is a multiple of 4 bytes by nature, so no padding is written.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) Put32(b, px[size_t(y) * size_t(width) + size_t(x)]);
    return b;
}

// Pixels as bottom-up 1-bit rows: light pixels are 1, dark ones 0.
std::vector<BYTE> Bits1(const std::vector<uint32_t>& px, int width, int height)
{
    // Rows are padded to 32 bits: a width of 33 takes (33 + 31) / 32 * 4 = 8 bytes. The buffer
    // starts as zeros, so only light pixels need a write.
    const size_t stride = size_t((width + 31) / 32 * 4);
    std::vector<BYTE> b(stride * size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        BYTE* row = &b[stride * size_t(height - 1 - y)];
        for (int x = 0; x < width; ++x)
            if (IsLight(ToColor(px[size_t(y) * size_t(width) + size_t(x)])))
                row[x / 8] |= BYTE(0x80 >> (x % 8));
    }
    return b;
}

std::vector<RECTL> RegionRects(const Region& rgn)
{
    std::vector<RECTL> out;
    // A band's xs holds pairs of left and right edges, so {0, 5, 8, 10} yields two rectangles of
    // the same height, 0 to 5 and 8 to 10.
    for (const Region::Band& b : rgn.Bands())
        for (size_t i = 0; i + 1 < b.xs.size(); i += 2) out.push_back(RECTL{b.xs[i], b.top, b.xs[i + 1], b.bottom});
    return out;
}

// The on/off pattern of a geometric pen of width w as a pen style, when it is a standard one.
int StandardDashes(const std::vector<double>& d, double w)
{
    // Dash lengths are compared as multiples of the pen width, so {6, 2} with a width of 2 matches
    // {3, 1} and is a plain dash. The small tolerance absorbs rounding from scaling.
    auto same = [&](std::initializer_list<double> want) {
        if (d.size() != want.size()) return false;
        size_t i = 0;
        for (double v : want)
            if (std::fabs(d[i++] - v * w) > 1e-9) return false;
        return true;
    };
    if (d.empty()) return PS_SOLID;
    if (same({3, 1})) return PS_DASH;
    if (same({1, 1})) return PS_DOT;
    if (same({3, 1, 1, 1})) return PS_DASHDOT;
    if (same({3, 1, 1, 1, 1, 1})) return PS_DASHDOTDOT;
    return PS_USERSTYLE;
}

}  // namespace

EmfRecordDevice::EmfRecordDevice(SIZE pixels, int dpiX, int dpiY) : m_size(pixels), m_dpiX(dpiX), m_dpiY(dpiY)
{
    // One device pixel is kUnits logical units, which lets integer record coordinates keep
    // fractions of a pixel. The mode must be set first, because the extents are only adjustable in
    // this mapping mode.
    m_w.SetMapMode(MM_ANISOTROPIC);
    m_w.SetWindowExtEx(kUnits, kUnits);
    m_w.SetViewportExtEx(1, 1);
}

LONG EmfRecordDevice::U(double v)
{
    // Rounds to the nearest unit, halves upwards, and clamps before the cast, since converting a
    // double outside the range of LONG is undefined.
    double s = std::floor(v * kUnits + 0.5);
    return LONG(std::max(-2147483647.0, std::min(2147483647.0, s)));
}

void EmfRecordDevice::SyncClip(const DrawState& ds)
{
    const bool clipped = ds.clip != nullptr;
    // The region is compared by its id, not by its contents, and the id is ignored when neither
    // the old nor the new state has a clip.
    if (clipped == m_clipped && (!clipped || ds.clipId == m_clipId))
        return;
    m_clipped = clipped;
    m_clipId = ds.clipId;
    if (!clipped) {
        // Copying with no rectangles removes the clip, which is why an empty region needs a
        // different form below.
        m_w.ExtSelectClipRgn(RGN_COPY, {});
        return;
    }
    std::vector<RECTL> rects = RegionRects(*ds.clip);
    if (rects.empty())
        rects.push_back(RECTL{0, 0, 0, 0});  // an empty region clips everything away
    m_w.ExtSelectClipRgn(RGN_COPY, rects);
}

void EmfRecordDevice::Sync(const DrawState& ds)
{
    SyncClip(ds);
    // Each assignment inside the argument updates the remembered value together with the record.
    // UseBrush and hatched pens may change the background values for their own needs; the next
    // Sync restores them from ds.
    if (ds.rop2 != m_rop2) m_w.SetROP2(m_rop2 = ds.rop2);
    if (ds.stretchMode != m_stretchMode) m_w.SetStretchBltMode(m_stretchMode = ds.stretchMode);
    if (ds.textColor != m_textColor) m_w.SetTextColor(m_textColor = ds.textColor);
    if (ds.bkColor != m_bkColor) m_w.SetBkColor(m_bkColor = ds.bkColor);
    if (ds.bkMode != m_bkMode) m_w.SetBkMode(m_bkMode = ds.bkMode);
}

void EmfRecordDevice::UseBrush(const Paint& paint)
{
    BrushKey k;
    k.kind = paint.kind;
    k.color = paint.color;
    if (paint.kind == Paint::Hatch) {
        k.hatch = paint.hatch;
        // The hatch gaps follow the background mode and colour.
        const int mode = paint.opaque ? OPAQUE : TRANSPARENT;
        // This overrides what Sync has just written, so UseBrush has to run after Sync and before
        // the drawing record.
        if (mode != m_bkMode) m_w.SetBkMode(m_bkMode = mode);
        if (paint.opaque && paint.bkColor != m_bkColor) m_w.SetBkColor(m_bkColor = paint.bkColor);
    }
    if (paint.kind == Paint::Pattern && paint.pattern && paint.patWidth > 0 && paint.patHeight > 0) {
        // The pixels are copied into the key because the cache must outlive the caller's pattern,
        // and because comparing contents finds an unchanged pattern even at a new address.
        k.pattern.assign(paint.pattern, paint.pattern + size_t(paint.patWidth) * size_t(paint.patHeight));
        k.patWidth = paint.patWidth;
        k.patHeight = paint.patHeight;
        k.mono = paint.patMono;
        k.bk = paint.bkColor;
        k.text = paint.textColor;
    }
    // Solid and empty brushes look the same at any origin, so no record is spent on them. The
    // origin goes out before the early return below, because a brush already selected still needs
    // its new alignment.
    if (paint.kind != Paint::Solid && paint.kind != Paint::None &&
        (paint.origin.x != m_brushOrg.x || paint.origin.y != m_brushOrg.y)) {
        m_brushOrg = paint.origin;
        m_w.SetBrushOrgEx(m_brushOrg.x, m_brushOrg.y);
    }
    // The pattern height needs no test of its own: equal pixel counts and equal widths imply it.
    if (m_hasBrush && k.kind == m_brush.kind && k.color == m_brush.color && k.hatch == m_brush.hatch &&
        k.pattern == m_brush.pattern && k.patWidth == m_brush.patWidth && k.mono == m_brush.mono &&
        k.bk == m_brush.bk && k.text == m_brush.text)
        return;
    if (m_hasBrush) {
        // A selected object must not be deleted, so a stock brush takes its place before the slot
        // is freed for reuse.
        m_w.SelectObject(ENHMETA_STOCK_OBJECT | WHITE_BRUSH);
        m_w.DeleteObject(kBrushSlot);
    }
    switch (paint.kind) {
    case Paint::Solid: m_w.CreateBrushIndirect(kBrushSlot, BS_SOLID, paint.color, 0); break;
    case Paint::Hatch: m_w.CreateBrushIndirect(kBrushSlot, BS_HATCHED, paint.color, DWORD(paint.hatch)); break;
    case Paint::Pattern:
        if (!k.pattern.empty()) {
            if (k.mono) {
                // 0 bits paint in the text colour, 1 bits in the background colour.
                m_w.CreateDIBPatternBrushPt(kBrushSlot, DIB_RGB_COLORS,
                                            DibHeader(k.patWidth, k.patHeight, 1, {k.text, k.bk}),
                                            Bits1(k.pattern, k.patWidth, k.patHeight));
            } else {
                m_w.CreateDIBPatternBrushPt(kBrushSlot, DIB_RGB_COLORS, DibHeader(k.patWidth, k.patHeight, 32, {}),
                                            Bits32(k.pattern, k.patWidth, k.patHeight));
            }
            break;
        }
        // A pattern without usable pixels left the key's pattern empty and is recorded as a null
        // brush, which paints nothing.
        m_w.CreateBrushIndirect(kBrushSlot, BS_NULL, 0, 0);
        break;
    default: m_w.CreateBrushIndirect(kBrushSlot, BS_NULL, 0, 0); break;
    }
    m_w.SelectObject(kBrushSlot);
    m_brush = std::move(k);
    m_hasBrush = true;
}

void EmfRecordDevice::UsePen(DWORD style, DWORD width, const Paint& paint, const std::vector<DWORD>& user)
{
    UINT brushStyle = paint.kind == Paint::Hatch ? BS_HATCHED : BS_SOLID;
    DWORD hatch = paint.kind == Paint::Hatch ? DWORD(paint.hatch) : 0;
    // The key lists everything that goes into the pen record, with the dash lengths at the end, so
    // equal keys mean the selected pen can stay.
    std::vector<DWORD> key{style, width, brushStyle, paint.color, hatch};
    key.insert(key.end(), user.begin(), user.end());
    if (m_hasPen && key == m_penKey)
        return;
    if (m_hasPen) {
        m_w.SelectObject(ENHMETA_STOCK_OBJECT | BLACK_PEN);
        m_w.DeleteObject(kPenSlot);
    }
    m_w.ExtCreatePen(kPenSlot, style, width, brushStyle, paint.color, hatch, user);
    m_w.SelectObject(kPenSlot);
    m_penKey = std::move(key);
    m_hasPen = true;
}

bool EmfRecordDevice::WriteOpenLines(const DevPath& path, const RECTL& box)
{
    // Open figures of straight lines become polyline records, which every reader
    // strokes without closing them.
    std::vector<POINT> pts;
    std::vector<int> counts;
    size_t k = 0;
    for (uint8_t op : path.ops) {
        // A curve, a close or a point list that is too short makes this return false before
        // anything is written, so the caller can still record the same path with WritePath.
        if ((op != DevPath::Move && op != DevPath::Line) || k >= path.pts.size())
            return false;
        // Each move starts a new figure and each point raises the count of the latest one. A move
        // and two lines, then a move and one line, give counts of 3 and 2.
        if (op == DevPath::Move)
            counts.push_back(0);
        else if (counts.empty())
            return false;
        pts.push_back(POINT{U(path.pts[k].x), U(path.pts[k].y)});
        ++counts.back();
        ++k;
    }
    if (counts.empty())
        return false;
    if (counts.size() == 1)
        m_w.Polyline(pts.data(), counts[0], &box);
    else
        m_w.PolyPolyline(pts.data(), counts.data(), int(counts.size()), &box);
    return true;
}

void EmfRecordDevice::WritePath(const DevPath& path)
{
    m_w.BeginPath();
    std::vector<POINT> run;
    int runOp = -1;
    // Points of the same kind gather in run and go out as one record. They must be flushed before
    // a move, a close or a change of kind, or the segments would be recorded out of order.
    auto flush = [&]() {
        if (run.empty()) return;
        if (runOp == DevPath::Bezier)
            m_w.PolyBezierTo(run.data(), int(run.size()));
        else
            m_w.PolylineTo(run.data(), int(run.size()));
        run.clear();
    };
    size_t k = 0;
    bool open = false;
    for (uint8_t op : path.ops) {
        switch (op) {
        case DevPath::Move:
            if (k >= path.pts.size()) break;
            flush();
            m_w.MoveToEx(U(path.pts[k].x), U(path.pts[k].y));
            ++k;
            open = true;
            break;
        case DevPath::Line:
            if (k >= path.pts.size()) break;
            // A path that begins with a line has no current point yet, so its first point also
            // serves as the start.
            if (!open) {
                flush();
                m_w.MoveToEx(U(path.pts[k].x), U(path.pts[k].y));
                open = true;
            }
            if (runOp != DevPath::Line) flush();
            runOp = DevPath::Line;
            run.push_back(POINT{U(path.pts[k].x), U(path.pts[k].y)});
            ++k;
            break;
        case DevPath::Bezier:
            // A curve consumes three points, two controls and the end. If fewer remain, the
            // operation is skipped and k stays where it is.
            if (k + 3 > path.pts.size()) break;
            if (runOp != DevPath::Bezier) flush();
            runOp = DevPath::Bezier;
            for (int i = 0; i < 3; ++i, ++k) run.push_back(POINT{U(path.pts[k].x), U(path.pts[k].y)});
            break;
        case DevPath::Close:
            flush();
            m_w.CloseFigure();
            break;
        default: break;
        }
    }
    flush();
    m_w.EndPath();
}

void EmfRecordDevice::AddBounds(RECTL r, const DrawState& ds)
{
    if (ds.clip) {
        RECT c = ds.clip->Box();
        r.left = std::max(r.left, c.left);
        r.top = std::max(r.top, c.top);
        // Bounds include their last pixel while a region's box ends one past it, hence the - 1. A
        // clip box ending at 100 limits right to 99.
        r.right = std::min(r.right, c.right - 1);
        r.bottom = std::min(r.bottom, c.bottom - 1);
    }
    if (r.right < r.left || r.bottom < r.top)
        return;
    // A right edge left of the left edge marks bounds that hold nothing yet, so the first
    // rectangle replaces them instead of being merged.
    if (m_bounds.right < m_bounds.left) {
        m_bounds = r;
        return;
    }
    m_bounds.left = std::min(m_bounds.left, r.left);
    m_bounds.top = std::min(m_bounds.top, r.top);
    m_bounds.right = std::max(m_bounds.right, r.right);
    m_bounds.bottom = std::max(m_bounds.bottom, r.bottom);
}

RECTL EmfRecordDevice::AddBounds(const DevPath& path, double grow, const DrawState& ds)
{
    if (path.pts.empty())
        return RECTL{0, 0, -1, -1};
    double l = path.pts[0].x, t = path.pts[0].y, r = l, b = t;
    for (const DevPoint& p : path.pts) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        r = std::max(r, p.x);
        b = std::max(b, p.y);
    }
    auto clamp = [](double v) { return LONG(std::max(-1e9, std::min(1e9, v))); };
    // A fill covers the pixels left of and above its right and bottom edges;
    // a stroke reaches grow pixels beyond its points.
    RECTL box;
    // A negative grow selects the fill rule. Edges from 0 to 10 give ceil(-0.5) = 0 and ceil(9.5)
    // - 1 = 9, so pixels 0 to 9. For a stroke from 2 to 8 with grow 1.5, the box runs from 0 to
    // 10.
    if (grow < 0) {
        box = RECTL{clamp(std::ceil(l - 0.5)), clamp(std::ceil(t - 0.5)), clamp(std::ceil(r - 0.5) - 1),
                    clamp(std::ceil(b - 0.5) - 1)};
    } else {
        box = RECTL{clamp(std::floor(l - grow)), clamp(std::floor(t - grow)), clamp(std::ceil(r + grow)),
                    clamp(std::ceil(b + grow))};
    }
    // Only the collected bounds are cut to the clip; the box returned for the record keeps the
    // full extent.
    AddBounds(box, ds);
    return box;
}

void EmfRecordDevice::Fill(const DevPath& path, int fillMode, const Paint& paint, const DrawState& ds)
{
    if (path.Empty() || paint.kind == Paint::None)
        return;
    Sync(ds);
    UseBrush(paint);
    if (fillMode != m_fillMode) m_w.SetPolyFillMode(m_fillMode = fillMode);
    WritePath(path);
    const RECTL box = AddBounds(path, -1, ds);
    m_w.FillPath(box);
}

void EmfRecordDevice::StrokeCosmetic(const DevPath& path, const CosmeticPen& pen, const DrawState& ds)
{
    if (path.Empty())
        return;
    Sync(ds);
    Paint solid;
    solid.kind = Paint::Solid;
    solid.color = pen.color;
    // Custom dash lengths belong only to the user style and are passed on as given; for other
    // styles an empty list also keeps them out of the pen's key.
    std::vector<DWORD> user = pen.style == PS_USERSTYLE ? pen.user : std::vector<DWORD>();
    UsePen(DWORD(PS_COSMETIC | pen.style), 1, solid, user);
    const RECTL box = AddBounds(path, 0, ds);
    // Straight open figures are finished here. Anything else goes through a path bracket and is
    // stroked with the same box.
    if (WriteOpenLines(path, box))
        return;
    WritePath(path);
    m_w.StrokePath(box);
}

void EmfRecordDevice::StrokeGeometric(const DevPath& path, const GeometricPen& pen, const DrawState& ds)
{
    if (path.Empty() || pen.paint.kind == Paint::None)
        return;
    Sync(ds);
    if (pen.miterLimit != m_miterLimit) {
        m_miterLimit = pen.miterLimit;
        m_w.SetMiterLimit(float(pen.miterLimit));
    }
    // A standard pattern is recorded as a named style that scales with the width; only others need
    // explicit lengths, converted to logical units in the next step.
    const int style = StandardDashes(pen.dashes, pen.width);
    std::vector<DWORD> user;
    if (style == PS_USERSTYLE)
        for (double d : pen.dashes) user.push_back(DWORD(std::max(0L, long(U(d)))));
    if (pen.paint.kind == Paint::Hatch) {
        const int mode = pen.paint.opaque ? OPAQUE : TRANSPARENT;
        if (mode != m_bkMode) m_w.SetBkMode(m_bkMode = mode);
        if (pen.paint.bkColor != m_bkColor) m_w.SetBkColor(m_bkColor = pen.paint.bkColor);
    }
    const DWORD fullStyle = DWORD(PS_GEOMETRIC | pen.cap | pen.join | style);
    // The width is in logical units and at least 1, so a very thin pen doesn't round down to 0.
    UsePen(fullStyle, DWORD(std::max(1L, long(U(pen.width)))), pen.paint, user);
    // Half the width lies on either side of the line, and one more pixel allows for rounding. A
    // width of 4 grows the box by 3.
    const RECTL box = AddBounds(path, pen.width / 2 + 1, ds);
    if (WriteOpenLines(path, box))
        return;
    WritePath(path);
    m_w.StrokePath(box);
}

void EmfRecordDevice::SetPixel(int x, int y, COLORREF c, const DrawState& ds)
{
    // The colour is in the record itself, so of the drawing state only the clip matters here.
    SyncClip(ds);
    m_w.SetPixelV(x * kUnits, y * kUnits, c);
    AddBounds(RECTL{x, y, x, y}, ds);
}

void EmfRecordDevice::Blt(const BltOp& op, const DrawState& ds)
{
    Sync(ds);
    if (RopUsesPattern(op.rop))
        UseBrush(op.pattern);
    // Negative extents are normalised first: x = 10 with cx = -4 becomes x0 = 6 and w = 4,
    // covering pixels 6 to 9. The signs are consulted again below for mirroring.
    const int x0 = std::min(op.x, op.x + op.cx), y0 = std::min(op.y, op.y + op.cy);
    const int w = std::abs(op.cx), h = std::abs(op.cy);
    AddBounds(RECTL{x0, y0, x0 + w - 1, y0 + h - 1}, ds);
    // Operations that read no source, such as a pattern fill, are recorded without a bitmap.
    if (!op.src || !RopUsesSource(op.rop)) {
        m_w.BitBlt(RECTL{x0 * kUnits, y0 * kUnits, (x0 + w) * kUnits, (y0 + h) * kUnits}, op.rop, POINT{0, 0},
                   0, DIB_RGB_COLORS, {}, {});
        return;
    }
    // The source rectangle as its own bitmap; pixels outside the source are white.
    const SourceView& s = *op.src;
    const int sx0 = std::min(op.sx, op.sx + op.scx), sy0 = std::min(op.sy, op.sy + op.scy);
    const int sw = std::abs(op.scx), sh = std::abs(op.scy);
    // The product is taken in 64 bits and checked before the allocation. Zero extents have nothing
    // to copy.
    if (sw == 0 || sh == 0 || w == 0 || h == 0 || uint64_t(sw) * uint64_t(sh) > kEmfMaxDibPixels)
        return;
    std::vector<uint32_t> px(size_t(sw) * size_t(sh), 0xFFFFFF);
    for (int y = 0; y < sh; ++y) {
        const int yy = sy0 + y;
        // Rows and columns outside the source keep the white fill, so a source rectangle may hang
        // over any edge without reading beyond the pixels.
        if (yy < 0 || yy >= s.height) continue;
        for (int x = 0; x < sw; ++x) {
            const int xx = sx0 + x;
            if (xx >= 0 && xx < s.width) px[size_t(y) * size_t(sw) + size_t(x)] = s.px[size_t(yy) * size_t(s.stride) + size_t(xx)];
        }
    }
    // Mirroring: one of the two extents negative turns the picture over.
    const bool flipX = (op.cx < 0) != (op.scx < 0), flipY = (op.cy < 0) != (op.scy < 0);
    RECTL dest{(flipX ? x0 + w : x0) * kUnits, (flipY ? y0 + h : y0) * kUnits, 0, 0};
    dest.right = dest.left + (flipX ? -w : w) * kUnits;
    dest.bottom = dest.top + (flipY ? -h : h) * kUnits;
    if (s.mono) {
        // A 1-bit source paints its 0 bits in the text colour and 1 bits in the background colour.
        m_w.StretchDIBits(dest, RECTL{0, 0, sw, sh}, DIB_RGB_COLORS, op.rop,
                          DibHeader(sw, sh, 1, {ds.textColor, ds.bkColor}), Bits1(px, sw, sh));
    } else {
        m_w.StretchDIBits(dest, RECTL{0, 0, sw, sh}, DIB_RGB_COLORS, op.rop, DibHeader(sw, sh, 32, {}),
                          Bits32(px, sw, sh));
    }
}

std::vector<BYTE> EmfRecordDevice::Finish(const RECT* frame, const std::u16string& description) const
{
    EmfHeaderInfo info;
    info.bounds = m_bounds;
    info.devicePixels = SIZEL{m_size.cx, m_size.cy};
    // An inch is 25400 micrometres, so 1920 pixels at 96 dpi give 508000. The product is formed in
    // 64 bits because it can exceed 32. Adding 500 before the division below rounds to the nearest
    // millimetre, here 508.
    info.deviceMicrometers = SIZEL{LONG(int64_t(m_size.cx) * 25400 / m_dpiX), LONG(int64_t(m_size.cy) * 25400 / m_dpiY)};
    info.deviceMillimeters = SIZEL{(info.deviceMicrometers.cx + 500) / 1000, (info.deviceMicrometers.cy + 500) / 1000};
    if (frame) {
        info.frame = RECTL{frame->left, frame->top, frame->right, frame->bottom};
    } else if (m_bounds.right >= m_bounds.left) {
        // Pixels to 0.01 mm; the frame ends where the last pixel ends.
        auto mx = [&](LONG v) { return LONG(std::floor(double(v) * 2540.0 / m_dpiX + 0.5)); };
        auto my = [&](LONG v) { return LONG(std::floor(double(v) * 2540.0 / m_dpiY + 0.5)); };
        // Bounds include their last pixel, so 1 is added to reach its outer edge: pixels 0 to 95
        // at 96 dpi give a frame from 0 to 2540, exactly one inch.
        info.frame = RECTL{mx(m_bounds.left), my(m_bounds.top), mx(m_bounds.right + 1), my(m_bounds.bottom + 1)};
    } else {
        // With no frame given and nothing drawn, the inverted bounds can't be converted sensibly,
        // so the frame is left empty.
        info.frame = RECTL{0, 0, 0, 0};
    }
    info.description = description;
    return m_w.Finish(info);
}

}  // namespace gdi
