// The raster device of memory contexts: Cairo for filled and wide geometry,
// our own loops for cosmetic lines, pixels and block transfers.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Devices.h"

namespace gdi {

ImageDevice::ImageDevice() { SelectBitmap(DefaultBitmap()); }

SIZE ImageDevice::Size() const
{
    return m_target ? SIZE{m_target->width, m_target->height} : SIZE{0, 0};
}

void ImageDevice::SelectBitmap(HGDIOBJ bitmap)
{
    // A handle that is not a bitmap, or a bitmap without a surface, leaves the current target and
    // its context in place.
    BitmapObj* b = AsBitmap(bitmap);
    if (!b || !b->surface)
        return;
    m_target = b;
    // The Cairo context and the loops below work on the same surface memory. This is why those
    // loops flush before they touch pixels and mark the surface dirty afterwards.
    Reset(cairo_create(b->surface));
}

void ImageDevice::Touched()
{
    // Only a DIB section keeps a second copy of its pixels, in dibBits; the flag says that the
    // surface is now the newer of the two.
    if (m_target && m_target->dib)
        m_target->bitsStale = true;
}

// Hands out a pointer into the target's own memory, not a copy, so later drawing shows through the
// view. Only the fields set here change; others, such as bkColor, keep what the caller put there.
bool ImageDevice::ReadPixels(SourceView& view)
{
    if (!m_target)
        return false;
    // Cairo may still hold back drawing; the flush brings it into memory before the pixels are
    // read.
    cairo_surface_flush(m_target->surface);
    view.px = m_target->Pixels();
    view.stride = m_target->Stride();
    view.width = m_target->width;
    view.height = m_target->height;
    view.mono = m_target->Mono();
    return true;
}

namespace {

// Writes pixels of one target with clipping and a binary raster operation.
struct Plotter {
    uint32_t* px;
    // The stride counts pixels, not bytes, so it can be used directly with px.
    int stride, w, h;
    const Region* clip;
    int rop2;
    void Plot(int x, int y, uint32_t c) const
    {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        if (clip && !clip->Contains(x, y))
            return;
        uint32_t& d = px[size_t(y) * stride + x];
        // The top byte of an RGB24 pixel carries no colour, so it is masked off before the old
        // value enters the operation.
        d = rop2 == R2_COPYPEN ? c : Rop2(rop2, c, d & 0xFFFFFF);
    }
};

// The pen style walk: runs of on and off pixels, carried from segment to segment.
struct StyleWalk {
    // Runs alternate on and off, starting with on at index 0, and may be zero long. An empty list
    // means an unbroken line.
    std::vector<int> runs;
    size_t index = 0;
    int left = 0;
    int period = 0;
    explicit StyleWalk(std::vector<int> r) : runs(std::move(r))
    {
        for (int v : runs)
            period += v;
        // Runs that are all zero would keep Settle looping for ever, so they are dropped and the
        // line becomes unbroken.
        if (period == 0)
            runs.clear();
        if (!runs.empty()) {
            left = runs[0];
            Settle();
        }
    }
    // Passes over zero-length runs until some pixels are left in the current one. It needs a
    // non-empty list with a period above zero.
    void Settle()
    {
        while (left == 0) {
            index = (index + 1) % runs.size();
            left = runs[index];
        }
    }
    bool On() const { return runs.empty() || (index & 1) == 0; }
    void Step(int64_t n = 1)
    {
        if (runs.empty())
            return;
        // Whole periods change nothing, so a long hidden stretch costs at most one round of the
        // list. With runs 3 and 1, a step of 10 becomes 10 % 4 = 2.
        n %= period;
        while (n > 0) {
            int take = int(std::min<int64_t>(n, left));
            left -= take;
            n -= take;
            Settle();
        }
    }
};

// A cosmetic line from a to b without its last pixel (Bresenham, halves rounded
// toward the start's side), limited to the pixels near the target.
void CosmeticSegment(const Plotter& pl, StyleWalk& style, POINT a, POINT b, uint32_t on, uint32_t off, bool opaque)
{
    int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
    int64_t adx = std::llabs(dx), ady = std::llabs(dy);
    int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    bool xMajor = adx >= ady;
    int64_t steps = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    // A segment without length has only its last pixel, which is not drawn, so the style stays
    // where it was.
    if (steps == 0)
        return;
    // Pixels along the major axis that can land on the target.
    int64_t start = xMajor ? a.x : a.y, dir = xMajor ? sx : sy, size = xMajor ? pl.w : pl.h;
    // lo and hi are the step numbers at which the major coordinate enters and leaves the target.
    // Running left from x = 50 on a target 20 wide gives lo = 50 - 19 = 31, which is x = 19, and
    // hi = 50, which is x = 0.
    int64_t lo = dir > 0 ? -start : start - (size - 1);
    int64_t hi = dir > 0 ? size - 1 - start : start;
    int64_t i0 = std::max<int64_t>(0, lo), i1 = std::min<int64_t>(steps - 1, hi);
    if (i0 > i1) {
        // A segment wholly off the target still uses up its share of the style, so that the dashes
        // of the next one start in the right place.
        style.Step(steps);
        return;
    }
    style.Step(i0);
    for (int64_t i = i0; i <= i1; ++i) {
        // Adding steps - 1 rather than steps sends exact halves back toward the start. With steps
        // = 4 and minor = 2, i = 1, 2, 3 give 7/8, 11/8 and 15/8, so m = 0, 1, 1. The caller
        // limits coordinates to 1e9 either way, which keeps 2 * i * minor within 64 bits.
        int64_t m = (2 * i * minor + steps - 1) / (2 * steps);
        int64_t x = xMajor ? a.x + sx * i : a.x + sx * m;
        int64_t y = xMajor ? a.y + sy * m : a.y + sy * i;
        bool isOn = style.On();
        if (isOn || opaque)
            pl.Plot(int(x), int(y), isOn ? on : off);
        style.Step();
    }
    // Together with the skipped and drawn pixels this advances the style by exactly steps. The end
    // pixel is left to the following segment, so a joint is not plotted twice, which would show
    // with an XOR mix.
    style.Step(steps - 1 - i1);
}

}  // namespace

// One style walk serves the whole path, so the dashes run on across corners and from one figure to
// the next.
void ImageDevice::StrokeCosmetic(const DevPath& path, const CosmeticPen& pen, const DrawState& ds)
{
    if (!m_target || path.Empty() || ds.rop2 == R2_NOP)
        return;
    cairo_surface_flush(m_target->surface);
    bool mono = Mono();
    Plotter pl{m_target->Pixels(), m_target->Stride(), m_target->width, m_target->height, ds.clip, ds.rop2};
    // A 1-bit target may hold only black and white, so both colours are reduced before they reach
    // the mix operation.
    uint32_t on = ToPixel(mono ? ToMono(pen.color) : pen.color & 0xFFFFFF);
    uint32_t off = ToPixel(mono ? ToMono(ds.bkColor) : ds.bkColor & 0xFFFFFF);
    StyleWalk style(CosmeticRuns(pen));
    bool opaque = ds.bkMode == OPAQUE;
    DevPath flat = path.Flattened();
    auto pixel = [](DevPoint p) {
        // Limiting comes before rounding so that the result fits a 32-bit LONG.
        auto clamp = [](double v) { return LONG(std::lround(std::max(-1e9, std::min(1e9, v)))); };
        return POINT{clamp(p.x), clamp(p.y)};
    };
    POINT cur{0, 0}, first{0, 0};
    size_t k = 0;
    for (uint8_t op : flat.ops) {
        // Move and Line take one point each from pts and Close takes none, so k must advance only
        // in the first two branches.
        if (op == DevPath::Move) {
            cur = first = pixel(flat.pts[k++]);
        } else if (op == DevPath::Line) {
            POINT p = pixel(flat.pts[k++]);
            CosmeticSegment(pl, style, cur, p, on, off, opaque);
            cur = p;
        } else if (op == DevPath::Close) {
            CosmeticSegment(pl, style, cur, first, on, off, opaque);
            cur = first;
        }
    }
    cairo_surface_mark_dirty(m_target->surface);
    Touched();
}

void ImageDevice::SetPixel(int x, int y, COLORREF c, const DrawState& ds)
{
    if (!m_target)
        return;
    cairo_surface_flush(m_target->surface);
    // The clip region is obeyed, but the pixel is stored as it is: the mix mode of the state is
    // not used.
    Plotter pl{m_target->Pixels(), m_target->Stride(), m_target->width, m_target->height, ds.clip, R2_COPYPEN};
    pl.Plot(x, y, ToPixel(Mono() ? ToMono(c) : c & 0xFFFFFF));
    cairo_surface_mark_dirty(m_target->surface);
    Touched();
}

COLORREF ImageDevice::GetPixel(int x, int y)
{
    // Only the bitmap's bounds are checked here; no clip region takes part in reading.
    if (!m_target || x < 0 || y < 0 || x >= m_target->width || y >= m_target->height)
        return CLR_INVALID;
    cairo_surface_flush(m_target->surface);
    return ToColor(m_target->Pixels()[size_t(y) * m_target->Stride() + x] & 0xFFFFFF);
}

namespace {

// Source pixel for destination offset (i, j), combining shrunk ranges by the
// stretch mode; false when the sample lies outside the source.
bool Sample(const SourceView& s, int sx0, int sy0, int sw, int sh, int dw, int dh, int i, int j, int mode,
            uint32_t& out)
{
    // The destination pixel covers the source range from xa up to but not including xb, and each
    // range starts where the one before ended. Shrinking sw = 10 to dw = 4 makes i = 1 cover
    // columns 2 to 4.
    int64_t xa = sx0 + int64_t(i) * sw / dw, xb = sx0 + int64_t(i + 1) * sw / dw;
    int64_t ya = sy0 + int64_t(j) * sh / dh, yb = sy0 + int64_t(j + 1) * sh / dh;
    bool combine = (mode == BLACKONWHITE || mode == WHITEONBLACK) && (xb - xa > 1 || yb - ya > 1);
    if (!combine) {
        // Takes the source pixel under the centre of the destination pixel. Widening sw = 3 to dw
        // = 6 gives 3/12, 9/12 and 15/12 for i = 0, 1, 2, so columns 0, 0, 1.
        int64_t x = sx0 + (int64_t(2 * i + 1) * sw) / (2 * int64_t(dw));
        int64_t y = sy0 + (int64_t(2 * j + 1) * sh) / (2 * int64_t(dh));
        if (x < 0 || y < 0 || x >= s.width || y >= s.height)
            return false;
        out = s.px[size_t(y) * s.stride + size_t(x)] & 0xFFFFFF;
        return true;
    }
    bool any = false;
    // Starts from the value that leaves the first pixel unchanged: all ones for AND, which lets
    // black win, and zero for OR, which lets white win.
    uint32_t acc = mode == BLACKONWHITE ? 0xFFFFFF : 0;
    for (int64_t y = std::max<int64_t>(ya, 0); y < std::min<int64_t>(yb, s.height); ++y)
        for (int64_t x = std::max<int64_t>(xa, 0); x < std::min<int64_t>(xb, s.width); ++x) {
            uint32_t v = s.px[size_t(y) * s.stride + size_t(x)] & 0xFFFFFF;
            acc = mode == BLACKONWHITE ? (acc & v) : (acc | v);
            any = true;
        }
    out = acc;
    return any;
}

// Combines a span of source and pattern pixels with the destination row.
void ApplyRop(DWORD rop, uint32_t* d, const uint32_t* s, const uint32_t* p, const uint8_t* have, int xa, int xb)
{
    // The operation gets pattern, source and destination in that order. Pixels with have[x] at
    // zero keep their old value, and the final mask removes the high bits that an inversion sets.
    auto loop = [&](auto f) {
        for (int x = xa; x < xb; ++x)
            if (have[x])
                d[x] = f(p[x], s[x], d[x] & 0xFFFFFF) & 0xFFFFFF;
    };
    // This byte is a truth table in which pattern is 0xF0, source 0xCC and destination 0xAA;
    // source AND destination is therefore 0xCC & 0xAA = 0x88. Frequent operations get their own
    // loop, and the rest are worked out pixel by pixel in Rop3.
    switch ((rop >> 16) & 0xFF) {
    case 0xCC: loop([](uint32_t, uint32_t sv, uint32_t) { return sv; }); break;
    case 0x88: loop([](uint32_t, uint32_t sv, uint32_t dv) { return sv & dv; }); break;
    case 0xEE: loop([](uint32_t, uint32_t sv, uint32_t dv) { return sv | dv; }); break;
    case 0x66: loop([](uint32_t, uint32_t sv, uint32_t dv) { return sv ^ dv; }); break;
    case 0xBB: loop([](uint32_t, uint32_t sv, uint32_t dv) { return ~sv | dv; }); break;
    case 0xF0: loop([](uint32_t pv, uint32_t, uint32_t) { return pv; }); break;
    default: loop([rop](uint32_t pv, uint32_t sv, uint32_t dv) { return Rop3(rop, pv, sv, dv); }); break;
    }
}

}  // namespace

void ImageDevice::Blt(const BltOp& op, const DrawState& ds)
{
    if (!m_target || op.cx == 0 || op.cy == 0)
        return;
    cairo_surface_flush(m_target->surface);
    uint32_t* dst = m_target->Pixels();
    int stride = m_target->Stride(), W = m_target->width, H = m_target->height;
    bool monoDst = Mono();
    bool useSrc = op.src && RopUsesSource(op.rop);
    bool usePat = RopUsesPattern(op.rop);

    // A negative extent runs back from the start pixel, which it includes.
    int dx0 = op.cx > 0 ? op.x : op.x + op.cx + 1, dw = std::abs(op.cx);
    // With y = 9 and cy = -4 the first row is 9 - 4 + 1 = 6, so rows 6 to 9 are covered.
    int dy0 = op.cy > 0 ? op.y : op.y + op.cy + 1, dh = std::abs(op.cy);
    SourceView src;
    int sx0 = 0, sy0 = 0, sw = 1, sh = 1;
    bool mirrorX = false, mirrorY = false;
    std::vector<uint32_t> copy;
    if (useSrc) {
        src = *op.src;
        if (op.scx == 0 || op.scy == 0)
            return;
        sx0 = op.scx > 0 ? op.sx : op.sx + op.scx + 1;
        sy0 = op.scy > 0 ? op.sy : op.sy + op.scy + 1;
        sw = std::abs(op.scx);
        sh = std::abs(op.scy);
        // Two negative extents cancel out; the image is turned only when the signs differ.
        mirrorX = (op.cx < 0) != (op.scx < 0);
        mirrorY = (op.cy < 0) != (op.scy < 0);
        if (src.px == dst) {
            // Overlapping copy inside one bitmap: read from a snapshot.
            copy.assign(dst, dst + size_t(stride) * H);
            // The snapshot keeps the same stride, so only the pointer changes. It must outlive the
            // row loop below.
            src.px = copy.data();
        }
    }
    uint32_t text = ToPixel(monoDst ? ToMono(ds.textColor) : ds.textColor & 0xFFFFFF);
    uint32_t back = ToPixel(monoDst ? ToMono(ds.bkColor) : ds.bkColor & 0xFFFFFF);
    uint32_t srcBk = ToPixel(src.bkColor & 0xFFFFFF);
    Paint pattern = op.pattern;
    pattern.opaque = true;

    int yEnd = std::min(dy0 + dh, H), xEnd = std::min(dx0 + dw, W);
    bool plain = useSrc && sw == dw && sh == dh;  // no stretching: direct indexes
    // Vertical mirroring may stay on this path because it only picks another source row. Sideways
    // mirroring changes the order within a row, and a 1-bit side needs its colours converted.
    const bool copiesStraight =
        plain && !mirrorX && !usePat && ((op.rop >> 16) & 0xFF) == 0xCC && !src.mono && !monoDst;
    // Has the same form as a band's edges, left and right in pairs, so rows with and without a
    // clip go through one loop.
    std::vector<int> whole{0, W};
    static const std::vector<int> none;
    // The buffers are indexed by destination x, not by offset within the span, so one bitmap width
    // is enough for all spans.
    std::vector<uint32_t> sbuf(size_t(std::max(W, 1))), pbuf(size_t(std::max(W, 1)));
    std::vector<uint8_t> have(size_t(std::max(W, 1)));
    for (int y = std::max(dy0, 0); y < yEnd; ++y) {
        // The row's visible spans.
        const std::vector<int>* spans = &whole;
        if (ds.clip) {
            spans = &none;
            for (const Region::Band& b : ds.clip->Bands())
                if (y >= b.top && y < b.bottom) {
                    spans = &b.xs;
                    break;
                }
        }
        int j = y - dy0;
        if (mirrorY)
            j = dh - 1 - j;
        uint32_t* row = dst + size_t(y) * stride;
        const uint32_t* srow = nullptr;
        if (plain) {
            int sy = sy0 + j;
            // A row that falls outside the source leaves the destination row as it was.
            if (sy < 0 || sy >= src.height)
                continue;
            srow = src.px + size_t(sy) * src.stride;
        }
        for (size_t k = 0; k + 1 < spans->size(); k += 2) {
            // A clip region may reach past the bitmap, so the span is cut to the bitmap as well as
            // to the destination rectangle before it indexes a buffer.
            int xa = std::max({(*spans)[k], dx0, 0}), xb = std::min((*spans)[k + 1], xEnd);
            if (xa >= xb)
                continue;
            if (copiesStraight) {
                // A plain colour copy: the source row's pixels as they are, without alpha.
                xa = std::max(xa, dx0 - sx0);
                // Column sx0 + x - dx0 must lie inside the source. With dx0 = 10 and sx0 = -2 the
                // copy starts at x = 12, which reads column 0.
                xb = std::min(xb, dx0 - sx0 + src.width);
                for (int x = xa; x < xb; ++x)
                    row[x] = srow[sx0 + x - dx0] & 0xFFFFFF;
                continue;
            }
            // Gather the source and pattern pixels of the span.
            for (int x = xa; x < xb; ++x) {
                // The buffer is reused from row to row, so marks left by an earlier row have to be
                // set again.
                have[x] = 1;
                if (useSrc) {
                    int i = x - dx0;
                    if (mirrorX)
                        i = dw - 1 - i;
                    uint32_t s = 0;
                    if (plain) {
                        int sx = sx0 + i;
                        if (sx < 0 || sx >= src.width) {
                            have[x] = 0;
                            continue;
                        }
                        s = srow[sx] & 0xFFFFFF;
                    } else if (!Sample(src, sx0, sy0, sw, sh, dw, dh, i, j, ds.stretchMode, s)) {
                        have[x] = 0;
                        continue;
                    }
                    // A 1-bit source is coloured by the destination state: white becomes its
                    // background colour, black its text colour. In the other direction, pixels
                    // equal to the source's background colour become white and the rest black,
                    // unless byLuminance asks for a decision by brightness.
                    if (src.mono && !monoDst)
                        s = s ? back : text;
                    else if (!src.mono && monoDst)
                        s = (src.byLuminance ? IsLight(ToColor(s)) : s == srcBk) ? 0xFFFFFF : 0;
                    sbuf[x] = s;
                }
                if (usePat)
                    pbuf[x] = PaintPixel(pattern, x, y, monoDst);
            }
            ApplyRop(op.rop, row, sbuf.data(), pbuf.data(), have.data(), xa, xb);
        }
    }
    // Tells Cairo that the memory changed behind its back, so that it does not go on using
    // anything it kept from the old pixels.
    cairo_surface_mark_dirty(m_target->surface);
    Touched();
}

}  // namespace gdi
