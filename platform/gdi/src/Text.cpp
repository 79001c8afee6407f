// Text output and metrics on FreeType faces. The state these calls use lives
// in the context: the selected font, text colour, background colour and mode,
// text alignment, character extra and the current position. Fonts are sized
// and measured in logical units and drawn in device pixels; the escapement
// turns text counter-clockwise on the device.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "DcImpl.h"
#include "GlyphRun.h"
#include "TextFormatter.h"
#include "gdi/FontResources.h"
#include "gdi/Text.h"

using namespace gdi;

namespace {

// Takes only the extents and the vertical resolution from the context. Origins are left out, so
// moving the window or viewport origin does not make a realised font unfit.
FontScale ScaleOf(const HDC__* h)
{
    FontScale s;
    s.winExt = h->st.map.winExt;
    s.vpExt = h->st.map.vpExt;
    s.dpiY = h->dpiY;
    return s;
}

// std::round without the library call, for the positions of every glyph:
// halves away from zero, values beyond 2^52 are whole already.
inline double RoundHalfAway(double v)
{
    // Written as a negated test so that NaN, which fails every comparison, is returned here too
    // and never reaches the integer cast.
    if (!(std::fabs(v) < 4503599627370496.0))
        return v;
    // The cast cuts towards zero, so frac keeps the sign of v. For 2.5, t is 2 and frac 0.5,
    // giving 3; for -2.5, t is -2 and frac -0.5, giving -3.
    const double t = double(int64_t(v));
    const double frac = v - t;  // exact below 2^52
    return frac >= 0.5 ? t + 1 : frac <= -0.5 ? t - 1 : t;
}

// Glyphs and logical advances of a string.
struct Laid {
    std::vector<FT_UInt> glyphs;
    std::vector<int> advances;
    int width = 0;
};

// Buffers text output reuses on each thread, kept for their capacity. One
// thread-local block reached through one call: each access to a thread-local
// of a shared library costs a look-up.
// The last few fonts this thread asked for: symbols make, select and drop
// the same font again and again.
class RecentFonts {
public:
    // A slot answers only when its realisation fits the scale and font set generation and its
    // description is the same; otherwise the shared look-up is asked. A failed look-up is not
    // stored, so it pushes no usable font out.
    std::shared_ptr<FontRealization> Get(const LOGFONT& lf, const FontScale& scale, uint64_t generation)
    {
        for (const Slot& r : m_slots)
            if (r.font && r.font->Fits(scale, generation) && SameFont(r.lf, lf))
                return r.font;
        std::shared_ptr<FontRealization> found = FontRealization::Get(lf, scale);
        if (found) {
            // Slots are replaced in turn, whichever was used last: the fifth stored font
            // overwrites slot 0. The counter may wrap, since 4 divides the range of unsigned.
            Slot& r = m_slots[m_next++ % kSize];
            r.lf = lf;
            r.font = found;
        }
        return found;
    }

private:
    // Equal fields and face names; what follows a name's end does not count.
    static bool SameFont(const LOGFONT& a, const LOGFONT& b)
    {
        if (std::memcmp(&a, &b, sizeof(LOGFONT)) == 0)  // the usual case, in one go
            return true;
        // Reached when the structures differ somewhere, perhaps only in bytes behind the name's
        // terminator. The fields before lfFaceName must match byte for byte, while the name is
        // compared up to its NUL or LF_FACESIZE characters.
        return std::memcmp(&a, &b, offsetof(LOGFONT, lfFaceName)) == 0 &&
               std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
    }
    static const unsigned kSize = 4;
    struct Slot {
        LOGFONT lf{};
        std::shared_ptr<FontRealization> font;
    };
    Slot m_slots[kSize];
    unsigned m_next = 0;
};

struct Scratch {
    Laid laid;
    GlyphRun run;
    std::shared_ptr<FontRealization> held;  // the font of a context without one
    RecentFonts recent;
};

// Callers on one thread share this block, so a string laid out in it or a run built in it must be
// used up before another text call fills it again.
__attribute__((noinline)) Scratch& ThreadScratch()
{
    static thread_local Scratch s;
    return s;
}

// The selected font of a context realised for its mapping. The font object
// keeps its last realisation, so output with the same font and mapping skips
// the look-up; a context without a font object keeps it in the thread's
// `held`. The pointer lives until the next realisation for this context or
// thread.
FontRealization* RealizeInPlace(const HDC__* h, Scratch& scratch)
{
    if (!h)
        return nullptr;
    FontScale scale = ScaleOf(h);
    uint64_t generation = FontSetGeneration();
    FontObj* f = AsFont(h->st.font.get());
    // The quick path: the realisation kept in the font object is reused while it fits both the
    // current mapping and the current font set generation.
    if (f && f->realized && f->realized->Fits(scale, generation))
        return f->realized.get();
    static const LOGFONT kNoFont{};
    // The slot is a reference to the owner, so the assignment below releases what was held there.
    // That is why a raw pointer from an earlier call must not be kept across this one. If no font
    // is found, the slot becomes null and so does the result.
    std::shared_ptr<FontRealization>& slot = f ? f->realized : scratch.held;
    slot = scratch.recent.Get(f ? f->lf : kNoFont, scale, generation);
    return slot.get();
}

// The same, shared: for callers that may realise fonts again while they hold it.
std::shared_ptr<FontRealization> Realize(const HDC__* h)
{
    if (!h)
        return nullptr;
    Scratch& scratch = ThreadScratch();
    FontRealization* f = RealizeInPlace(h, scratch);
    if (!f)
        return nullptr;
    // RealizeInPlace has just filled one of these two owners; the same choice is made here to
    // return a counted copy, which stays alive even if the slot is replaced later.
    FontObj* font = AsFont(h->st.font.get());
    return font ? font->realized : scratch.held;
}


// Lays out one glyph per byte. Given dx values replace both the font's advance and the character
// extra, so dx {12, 12, 14} gives a width of 38 whatever the font. The count must not be negative,
// as it sizes the vectors; callers check it first.
void LayBytes(const FontRealization& f, const char* text, int count, const INT* dx, int extra, Laid& out)
{
    out.glyphs.resize(size_t(count));
    out.advances.resize(size_t(count));
    out.width = 0;
    for (int i = 0; i < count; ++i) {
        BYTE b = BYTE(text[i]);
        out.glyphs[size_t(i)] = f.Face().GlyphOfByte(b);
        int a = dx ? dx[i] : f.AdvanceOfByte(b) + extra;
        out.advances[size_t(i)] = a;
        out.width += a;
    }
}

// The counterpart of LayBytes for wide text: one glyph per WCHAR, with the advance looked up by
// glyph index instead of by byte.
void LayWide(const FontRealization& f, const WCHAR* text, int count, const INT* dx, int extra, Laid& out)
{
    out.glyphs.resize(size_t(count));
    out.advances.resize(size_t(count));
    out.width = 0;
    for (int i = 0; i < count; ++i) {
        FT_UInt g = f.Face().GlyphOfWide(text[i]);
        out.glyphs[size_t(i)] = g;
        int a = dx ? dx[i] : f.AdvanceOf(g) + extra;
        out.advances[size_t(i)] = a;
        out.width += a;
    }
}

// Must agree with LayBytes without dx, because DrawLines measures with this function and draws
// with that one. The extra is added after the last character too: three bytes of advance 7 with
// extra 2 make 27.
int WidthOfBytes(const FontRealization& f, const char* text, int count, int extra)
{
    int w = 0;
    for (int i = 0; i < count; ++i)
        w += f.AdvanceOfByte(BYTE(text[i])) + extra;
    return w;
}

// A quadrilateral in continuous device coordinates as a device path (device
// paths are pixel points; Cairo devices add the half pixel back).
DevPath Quad(const DevPoint (&p)[4])
{
    DevPath path;
    path.MoveTo(DevPoint{p[0].x - 0.5, p[0].y - 0.5});
    for (int i = 1; i < 4; ++i)
        path.LineTo(DevPoint{p[i].x - 0.5, p[i].y - 0.5});
    path.CloseFigure();
    return path;
}

uint64_t TextClipId()
{
    // Apart from the context's own clip numbers, so that the device re-clips.
    static uint64_t id = uint64_t(1) << 62;
    // Every call yields a fresh number, so two clipped outputs in a row carry different ids even
    // if their rectangles are equal.
    return ++id;
}

// Where a text lies on the device: the baseline start o, the unit vectors
// along the baseline (u) and upward (v), and sizes in device pixels.
struct Placement {
    double ox, oy;
    double ux, uy, vx, vy;
    double width, ascent, descent;
    bool upright;

    // Device y grows downward, so for upright text v is (0, -1). From an origin of (100, 200),
    // At(5, 3) is (105, 197).
    DevPoint At(double along, double up) const
    {
        return DevPoint{ox + ux * along + vx * up, oy + uy * along + vy * up};
    }
    // Band from `top` down to `bottom` (device pixels above the baseline) over the run.
    DevPath Band(double top, double bottom) const
    {
        // Upright bands get whole-pixel edges, each rounded from the same unrounded sums. With ox
        // 10, width 30.4, oy 50, top 12.3 and bottom -3.2 the box runs from x 10 to 40 and from y
        // 38 to 53.
        if (upright) {
            DevPath p;
            double l = std::round(ox), r = std::round(ox + width);
            double t = std::round(oy - top), b = std::round(oy - bottom);
            p.MoveTo(DevPoint{l, t});
            p.LineTo(DevPoint{r, t});
            p.LineTo(DevPoint{r, b});
            p.LineTo(DevPoint{l, b});
            p.CloseFigure();
            return p;
        }
        DevPoint q[4] = {At(0, top), At(width, top), At(width, bottom), At(0, bottom)};
        return Quad(q);
    }
};

// Finds the baseline start from the reference point: it sets up the two axes from the escapement,
// then moves the point along them by amounts that depend on the alignment and the size of the
// text. The width comes in logical units and is scaled to pixels here.
Placement Place(const FontRealization& f, POINT ref, int width, UINT align)
{
    Placement p;
    double a = f.Angle();
    p.upright = a == 0;
    // Unturned text takes exact 1 and 0, so no residue of a sine or cosine can tilt it or shift
    // its positions.
    double c = p.upright ? 1 : f.Cos(), s = p.upright ? 0 : f.Sin();
    // The minus signs turn counter-clockwise while device y points down. At 90 degrees c is 0 and
    // s is 1: the baseline direction is (0, -1), up the screen, and the letters' upward direction
    // is (-1, 0), to the left.
    p.ux = c;
    p.uy = -s;
    p.vx = -s;
    p.vy = -c;
    const TEXTMETRIC& tm = f.TextMetric();
    p.width = width * f.PxPerLogX();
    p.ascent = tm.tmAscent * f.PxPerLogY();
    p.descent = tm.tmDescent * f.PxPerLogY();
    double along = 0, up = 0;
    // TA_CENTER (6) contains the bit of TA_RIGHT (2), so the field is masked out whole and
    // compared for equality; testing the TA_RIGHT bit alone would also accept centred text. The
    // vertical field below works the same way with TA_BASELINE (24) and TA_BOTTOM (8).
    UINT h = align & TA_CENTER;
    if (h == TA_CENTER)
        along = -p.width / 2;
    else if (h == TA_RIGHT)
        along = -p.width;
    UINT v = align & TA_BASELINE;
    // With top alignment the baseline lies one ascent below the point: y 100 and ascent 16 put it
    // at 116. With bottom alignment and descent 4 it lies at 96. TA_BASELINE leaves the point
    // where it is.
    if (v == TA_TOP)
        up = -p.ascent;
    else if (v == TA_BOTTOM)
        up = p.descent;
    p.ox = ref.x + p.ux * along + p.vx * up;
    p.oy = ref.y + p.uy * along + p.vy * up;
    // Only upright text snaps its baseline start to whole pixels. Turned text keeps the fraction,
    // as its glyphs step along both axes.
    if (p.upright) {
        p.ox = RoundHalfAway(p.ox);
        p.oy = RoundHalfAway(p.oy);
    }
    return p;
}

void FillBand(HDC__* h, const Placement& pl, double top, double bottom, COLORREF color, const DrawState& ds)
{
    Paint paint;
    paint.kind = Paint::Solid;
    paint.color = color;
    // The state is copied so that the band keeps the caller's clip but is painted with R2_COPYPEN,
    // whatever raster operation the context has selected.
    DrawState plain = ds;
    plain.rop2 = R2_COPYPEN;
    h->device->Fill(pl.Band(top, bottom), WINDING, paint, plain);
}

// An empty run in the context's text colour.
void StartRun(const HDC__* h, FontRealization& f, GlyphRun& run)
{
    // Clearing keeps the vector's capacity for the next string. The run stores a plain pointer to
    // the font, so it has to be drawn before that realisation can be replaced.
    run.glyphs.clear();
    run.font = &f;
    run.color = h->st.textColor;
    run.antialias = f.Antialiased();
}

// The glyphs of a laid-out string placed on the device, added to the run.
void AppendGlyphs(const FontRealization& f, const Placement& pl, const Laid& laid, GlyphRun& run)
{
    double px = f.PxPerLogX();
    int cum = 0;
    for (size_t i = 0; i < laid.glyphs.size(); ++i) {
        // Each position is scaled from the logical total, not from the previous rounded position,
        // so rounding errors do not add up. With advances of 7 and 1.35 pixels per unit the glyphs
        // land at 0, 9, 19 and 28; adding a rounded 9 each time would end at 27.
        DevPoint at = pl.At(cum * px, 0);
        // Only x needs rounding here, since Place has already made the baseline y of upright text
        // whole.
        if (pl.upright)
            at.x = RoundHalfAway(at.x);
        run.glyphs.push_back(GlyphRun::Glyph{laid.glyphs[i], at.x, at.y});
        cum += laid.advances[i];
    }
}

// Draws laid-out glyphs at a logical point with the context's colours, modes
// and the given alignment.
BOOL Output(HDC__* h, int x, int y, UINT options, const RECT* rc, FontRealization& f, const Laid& laid,
            UINT align, bool updateCp, GlyphRun& run)
{
    if (!h || !h->device)
        return FALSE;
    DrawState ds = h->Draw();
    // Declared outside the block below because ds.clip points to it until the last fill of this
    // function.
    Region clipped;
    if ((options & ETO_CLIPPED) && rc) {
        RECT d = h->DevRect(rc->left, rc->top, rc->right, rc->bottom);
        Region box = Region::FromRect(d.left, d.top, d.right, d.bottom);
        // The text rectangle narrows the clip already in force and does not replace it; without
        // one it becomes the clip itself.
        clipped = ds.clip ? Region::Combine(*ds.clip, box, RGN_AND) : box;
        ds.clip = &clipped;
        ds.clipId = TextClipId();
    }
    // Painted before the glyphs and after the clip is set, so ETO_CLIPPED and ETO_OPAQUE work
    // together. Without a rectangle both options are ignored.
    if ((options & ETO_OPAQUE) && rc) {
        RECT d = h->DevRect(rc->left, rc->top, rc->right, rc->bottom);
        DevPath p;
        p.MoveTo(POINT{d.left, d.top});
        p.LineTo(POINT{d.right, d.top});
        p.LineTo(POINT{d.right, d.bottom});
        p.LineTo(POINT{d.left, d.bottom});
        p.CloseFigure();
        Paint paint;
        paint.kind = Paint::Solid;
        paint.color = h->st.bkColor;
        DrawState plain = ds;
        plain.rop2 = R2_COPYPEN;
        if (d.left < d.right && d.top < d.bottom)
            h->device->Fill(p, ALTERNATE, paint, plain);
    }
    // In current-position mode the x and y arguments are ignored.
    POINT ref = updateCp ? h->st.curPos : POINT{x, y};
    Placement pl = Place(f, h->Dev(ref), laid.width, align);
    // This band covers the text cell and depends on the background mode alone, so it can be
    // painted in addition to the ETO_OPAQUE rectangle. It has to precede the glyphs, or it would
    // cover them.
    if (h->st.bkMode == OPAQUE && !laid.glyphs.empty())
        FillBand(h, pl, pl.ascent, -pl.descent, h->st.bkColor, ds);

    StartRun(h, f, run);
    run.glyphs.reserve(laid.glyphs.size());
    AppendGlyphs(f, pl, laid, run);
    h->device->DrawGlyphs(run, ds);

    const FaceMetrics& fm = f.Face().Metrics();
    // Face metrics are in design units; this factor takes them to logical units and then to device
    // pixels.
    double toDev = f.DesignToLogY() * f.PxPerLogY();
    if (f.LogFont().lfUnderline && !laid.glyphs.empty()) {
        // Band measures heights above the baseline, so a line below it has a negative top, and
        // subtracting the size extends it downward. A thickness that scales to 0.6 pixels is
        // raised to 1.
        double top = fm.underlinePos * toDev, size = std::max(1.0, fm.underlineSize * toDev);
        FillBand(h, pl, top, top - size, h->st.textColor, ds);
    }
    if (f.LogFont().lfStrikeOut && !laid.glyphs.empty()) {
        double top = fm.strikeoutPos * toDev, size = std::max(1.0, fm.strikeoutSize * toDev);
        FillBand(h, pl, top, top - size, h->st.textColor, ds);
    }
    if (updateCp) {
        UINT horz = align & TA_CENTER;
        // Left-aligned text moves the position forward by its width, right-aligned text moves it
        // back by the same amount, and centred text leaves it alone.
        double along = horz == TA_CENTER ? 0 : horz == TA_RIGHT ? -pl.width : pl.width;
        POINT d = h->Dev(ref);
        // Measured from the reference point, not from the baseline start, so vertical alignment
        // does not shift the position. Upright left-aligned text of 30 pixels at device (100, 50)
        // ends at (130, 50), which is then turned back into logical units.
        POINT end{LONG(std::lround(d.x + pl.ux * along)), LONG(std::lround(d.y + pl.uy * along))};
        h->st.curPos = h->st.map.ToLogical(end);
    }
    return TRUE;
}

BOOL OutBytes(HDC__* h, int x, int y, UINT options, const RECT* rc, const char* text, int count, const INT* dx)
{
    // A count of 0 is valid even with null text and still goes on to Output, where the opaque
    // rectangle may have to be painted.
    if (!h || count < 0 || (count > 0 && !text))
        return FALSE;
    Scratch& scratch = ThreadScratch();
    FontRealization* f = RealizeInPlace(h, scratch);
    if (!f)
        return FALSE;
    Laid& laid = scratch.laid;
    // Layout goes into the thread's buffer, which is free to use here because Output reads it to
    // the end without laying out another string.
    LayBytes(*f, text, count, dx, h->st.charExtra, laid);
    UINT align = h->st.textAlign;
    return Output(h, x, y, options, rc, *f, laid, align, (align & TA_UPDATECP) != 0, scratch.run);
}

BOOL OutWide(HDC__* h, int x, int y, UINT options, const RECT* rc, const WCHAR* text, int count, const INT* dx)
{
    if (!h || count < 0 || (count > 0 && !text))
        return FALSE;
    Scratch& scratch = ThreadScratch();
    FontRealization* f = RealizeInPlace(h, scratch);
    if (!f)
        return FALSE;
    Laid& laid = scratch.laid;
    LayWide(*f, text, count, dx, h->st.charExtra, laid);
    UINT align = h->st.textAlign;
    return Output(h, x, y, options, rc, *f, laid, align, (align & TA_UPDATECP) != 0, scratch.run);
}

// Strings that need nothing but their glyphs go out as one run. Antialiased
// glyphs do not: where two overlap, one run blends them once, not twice.
bool RunOnly(const HDC__* h, const FontRealization& f, const POLYTEXTW* texts, int count)
{
    const LOGFONT& lf = f.LogFont();
    // An opaque background, an underline or a strikeout needs fills between the glyphs of
    // different strings, and TA_UPDATECP lets each string start where the one before ended. A
    // single run can express neither.
    if (f.Antialiased() || h->st.bkMode != TRANSPARENT || lf.lfUnderline || lf.lfStrikeOut || (h->st.textAlign & TA_UPDATECP))
        return false;
    // Flags and dx need the full path for their string. A length above 0x7FFFFFFF does not fit the
    // int count of the layout and is left to the path that clamps it.
    for (int i = 0; i < count; ++i)
        if (texts[i].uiFlags != 0 || texts[i].pdx || texts[i].n > 0x7FFFFFFF)
            return false;
    return true;
}

BOOL PolyOutWide(HDC__* h, const POLYTEXTW* texts, int count)
{
    if (!h || !h->device || count < 0 || (count > 0 && !texts))
        return FALSE;
    // All strings are checked before any is drawn, so one bad entry leaves the device untouched.
    for (int i = 0; i < count; ++i)
        if (texts[i].n > 0 && !texts[i].lpstr)
            return FALSE;
    Scratch& scratch = ThreadScratch();
    FontRealization* f = RealizeInPlace(h, scratch);
    if (!f)
        return FALSE;
    if (!RunOnly(h, *f, texts, count)) {
        BOOL ok = TRUE;
        for (int i = 0; i < count; ++i) {
            const POLYTEXTW& t = texts[i];
            const int n = int(std::min<UINT>(t.n, 0x7FFFFFFF));
            // The rectangle is passed for every string; Output looks at it only when the flags ask
            // for it. A failing string does not stop those after it but makes the whole call
            // return FALSE.
            if (!OutWide(h, t.x, t.y, t.uiFlags, &t.rcl, t.lpstr, n, t.pdx))
                ok = FALSE;
        }
        return ok;
    }
    GlyphRun& run = scratch.run;
    Laid& laid = scratch.laid;
    StartRun(h, *f, run);
    size_t glyphs = 0;
    // Summed first so that the run grows once. The laid buffer is refilled for each string, while
    // the run collects the glyphs of all of them until the one DrawGlyphs call.
    for (int i = 0; i < count; ++i)
        glyphs += texts[i].n;
    run.glyphs.reserve(glyphs);
    const UINT align = h->st.textAlign;
    for (int i = 0; i < count; ++i) {
        LayWide(*f, texts[i].lpstr, int(texts[i].n), nullptr, h->st.charExtra, laid);
        AppendGlyphs(*f, Place(*f, h->Dev(POINT{texts[i].x, texts[i].y}), laid.width, align), laid, run);
    }
    h->device->DrawGlyphs(run, h->Draw());
    return TRUE;
}

CSize ExtentOfBytes(const HDC__* h, const char* text, int count)
{
    std::shared_ptr<FontRealization> f = Realize(h);
    if (!f || count < 0 || (count > 0 && !text))
        return CSize();
    // The height is the font's tmHeight whatever the text, so an empty string measures 0 by
    // tmHeight.
    return CSize(WidthOfBytes(*f, text, count, h->st.charExtra), f->TextMetric().tmHeight);
}

FT_UInt GlyphOfCode(const FontRealization& f, UINT ch)
{
    // Codes below 0x100 are taken as bytes and looked up as TextOut would; larger ones are taken
    // as UTF-16 units, so 0x41 goes by byte and 0x416 by wide character.
    return ch < 0x100 ? f.Face().GlyphOfByte(BYTE(ch)) : f.Face().GlyphOfWide(char16_t(ch));
}

BOOL CharWidths(const HDC__* h, UINT first, UINT last, LPINT widths)
{
    std::shared_ptr<FontRealization> f = Realize(h);
    // The order is tested before the unsigned subtraction, which would otherwise wrap. At most
    // 65536 codes are served, and the caller's array must hold last - first + 1 entries.
    if (!f || !widths || last < first || last - first > 0xFFFF)
        return FALSE;
    for (UINT c = first; c <= last; ++c)
        widths[c - first] = c < 0x100 ? f->AdvanceOfByte(BYTE(c)) : f->AdvanceOf(GlyphOfCode(*f, c));
    return TRUE;
}

// Black box of a glyph in logical units (y up), from the exact outline box.
bool LogicalBox(const FontRealization& f, FT_UInt glyph, double& l, double& b, double& r, double& t)
{
    // This matrix only scales design units to logical ones. The escapement stays out, so ABC
    // widths are those of unturned text.
    const double identity[4] = {f.DesignToLogX(), 0, 0, f.DesignToLogY()};
    return f.Face().Box(glyph, identity, l, b, r, t);
}

// The flag must match T: true for ABCFLOAT, false for ABC. Both branches are compiled for both
// types, which is why the element is reached through reinterpret_cast.
template <class T>
BOOL AbcWidths(const HDC__* h, UINT first, UINT last, T* abc, bool exact)
{
    std::shared_ptr<FontRealization> f = Realize(h);
    if (!f || !abc || last < first || last - first > 0xFFFF)
        return FALSE;
    for (UINT c = first; c <= last; ++c) {
        FT_UInt g = GlyphOfCode(*f, c);
        double l = 0, b = 0, r = 0, t = 0;
        bool ink = LogicalBox(*f, g, l, b, r, t);
        if (exact) {
            double adv = f->Face().Advance(g) * f->DesignToLogX();
            ABCFLOAT& o = reinterpret_cast<ABCFLOAT&>(abc[c - first]);
            o.abcfA = ink ? FLOAT(l) : 0;
            o.abcfB = ink ? FLOAT(r - l) : 0;
            // C is what remains of the advance, so A, B and C add up to it. A glyph without a box
            // has A and B of 0 and its whole advance in C.
            o.abcfC = FLOAT(adv - o.abcfA - o.abcfB);
        } else {
            int adv = f->AdvanceOf(g);
            ABC& o = reinterpret_cast<ABC&>(abc[c - first]);
            o.abcA = ink ? int(std::lround(l)) : 0;
            // B is the distance between the rounded edges, not the rounded distance. A box from
            // 1.4 to 9.6 with advance 12 gives A 1, B 9 and C 2, though its own width of 8.2 would
            // round to 8.
            o.abcB = ink ? UINT(std::max<long>(0, std::lround(r) - std::lround(l))) : 0;
            o.abcC = adv - o.abcA - int(o.abcB);
        }
    }
    return TRUE;
}

// The fraction counts upward from the whole part also for negative numbers: value -1 with fract
// 32768 is -0.5.
double FixedValue(const FIXED& f) { return f.value + f.fract / 65536.0; }

DWORD GlyphOutline(const HDC__* h, UINT ch, UINT format, GLYPHMETRICS* gm, DWORD, LPVOID, const MAT2* mat)
{
    std::shared_ptr<FontRealization> f = Realize(h);
    // Only metrics are served, with or without GGO_GLYPH_INDEX; other formats return GDI_ERROR.
    // The buffer and its size are therefore not used.
    if (!f || !gm || !mat || (format & ~UINT(GGO_GLYPH_INDEX)) != GGO_METRICS)
        return GDI_ERROR;
    FT_UInt g = (format & GGO_GLYPH_INDEX) ? FT_UInt(ch) : GlyphOfCode(*f, ch);
    // Design units -> logical (y up), then the caller's matrix, then the escapement.
    double t11 = FixedValue(mat->eM11), t12 = FixedValue(mat->eM12);
    double t21 = FixedValue(mat->eM21), t22 = FixedValue(mat->eM22);
    double c = f->Cos(), s = f->Sin();
    double sx = f->DesignToLogX(), sy = f->DesignToLogY();
    // x' = t11 x + t21 y, y' = t12 x + t22 y, then turned by the escapement.
    double a = t11 * sx, b = t21 * sy, d = t12 * sx, e = t22 * sy;
    // The rotation multiplied by the scaled caller matrix, row by row. With an identity matrix and
    // 90 degrees it becomes {0, -sy, sx, 0}: a step along the text turns into a step upward.
    double m[4] = {c * a - s * d, c * b - s * e, s * a + c * d, s * b + c * e};
    double l = 0, bt = 0, r = 0, t = 0;
    const double eps = 1e-6;
    if (f->Face().Box(g, m, l, bt, r, t)) {
        // The small tolerance keeps floating-point noise from adding a pixel: an edge of
        // 5.0000000001 would otherwise be rounded up to 6. Edges go outward to whole units, and
        // the box is at least 1 by 1.
        LONG left = LONG(std::floor(l + eps)), bottom = LONG(std::floor(bt + eps));
        LONG right = LONG(std::ceil(r - eps)), top = LONG(std::ceil(t - eps));
        gm->gmBlackBoxX = UINT(std::max<LONG>(1, right - left));
        gm->gmBlackBoxY = UINT(std::max<LONG>(1, top - bottom));
        gm->gmptGlyphOrigin = POINT{left, top};
    } else {
        gm->gmBlackBoxX = gm->gmBlackBoxY = 1;
        gm->gmptGlyphOrigin = POINT{0, 0};
    }
    double adv = f->Face().Advance(g);
    // The advance is a vector along the design x axis, so only the first column of the matrix
    // applies. An advance of 12 units turned by 90 degrees gives increments 0 and 12, with y up.
    gm->gmCellIncX = SHORT(std::lround(m[0] * adv));
    gm->gmCellIncY = SHORT(std::lround(m[2] * adv));
    return 1;
}

int FaceName(const HDC__* h, int count, LPTSTR face)
{
    std::shared_ptr<FontRealization> f = Realize(h);
    if (!f)
        return 0;
    const std::string& name = f->FaceName();
    int len = int(std::min<size_t>(name.size(), LF_FACESIZE - 1));
    // Without a buffer the result counts the terminator; with one it is the number of characters
    // copied without it. For the name "Sans" that is 5 without a buffer, and 2 with a count of 3,
    // which stores "Sa".
    if (!face || count <= 0)
        return len + 1;
    int n = std::min(len, count - 1);
    std::memcpy(face, name.data(), size_t(n));
    face[n] = 0;
    return n;
}

// DrawText: lines from the formatter, each drawn from its top left.
int DrawLines(HDC__* h, const char* text, int count, LPRECT rc, UINT format)
{
    if (!h || !rc)
        return 0;
    if (count < 0)
        count = text ? int(std::strlen(text)) : 0;
    if (count > 0 && !text)
        return 0;
    std::shared_ptr<FontRealization> f = Realize(h);
    if (!f)
        return 0;
    const TEXTMETRIC& tm = f->TextMetric();
    int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    int extra = h->st.charExtra;
    FontRealization& font = *f;
    // The formatter measures with the function that matches LayBytes, so drawn lines have the
    // widths it worked with. Tab stops are eight average characters apart, and at least 8 units
    // for a font that reports no average width.
    TextFormatter formatter([&](const char* s, int n) { return WidthOfBytes(font, s, n, extra); },
                            8 * std::max<LONG>(1, tm.tmAveCharWidth));
    int width = std::abs(rc->right - rc->left);
    std::vector<TextLine> lines = formatter.Format(text, count, format, width);
    // Empty text has no lines at all, so its height is 0 whatever the formatter returns for it.
    if (count == 0)
        lines.clear();
    int widest = 0;
    for (const TextLine& l : lines)
        widest = std::max(widest, l.width);
    int height = int(lines.size()) * lineHeight;
    // +1 when logical y grows downward on the device.
    const Mapping& map = h->st.map;
    // Only the sign of the product matters; 64 bits keep it from overflowing.
    int down = (int64_t(map.vpExt.cy) * map.winExt.cy) >= 0 ? 1 : -1;
    if (format & DT_CALCRECT) {
        rc->right = rc->left + widest;
        // Where logical y grows upward the bottom ends up below the top in value. Nothing is drawn
        // in this mode.
        rc->bottom = rc->top + height * down;
        return height;
    }
    int y = rc->top;
    if (format & DT_SINGLELINE) {
        // The box height is made positive for either y direction. With text height 20, top 0 and
        // bottom 100, DT_BOTTOM starts at 80 and DT_VCENTER at 40; with top 100, bottom 0 and y
        // growing upward, DT_BOTTOM starts at 20.
        int box = (rc->bottom - rc->top) * down;
        if (format & DT_BOTTOM)
            y = rc->top + (box - height) * down;
        else if (format & DT_VCENTER)
            y = rc->top + (box - height) / 2 * down;
    }
    int first = y;
    UINT options = (format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
    RECT clip = *rc;
    Laid laid;
    GlyphRun& glyphs = ThreadScratch().run;
    for (const TextLine& l : lines) {
        int x = rc->left;
        if (format & DT_CENTER)
            x = rc->left + (width - l.width) / 2;
        else if (format & DT_RIGHT)
            x = rc->right - l.width;
        for (const TextFormatter::Run& run : formatter.Runs(l.text, format)) {
            LayBytes(font, l.text.data() + run.start, int(run.length), nullptr, extra, laid);
            // Alignment is given explicitly and the current position is left alone, because the
            // formatter has already placed the run from its top left, whatever the context's text
            // alignment says.
            Output(h, x + run.x, y, options, &clip, font, laid, TA_LEFT | TA_TOP, false, glyphs);
        }
        if (l.underline >= 0) {
            // The prefixed character gets the font's underline of its own.
            int ux = formatter.Width(l.text.substr(0, size_t(l.underline)), format);
            // Measured without the character extra, so the line ends with the character and does
            // not run into the spacing after it.
            int uw = WidthOfBytes(font, l.text.data() + l.underline, 1, 0);
            Placement pl = Place(font, h->Dev(POINT{x + ux, y}), uw, TA_LEFT | TA_TOP);
            const FaceMetrics& fm = font.Face().Metrics();
            double toDev = font.DesignToLogY() * font.PxPerLogY();
            double top = fm.underlinePos * toDev, size = std::max(1.0, fm.underlineSize * toDev);
            FillBand(h, pl, top, top - size, h->st.textColor, h->Draw());
        }
        y += lineHeight * down;
    }
    // For these two formats the result runs from the top of the rectangle to the bottom of the
    // text: a line of height 20 centred in 100 returns 60, not 20.
    if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)))
        return (first - rc->top) * down + height;
    return height;
}

}  // namespace

// ---- CDC -------------------------------------------------------------------

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count) { return OutBytes(m_hDC, x, y, 0, nullptr, text, count, nullptr); }

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rc, LPCTSTR text, UINT count, LPINT dx)
{
    // The clamp keeps a large unsigned count from turning into a negative int, which OutBytes
    // would refuse.
    return OutBytes(m_hDC, x, y, options, rc, text, int(std::min<UINT>(count, 0x7FFFFFFF)), dx);
}

int CDC::DrawText(LPCTSTR text, int count, LPRECT rc, UINT format) { return DrawLines(m_hDC, text, count, rc, format); }

CSize CDC::GetTextExtent(LPCTSTR text, int count) const { return ExtentOfBytes(Attr(this), text, count); }

// Measures on the output context m_hDC, where GetTextExtent uses the one Attr gives.
CSize CDC::GetOutputTextExtent(LPCTSTR text, int count) const { return ExtentOfBytes(m_hDC, text, count); }

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const
{
    std::shared_ptr<FontRealization> f = Realize(Attr(this));
    if (!tm)
        return FALSE;
    // When no font can be realised the caller's structure is zeroed, so it holds no stale values;
    // the handle version below leaves it unchanged.
    if (!f) {
        std::memset(tm, 0, sizeof *tm);
        return FALSE;
    }
    *tm = f->TextMetric();
    return TRUE;
}

int CDC::GetTextFace(int count, LPTSTR face) const { return FaceName(Attr(this), count, face); }

BOOL CDC::GetCharWidth(UINT first, UINT last, LPINT widths) const { return CharWidths(Attr(this), first, last, widths); }

BOOL CDC::GetCharABCWidths(UINT first, UINT last, ABC* abc) const
{
    // The last argument selects the rounded integer form and has to agree with the ABC pointer.
    return AbcWidths(Attr(this), first, last, abc, false);
}

BOOL CDC::GetCharABCWidths(UINT first, UINT last, ABCFLOAT* abc) const
{
    return AbcWidths(Attr(this), first, last, abc, true);
}

DWORD CDC::GetGlyphOutline(UINT ch, UINT format, GLYPHMETRICS* gm, DWORD size, LPVOID buffer, const MAT2* mat) const
{
    return GlyphOutline(Attr(this), ch, format, gm, size, buffer, mat);
}

// ---- Handles ---------------------------------------------------------------

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count)
{
    return OutWide(dc, x, y, 0, nullptr, text, count, nullptr);
}

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rc, LPCWSTR text, UINT count, const INT* dx)
{
    return OutWide(dc, x, y, options, rc, text, int(std::min<UINT>(count, 0x7FFFFFFF)), dx);
}

BOOL PolyTextOutW(HDC dc, const POLYTEXTW* texts, int count) { return PolyOutWide(dc, texts, count); }

BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int count, LPSIZE size)
{
    if (!dc || !size || count < 0)
        return FALSE;
    *size = ExtentOfBytes(dc, text, count);
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size)
{
    std::shared_ptr<FontRealization> f = Realize(dc);
    if (!f || !size || count < 0 || (count > 0 && !text))
        return FALSE;
    // A local layout is enough here: only the width is read, and the thread's buffers stay as they
    // are.
    Laid laid;
    LayWide(*f, text, count, nullptr, dc->st.charExtra, laid);
    *size = SIZE{laid.width, f->TextMetric().tmHeight};
    return TRUE;
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* tm)
{
    std::shared_ptr<FontRealization> f = Realize(dc);
    if (!f || !tm)
        return FALSE;
    *tm = f->TextMetric();
    return TRUE;
}

BOOL GetCharWidth32(HDC dc, UINT first, UINT last, LPINT widths) { return CharWidths(dc, first, last, widths); }

DWORD GetGlyphOutline(HDC dc, UINT ch, UINT format, GLYPHMETRICS* gm, DWORD size, LPVOID buffer, const MAT2* mat)
{
    return GlyphOutline(dc, ch, format, gm, size, buffer, mat);
}
