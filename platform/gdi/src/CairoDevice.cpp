/*
 * Turns device-space paths, paints and raster operations into cairo drawing, and writes printer
 * pages as PDF or PostScript. The pixel helpers compute colours with integer bit operations, while
 * CairoDevice expresses raster operations through cairo operators. Filling and stroking run Begin
 * for the context and clip, then SetSource for colour and operator, then AddPath. Begin remembers
 * the installed clip in m_clipId, and Reset forgets it whenever the context changes. PrintDevice
 * expects StartDoc, StartPage, drawing, EndPage and EndDoc in that order, and has a context only
 * while a page is open.
 */
#include <cairo-pdf.h>
#include <cairo-ps.h>

#include <cmath>
#include <cstring>

#include "Devices.h"
#include "gdi/DC.h"

namespace gdi {

// ---- Device defaults -------------------------------------------------------

Device::~Device() = default;
// Defaults for devices without a bitmap, readable pixels or a document: selection is ignored, and
// reading and document calls report failure.
void Device::SelectBitmap(HGDIOBJ) {}
bool Device::ReadPixels(SourceView&) { return false; }
int Device::StartDoc(const char*) { return -1; }
int Device::StartPage() { return -1; }
int Device::EndPage() { return -1; }
int Device::EndDoc() { return -1; }

// ---- Paths -----------------------------------------------------------------

namespace {

// Halves the curve until each piece is nearly straight, then emits only its end point. The start
// point must already be in out.
void FlattenBezier(DevPath& out, double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                   double y3, int depth)
{
    double dx = x3 - x0, dy = y3 - y0;
    // These cross products are each control point's distance from the chord multiplied by the
    // chord's length.
    double d1 = std::fabs((x1 - x3) * dy - (y1 - y3) * dx);
    double d2 = std::fabs((x2 - x3) * dy - (y2 - y3) * dx);
    double len2 = dx * dx + dy * dy;
    // Comparing squares avoids a square root; the test means that the two distances add up to at
    // most 0.25 pixel. For a chord of length 10 with both controls 0.1 away, d1 = d2 = 1 and 4 <=
    // 6.25, so it is flat. A chord of zero length has no direction, so the distances from the
    // start point are used instead.
    bool flat = len2 > 0 ? (d1 + d2) * (d1 + d2) <= 0.0625 * len2
                         : std::hypot(x1 - x0, y1 - y0) + std::hypot(x2 - x0, y2 - y0) < 0.25;
    // The depth limit ends the recursion for extreme coordinates, at no more than 8192 pieces per
    // curve.
    if (flat || depth > 12) {
        out.LineTo(DevPoint{x3, y3});
        return;
    }
    // De Casteljau's midpoints: (xm, ym) lies on the curve and becomes the end of the first half
    // and the start of the second.
    double x01 = (x0 + x1) / 2, y01 = (y0 + y1) / 2, x12 = (x1 + x2) / 2, y12 = (y1 + y2) / 2;
    double x23 = (x2 + x3) / 2, y23 = (y2 + y3) / 2;
    double xa = (x01 + x12) / 2, ya = (y01 + y12) / 2, xb = (x12 + x23) / 2, yb = (y12 + y23) / 2;
    double xm = (xa + xb) / 2, ym = (ya + yb) / 2;
    FlattenBezier(out, x0, y0, x01, y01, xa, ya, xm, ym, depth + 1);
    FlattenBezier(out, xm, ym, xb, yb, x23, y23, x3, y3, depth + 1);
}

}  // namespace

DevPath DevPath::Flattened() const
{
    DevPath out;
    // k walks the points separately from the operations: Move and Line use one point, Bezier three
    // and Close none. The operations must agree with the point count, as nothing checks k.
    size_t k = 0;
    DevPoint cur{0, 0};
    for (uint8_t op : ops) {
        switch (op) {
        case Move:
            cur = pts[k++];
            out.MoveTo(cur);
            break;
        case Line:
            cur = pts[k++];
            out.LineTo(cur);
            break;
        case Bezier: {
            DevPoint a = pts[k], b = pts[k + 1], c = pts[k + 2];
            k += 3;
            // A path that opens with a curve has no start point of its own, so it begins at cur,
            // which is still (0, 0).
            if (out.ops.empty())
                out.MoveTo(cur);
            FlattenBezier(out, cur.x, cur.y, a.x, a.y, b.x, b.y, c.x, c.y, 0);
            cur = c;
            break;
        }
        case Close: out.CloseFigure(); break;
        }
    }
    return out;
}

// ---- Hatches and paints ----------------------------------------------------

const BYTE* HatchBits(int hatch)
{
    static const BYTE table[6][8] = {
        {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00},  // HS_HORIZONTAL
        {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // HS_VERTICAL
        {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // HS_FDIAGONAL
        {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // HS_BDIAGONAL
        {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08},  // HS_CROSS
        {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // HS_DIAGCROSS
    };
    // An index outside the table falls back to the first hatch.
    return table[hatch >= 0 && hatch < 6 ? hatch : 0];
}

namespace {

// The remainder in C++ takes the sign of the dividend, so -3 % 8 is -3; adding m gives 5. Tiles
// therefore repeat evenly to the left of and above the brush origin too.
inline int Mod(int a, int m)
{
    int r = a % m;
    return r < 0 ? r + m : r;
}

inline COLORREF MapColor(COLORREF c, bool mono) { return mono ? ToMono(c) : (c & 0xFFFFFF); }

}  // namespace

// Computes the colour a paint gives to one device pixel. SetSource also uses it to fill pattern
// tiles.
uint32_t PaintPixel(const Paint& paint, int x, int y, bool mono)
{
    switch (paint.kind) {
    case Paint::Solid: return ToPixel(MapColor(paint.color, mono));
    case Paint::Hatch: {
        const BYTE* bits = HatchBits(paint.hatch);
        // Positions are taken relative to the brush origin. With the origin at 5, x = 2 gives
        // column 5, which the next line tests as bit 2, since the top bit is the leftmost column.
        int c = Mod(x - paint.origin.x, 8), r = Mod(y - paint.origin.y, 8);
        bool on = (bits[r] >> (7 - c)) & 1;
        return ToPixel(MapColor(on ? paint.color : paint.bkColor, mono));
    }
    case Paint::Pattern: {
        if (!paint.pattern || paint.patWidth <= 0 || paint.patHeight <= 0)
            return 0;
        int c = Mod(x - paint.origin.x, paint.patWidth), r = Mod(y - paint.origin.y, paint.patHeight);
        uint32_t p = paint.pattern[size_t(r) * paint.patWidth + c] & 0xFFFFFF;
        // In a monochrome pattern, set pixels take the background colour and clear pixels the text
        // colour.
        if (paint.patMono)
            return ToPixel(MapColor(p ? paint.bkColor : paint.textColor, mono));
        return mono ? ToPixel(ToMono(ToColor(p))) : p;
    }
    default: return 0;
    }
}

uint32_t Rop2(int rop2, uint32_t pen, uint32_t d)
{
    // Codes run from 1 to 16, and code minus 1 is a four-bit truth table over pen and destination.
    // R2_XORPEN is 7, giving f = 6: the bits for ~pen & d and pen & ~d, which together are
    // exclusive or.
    int f = (rop2 - 1) & 15;
    uint32_t r = 0;
    if (f & 1)
        r |= ~pen & ~d;
    if (f & 2)
        r |= ~pen & d;
    if (f & 4)
        r |= pen & ~d;
    if (f & 8)
        r |= pen & d;
    return r & 0xFFFFFF;
}

uint32_t Rop3(DWORD rop, uint32_t p, uint32_t s, uint32_t d)
{
    uint32_t r;
    // Bits 16 to 23 of the code are a truth table over pattern, source and destination. The named
    // cases are shortcuts for common codes.
    switch ((rop >> 16) & 0xFF) {
    case 0xCC: r = s; break;
    case 0x88: r = s & d; break;
    case 0xEE: r = s | d; break;
    case 0x66: r = s ^ d; break;
    case 0x44: r = s & ~d; break;
    case 0x33: r = ~s; break;
    case 0x11: r = ~(s | d); break;
    case 0xC0: r = p & s; break;
    case 0xBB: r = ~s | d; break;
    case 0xF0: r = p; break;
    case 0xFB: r = p | ~s | d; break;
    case 0x5A: r = p ^ d; break;
    case 0x55: r = ~d; break;
    case 0x00: r = 0; break;
    case 0xFF: r = ~0u; break;
    case 0xAA: r = d; break;
    default: {
        unsigned idx = (rop >> 16) & 0xFF;
        r = 0;
        // Bit i gives the result for pattern = bit 2 of i, source = bit 1 and destination = bit 0.
        // For 0xB8 the bits 3, 4, 5 and 7 are set, which adds up to (s & d) | (p & ~s).
        for (unsigned i = 0; i < 8; ++i)
            if (idx & (1u << i))
                r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    }
    return r & 0xFFFFFF;
}

bool RopUsesSource(DWORD rop)
{
    unsigned idx = (rop >> 16) & 0xFF;
    // Lines up the table entries with source 1 against those with source 0; if they are equal, the
    // source has no effect. 0xCC compares 0x33 with 0 and needs the source, while 0xF0 compares
    // 0x30 with 0x30 and does not.
    return ((idx >> 2) & 0x33) != (idx & 0x33);
}

bool RopUsesPattern(DWORD rop)
{
    unsigned idx = (rop >> 16) & 0xFF;
    // The same test for the pattern, which splits the table into its high and low halves: 0x5A
    // differs (5 against A), 0xCC does not.
    return ((idx >> 4) & 0x0F) != (idx & 0x0F);
}

// Returns alternating drawn and skipped lengths in device pixels. An empty result means a solid
// line.
std::vector<int> CosmeticRuns(const CosmeticPen& pen)
{
    switch (pen.style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE: return {1, 1};
    case PS_USERSTYLE: {
        std::vector<int> runs;
        // Each length is capped at 2^20, so a huge DWORD cannot turn negative as an int.
        for (DWORD v : pen.user)
            runs.push_back(int(std::min<DWORD>(v, 1u << 20)));
        int total = 0;
        for (int v : runs)
            total += v;
        // A style made up only of zeros would never advance, so it becomes a solid line.
        if (total == 0)
            runs.clear();
        if (runs.size() & 1)  // odd counts repeat with roles swapped
            runs.insert(runs.end(), runs.begin(), runs.end());
        return runs;
    }
    default: return {};
    }
}

// ---- Cairo device ----------------------------------------------------------

CairoDevice::~CairoDevice()
{
    if (m_cr)
        cairo_destroy(m_cr);
    if (m_hatch)
        cairo_surface_destroy(m_hatch);
}

// Takes ownership of cr and destroys the previous context. Null leaves the device without one, and
// Begin then refuses to draw.
void CairoDevice::Reset(cairo_t* cr)
{
    if (m_cr)
        cairo_destroy(m_cr);
    m_cr = cr;
    // NextClipId counts up from 1, so all ones will not match a real clip in practice and the next
    // Begin installs the clip afresh.
    m_clipId = ~uint64_t(0);
    // Antialiasing is a setting of the context, so it is turned off again for each new one; edges
    // then fall on whole pixels.
    if (m_cr)
        cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
}

// Prepares the context and its clip. A false result means there is nothing to draw on or the clip
// is empty, and callers stop there.
bool CairoDevice::Begin(const DrawState& ds)
{
    if (!m_cr)
        return false;
    // Comparing ids avoids rebuilding an unchanged clip. A clip has to be installed through
    // SetClip to get a new id, or the change would go unnoticed here.
    if (ds.clipId != m_clipId) {
        // cairo_clip can only narrow the current clip, so the old one is removed first.
        cairo_reset_clip(m_cr);
        if (ds.clip && !ds.clip->Shapes().empty()) {
            // The outlines sample the same integer points as the region's bands.
            for (const Region::Shape& s : ds.clip->Shapes()) {
                cairo_new_path(m_cr);
                size_t k = 0;
                for (int n : s.counts) {
                    for (int i = 0; i < n; ++i, k += 2) {
                        // The limit keeps values inside cairo's fixed-point range of about 8.3
                        // million. Adding 0.5 moves an integer coordinate to the centre of its
                        // pixel.
                        double x = std::max(-4e6, std::min(4e6, s.xy[k])) + 0.5;
                        double y = std::max(-4e6, std::min(4e6, s.xy[k + 1])) + 0.5;
                        if (i == 0)
                            cairo_move_to(m_cr, x, y);
                        else
                            cairo_line_to(m_cr, x, y);
                    }
                    cairo_close_path(m_cr);
                }
                cairo_set_fill_rule(m_cr, s.fillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
                // Each shape narrows the clip left by the one before, so several shapes give their
                // intersection.
                cairo_clip(m_cr);
            }
        } else if (ds.clip) {
            cairo_new_path(m_cr);
            for (const Region::Band& b : ds.clip->Bands())
                for (size_t i = 0; i < b.xs.size(); i += 2)
                    cairo_rectangle(m_cr, b.xs[i], b.top, b.xs[i + 1] - b.xs[i], b.bottom - b.top);
            cairo_clip(m_cr);
        }
        m_clipId = ds.clipId;
    }
    return !(ds.clip && ds.clip->IsEmpty());
}

// Sets the cairo source and operator for a paint and mix mode. A false result means nothing should
// be drawn. It needs the context that Begin has checked.
bool CairoDevice::SetSource(const Paint& paint, int rop2)
{
    bool mono = Mono();
    if (paint.kind == Paint::None || rop2 == R2_NOP)
        return false;
    cairo_operator_t op = CAIRO_OPERATOR_OVER;
    auto solid = [&](COLORREF c) {
        c = MapColor(c, mono);
        cairo_set_source_rgb(m_cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
    };
    switch (rop2) {
    case R2_BLACK: solid(0); cairo_set_operator(m_cr, op); return true;
    case R2_WHITE: solid(0xFFFFFF); cairo_set_operator(m_cr, op); return true;
    // The difference from white is 255 minus the channel, which is exactly its inverse.
    case R2_NOT: solid(0xFFFFFF); cairo_set_operator(m_cr, CAIRO_OPERATOR_DIFFERENCE); return true;
    // Difference, darken and lighten match xor, and, or when channels are 0 or 255. Between those
    // they can differ: 0x40 with 0x80 gives 0x40 by difference but 0xC0 by xor.
    case R2_XORPEN: op = CAIRO_OPERATOR_DIFFERENCE; break;
    case R2_MASKPEN: op = CAIRO_OPERATOR_DARKEN; break;
    case R2_MERGEPEN: op = CAIRO_OPERATOR_LIGHTEN; break;
    // Modes without a case here keep the plain OVER operator.
    default: break;
    }
    cairo_set_operator(m_cr, op);
    if (paint.kind == Paint::Solid) {
        solid(rop2 == R2_NOTCOPYPEN ? ~paint.color & 0xFFFFFF : paint.color);
        return true;
    }
    // Hatch and pattern tiles, laid in device space from the brush origin.
    cairo_surface_t* tile = nullptr;
    if (paint.kind == Paint::Hatch) {
        // The key holds what determines the tile's pixels. 0xFF000000 marks a transparent
        // background and cannot equal a 24-bit colour, so the two kinds never share a tile.
        uint32_t key[4] = {uint32_t(paint.hatch), paint.color, paint.opaque ? paint.bkColor : 0xFF000000u,
                           uint32_t(mono)};
        if (!m_hatch || std::memcmp(key, m_hatchKey, sizeof key) != 0) {
            if (m_hatch)
                cairo_surface_destroy(m_hatch);
            m_hatch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
            uint32_t* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(m_hatch));
            int stride = cairo_image_surface_get_stride(m_hatch) / 4;
            const BYTE* bits = HatchBits(paint.hatch);
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c) {
                    bool on = (bits[r] >> (7 - c)) & 1;
                    // A zero pixel is fully transparent in ARGB32, which lets the destination show
                    // between hatch lines unless the background is opaque.
                    uint32_t v = 0;
                    if (on)
                        v = 0xFF000000u | ToPixel(MapColor(paint.color, mono));
                    else if (paint.opaque)
                        v = 0xFF000000u | ToPixel(MapColor(paint.bkColor, mono));
                    px[r * stride + c] = v;
                }
            cairo_surface_mark_dirty(m_hatch);
            std::memcpy(m_hatchKey, key, sizeof key);
        }
        // The extra reference lets both branches release tile in the same way below while m_hatch
        // stays cached.
        tile = cairo_surface_reference(m_hatch);
    } else {
        if (!paint.pattern || paint.patWidth <= 0 || paint.patHeight <= 0)
            return false;
        tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, paint.patWidth, paint.patHeight);
        uint32_t* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(tile));
        int stride = cairo_image_surface_get_stride(tile) / 4;
        Paint p = paint;
        // The tile is built from its own corner because the pattern matrix applies the origin
        // later; keeping it here would shift the tile twice.
        p.origin = POINT{0, 0};
        for (int r = 0; r < paint.patHeight; ++r)
            for (int c = 0; c < paint.patWidth; ++c)
                px[r * stride + c] = PaintPixel(p, c, r, mono);
        cairo_surface_mark_dirty(tile);
    }
    cairo_pattern_t* pat = cairo_pattern_create_for_surface(tile);
    // The pattern holds its own reference to the surface, so this one can go.
    cairo_surface_destroy(tile);
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pat, CAIRO_FILTER_NEAREST);
    cairo_matrix_t m;
    // A pattern matrix maps drawing coordinates to tile coordinates, hence the minus: with the
    // origin at 5, x = 5 falls on tile column 0.
    cairo_matrix_init_translate(&m, -paint.origin.x, -paint.origin.y);
    cairo_pattern_set_matrix(pat, &m);
    cairo_set_source(m_cr, pat);
    cairo_pattern_destroy(pat);
    return true;
}

namespace {

// Cairo keeps coordinates in 24.8 fixed point; far-away points are pulled in.
inline double Clamp(double v) { return v < -4e6 ? -4e6 : v > 4e6 ? 4e6 : v; }

}  // namespace

// Replaces the context's current path. Curves stay curves here, and the half-pixel shift matches
// the one used for clip outlines in Begin.
void CairoDevice::AddPath(const DevPath& path)
{
    cairo_new_path(m_cr);
    size_t k = 0;
    auto at = [&](size_t i, double& x, double& y) {
        x = Clamp(path.pts[i].x) + 0.5;
        y = Clamp(path.pts[i].y) + 0.5;
    };
    double x0, y0, x1, y1, x2, y2;
    for (uint8_t op : path.ops) {
        switch (op) {
        case DevPath::Move:
            at(k++, x0, y0);
            cairo_move_to(m_cr, x0, y0);
            break;
        case DevPath::Line:
            at(k++, x0, y0);
            cairo_line_to(m_cr, x0, y0);
            break;
        case DevPath::Bezier:
            at(k, x0, y0);
            at(k + 1, x1, y1);
            at(k + 2, x2, y2);
            cairo_curve_to(m_cr, x0, y0, x1, y1, x2, y2);
            k += 3;
            break;
        case DevPath::Close: cairo_close_path(m_cr); break;
        }
    }
}

void CairoDevice::Fill(const DevPath& path, int fillMode, const Paint& paint, const DrawState& ds)
{
    // The order matters: Begin checks the context that SetSource then uses, and an empty path
    // costs neither.
    if (path.Empty() || !Begin(ds) || !SetSource(paint, ds.rop2))
        return;
    AddPath(path);
    cairo_set_fill_rule(m_cr, fillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(m_cr);
    Touched();
}

// Strokes with a pen whose width and dashes are in device pixels; cap and join styles not named
// below become round.
void CairoDevice::StrokeGeometric(const DevPath& path, const GeometricPen& pen, const DrawState& ds)
{
    if (path.Empty() || !Begin(ds) || !SetSource(pen.paint, ds.rop2))
        return;
    AddPath(path);
    cairo_set_line_width(m_cr, pen.width);
    switch (pen.cap) {
    case PS_ENDCAP_FLAT: cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_BUTT); break;
    case PS_ENDCAP_SQUARE: cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_SQUARE); break;
    default: cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND); break;
    }
    switch (pen.join) {
    case PS_JOIN_BEVEL: cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_BEVEL); break;
    case PS_JOIN_MITER: cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_MITER); break;
    default: cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND); break;
    }
    cairo_set_miter_limit(m_cr, pen.miterLimit);
    cairo_set_dash(m_cr, pen.dashes.empty() ? nullptr : pen.dashes.data(), int(pen.dashes.size()), 0);
    cairo_stroke(m_cr);
    // The dash pattern would otherwise stay in the context for later strokes; width, cap and join
    // are set anew on each call.
    cairo_set_dash(m_cr, nullptr, 0, 0);
    Touched();
}

// ---- Printer device --------------------------------------------------------

PrintDevice::PrintDevice(int kind, std::string path, int widthPx, int heightPx, int dpi)
    : m_kind(kind), m_path(std::move(path)), m_width(widthPx), m_height(heightPx), m_dpi(dpi)
{
}

PrintDevice::~PrintDevice()
{
    // Completes a document that is still open. Without one, EndDoc just returns -1.
    EndDoc();
}

// Opens the output file. A non-empty output overrides the path given at construction, and a second
// call while a document is open fails.
int PrintDevice::StartDoc(const char* output)
{
    if (m_surface)
        return -1;
    std::string path = output && *output ? output : m_path;
    // Cairo measures these pages in points, 72 to the inch: 4960 pixels at 600 dpi become 595.2
    // points.
    double w = m_width * 72.0 / m_dpi, h = m_height * 72.0 / m_dpi;
    m_surface = m_kind == PRINTER_PS ? cairo_ps_surface_create(path.c_str(), w, h)
                                     : cairo_pdf_surface_create(path.c_str(), w, h);
    // Cairo reports failure through an error surface, not a null pointer, so the surface is
    // released here as well.
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(m_surface);
        m_surface = nullptr;
        return -1;
    }
    return 1;
}

int PrintDevice::StartPage()
{
    if (!m_surface || m_inPage)
        return -1;
    cairo_t* cr = cairo_create(m_surface);
    // The scale lets drawing code keep using printer pixels: at 600 dpi, 600 units cover 72
    // points.
    cairo_scale(cr, 72.0 / m_dpi, 72.0 / m_dpi);
    Reset(cr);
    m_inPage = true;
    return 1;
}

int PrintDevice::EndPage()
{
    if (!m_inPage)
        return -1;
    // The page must be emitted while its context still exists; Reset then destroys the context.
    cairo_show_page(m_cr);
    Reset(nullptr);
    m_inPage = false;
    return 1;
}

int PrintDevice::EndDoc()
{
    if (!m_surface)
        return -1;
    // An open page is finished first, so its drawing belongs to the document before the surface is
    // closed.
    if (m_inPage)
        EndPage();
    cairo_surface_finish(m_surface);
    // Finishing writes the remaining output, so the status is read after it and before the surface
    // is destroyed.
    bool ok = cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(m_surface);
    m_surface = nullptr;
    return ok ? 1 : -1;
}

// Draws a cosmetic line as a geometric one of one device pixel. Flat caps keep the runs at their
// length: PS_DASH draws 18 pixels and skips 6.
void PrintDevice::StrokeCosmetic(const DevPath& path, const CosmeticPen& pen, const DrawState& ds)
{
    GeometricPen g;
    g.width = 1;
    g.cap = PS_ENDCAP_FLAT;
    g.join = PS_JOIN_MITER;
    g.paint.kind = Paint::Solid;
    g.paint.color = pen.color;
    for (int run : CosmeticRuns(pen))
        g.dashes.push_back(run);
    StrokeGeometric(path, g, ds);
}

void PrintDevice::SetPixel(int x, int y, COLORREF c, const DrawState& ds)
{
    DevPath p;
    // AddPath adds 0.5, so the square for x = 3, from 2.5 to 3.5, lands on 3 to 4 and covers one
    // pixel.
    p.MoveTo(DevPoint{x - 0.5, y - 0.5});
    p.LineTo(DevPoint{x + 0.5, y - 0.5});
    p.LineTo(DevPoint{x + 0.5, y + 0.5});
    p.LineTo(DevPoint{x - 0.5, y + 0.5});
    p.CloseFigure();
    Paint paint;
    paint.kind = Paint::Solid;
    paint.color = c;
    Fill(p, ALTERNATE, paint, ds);
}

void PrintDevice::Blt(const BltOp& op, const DrawState& ds)
{
    if (!Begin(ds))
        return;
    unsigned idx = (op.rop >> 16) & 0xFF;
    // A negative extent runs back from the start pixel, which it includes.
    double x = op.cx < 0 ? op.x + 1 : op.x, y = op.cy < 0 ? op.y + 1 : op.y, w = op.cx, h = op.cy;
    if (!op.src || !RopUsesSource(op.rop)) {
        // Pattern and constant operations become fills.
        Paint paint = op.pattern;
        if (idx == 0x00 || idx == 0xFF) {
            paint.kind = Paint::Solid;
            paint.color = idx ? 0xFFFFFF : 0;
        } else if (idx == 0x55) {
            // Inverting the destination is done as a white fill with the xor mix.
            paint.kind = Paint::Solid;
            paint.color = 0xFFFFFF;
        } else if (idx == 0xAA) {
            // This code leaves the destination as it is.
            return;
        }
        if (!SetSource(paint, idx == 0x55 || idx == 0x5A ? R2_XORPEN : R2_COPYPEN))
            return;
        cairo_new_path(m_cr);
        cairo_rectangle(m_cr, x, y, w, h);
        cairo_fill(m_cr);
        return;
    }
    // Source operations: the source as an image, combined by the nearest blend
    // mode (exact for black and white sources).
    const SourceView& s = *op.src;
    int sw = std::abs(op.scx), sh = std::abs(op.scy);
    if (sw == 0 || sh == 0)
        return;
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sw, sh);
    uint32_t* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(img));
    int stride = cairo_image_surface_get_stride(img) / 4;
    bool invert = idx == 0x33 || idx == 0xBB || idx == 0x11;
    // Finds the lowest source coordinate for negative extents: sx = 9 with scx = -4 starts at 6
    // and covers 6 to 9.
    int sx0 = op.scx < 0 ? op.sx + op.scx + 1 : op.sx, sy0 = op.scy < 0 ? op.sy + op.scy + 1 : op.sy;
    for (int r = 0; r < sh; ++r)
        for (int c = 0; c < sw; ++c) {
            int sx = sx0 + c, sy = sy0 + r;
            // Pixels outside the source count as white before any inversion.
            uint32_t v = 0xFFFFFF;
            if (sx >= 0 && sy >= 0 && sx < s.width && sy < s.height) {
                v = s.px[size_t(sy) * s.stride + sx] & 0xFFFFFF;
                // A monochrome source takes the destination's colours: set pixels become
                // background, clear ones text.
                if (s.mono)
                    v = v ? ToPixel(ds.bkColor) : ToPixel(ds.textColor);
            }
            px[r * stride + c] = invert ? ~v & 0xFFFFFF : v;
        }
    cairo_surface_mark_dirty(img);
    cairo_operator_t cop = CAIRO_OPERATOR_OVER;
    switch (idx) {
    case 0x88: cop = CAIRO_OPERATOR_DARKEN; break;     // SRCAND
    case 0xEE: cop = CAIRO_OPERATOR_LIGHTEN; break;    // SRCPAINT
    case 0xBB: cop = CAIRO_OPERATOR_LIGHTEN; break;    // MERGEPAINT
    case 0x66: cop = CAIRO_OPERATOR_DIFFERENCE; break;  // SRCINVERT
    default: break;
    }
    // Saving and restoring confines the transform, source and operator to this call.
    cairo_save(m_cr);
    cairo_translate(m_cr, x, y);
    // Opposite signs of destination and source extents mirror the image, while equal signs cancel
    // out. With x = 10, cx = 4 and scx = -4 the scale is -1 and the shift -4, so image column 0
    // ends at 14 and column 4 at 10.
    cairo_scale(m_cr, w / (op.scx < 0 ? -sw : sw), h / (op.scy < 0 ? -sh : sh));
    if (op.scx < 0 || op.scy < 0)
        cairo_translate(m_cr, op.scx < 0 ? -sw : 0, op.scy < 0 ? -sh : 0);
    cairo_set_source_surface(m_cr, img, 0, 0);
    // Nearest filtering keeps source pixels sharp when stretched, without blending neighbours.
    cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_NEAREST);
    cairo_set_operator(m_cr, cop);
    cairo_rectangle(m_cr, 0, 0, sw, sh);
    cairo_fill(m_cr);
    cairo_restore(m_cr);
    cairo_surface_destroy(img);
}

}  // namespace gdi
