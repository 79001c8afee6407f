/*
 * Turns a LOGFONT and a mapping scale into a font ready for measuring and drawing. Find returns a
 * cached realization or runs Init, which matches a file, opens its face, derives the em sizes in
 * logical units and device pixels, and then fills the byte advances and TEXTMETRIC from them.
 * Measuring works in rounded logical units, while ScaledFont builds Cairo fonts on demand from the
 * device sizes. Realizations are shared, so those dropped from the cache live on with their
 * holders.
 */
#include "FontRealization.h"

#include <cairo-ft.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "framework/Codepage.h"
#include "gdi/FontResources.h"
#include "gdi/TextTypes.h"

namespace gdi {

namespace {

const double kPi = 3.14159265358979323846;
// Cell height of a font whose LOGFONT asks for no height, in device pixels.
const double kDefaultCellPx = 16;

inline LONG RoundL(double v) { return LONG(std::lround(v)); }

// Gives the size of the scale without its direction: 200 over -100 is 2. A zero extent counts as
// 1, which also keeps later divisions by the scale defined.
double Ratio(LONG vp, LONG win)
{
    if (vp == 0 || win == 0)
        return 1;
    return std::fabs(double(vp) / double(win));
}

struct RealizationCache {
    std::mutex lock;
    uint64_t generation = 0;
    std::unordered_map<std::string, std::shared_ptr<FontRealization>> entries;
};

std::string KeyOf(const LOGFONT& lf, const FontScale& s)
{
    LOGFONT k = lf;
    size_t n = strnlen(lf.lfFaceName, LF_FACESIZE);
    // The key is compared as raw bytes, so leftovers after the name's terminator would make equal
    // fonts look different. strnlen copes with a name that fills the whole array.
    std::memset(k.lfFaceName + n, 0, LF_FACESIZE - n);
    std::string key(reinterpret_cast<const char*>(&k), sizeof k);
    key.append(reinterpret_cast<const char*>(&s), sizeof s);
    return key;
}

}  // namespace

double FontScale::PxPerLogX() const { return Ratio(vpExt.cx, winExt.cx); }
double FontScale::PxPerLogY() const { return Ratio(vpExt.cy, winExt.cy); }

FontRealization::~FontRealization()
{
    for (std::atomic<cairo_scaled_font_t*>& slot : m_scaled)
        if (cairo_scaled_font_t* s = slot.load(std::memory_order_relaxed))
            cairo_scaled_font_destroy(s);
}

std::shared_ptr<FontRealization> FontRealization::Get(const LOGFONT& lf, const FontScale& scale)
{
    return Find(lf, scale, FontSetGeneration());
}

std::shared_ptr<FontRealization> FontRealization::Find(const LOGFONT& lf, const FontScale& scale, uint64_t gen)
{
    static RealizationCache cache;
    std::string key = KeyOf(lf, scale);
    {
        std::lock_guard<std::mutex> g(cache.lock);
        if (cache.generation != gen) {
            cache.entries.clear();
            cache.generation = gen;
        }
        auto it = cache.entries.find(key);
        if (it != cache.entries.end())
            return it->second;
    }
    std::shared_ptr<FontRealization> r(new FontRealization);
    if (!r->Init(lf, scale))
        return nullptr;
    r->m_generation = gen;
    std::lock_guard<std::mutex> g(cache.lock);
    // Init ran outside the lock, so the result is stored only if the cache still belongs to the
    // same generation. Two threads may build the same font; the later one replaces the entry and
    // both remain usable.
    if (cache.generation == gen) {
        if (cache.entries.size() >= 512)  // many sizes come and go while texts are laid out
            cache.entries.clear();
        cache.entries[key] = r;
    }
    return r;
}

bool FontRealization::Init(const LOGFONT& lf, const FontScale& scale)
{
    m_lf = lf;
    m_lf.lfFaceName[LF_FACESIZE - 1] = 0;
    m_scale = scale;
    bool italic = lf.lfItalic != 0;
    if (!FontMatcher::Match(m_lf.lfFaceName, lf.lfWeight, italic, m_match))
        return false;
    m_face = FontFace::Open(m_match.file, m_match.index);
    // If the matched file cannot be opened, the default family at regular weight is tried. m_match
    // is overwritten too, so the name and synthesis flags describe the face really used.
    if (!m_face && !(FontMatcher::MatchUtf8("", 400, false, m_match) &&
                     (m_face = FontFace::Open(m_match.file, m_match.index))))
        return false;
    const FaceMetrics& fm = m_face->Metrics();
    double upem = fm.unitsPerEm, cell = double(fm.ascent + fm.descent);
    m_pxPerLogX = scale.PxPerLogX();
    m_pxPerLogY = scale.PxPerLogY();

    // Height: negative is the em (character height), positive the cell.
    double emLogY;
    // With 1000 units per em and a cell of 1200, height -12 gives an em of 12, while height 15
    // gives 15 * 1000 / 1200 = 12.5. For height 0, dividing by the scale here cancels the
    // multiplication below, so the cell is 16 pixels in any mapping.
    if (lf.lfHeight < 0)
        emLogY = -double(lf.lfHeight);
    else if (lf.lfHeight > 0)
        emLogY = double(lf.lfHeight) * upem / cell;
    else
        emLogY = kDefaultCellPx / m_pxPerLogY * upem / cell;
    m_emDevY = emLogY * m_pxPerLogY;
    // Width: the average character width when given, else square device pixels.
    double emLogX;
    // Width 6 with an average of 500 in a 1000-unit em gives an em 12 wide. Without a width, the
    // logical size is worked back from the device size, so unequal axis scales do not stretch the
    // glyphs.
    if (lf.lfWidth != 0) {
        emLogX = std::fabs(double(lf.lfWidth)) * upem / double(fm.avgWidth > 0 ? fm.avgWidth : upem / 2);
        m_emDevX = emLogX * m_pxPerLogX;
    } else {
        m_emDevX = m_emDevY;
        emLogX = m_emDevX / m_pxPerLogX;
    }
    m_designToLogX = emLogX / upem;
    m_designToLogY = emLogY / upem;
    // Escapement counts tenths of a degree: 900 is a quarter turn, and 4500 wraps to the same.
    m_angle = double(lf.lfEscapement % 3600) / 10.0 * kPi / 180.0;
    m_cos = std::cos(m_angle);
    m_sin = std::sin(m_angle);
    m_antialias = lf.lfQuality != NONANTIALIASED_QUALITY;
    // Needs m_designToLogX, set above. Each advance is rounded by itself: 556 units at 0.012 is
    // 6.672, stored as 7.
    for (int b = 0; b < 256; ++b)
        m_byteAdvance[b] = AdvanceOf(m_face->GlyphOfByte(BYTE(b)));

    std::string asked = m_lf.lfFaceName;
    m_faceName = m_match.requested && !asked.empty() ? asked : cp1251::FromUtf8(m_match.family);
    FillTextMetric();
    return true;
}

int FontRealization::AdvanceOf(FT_UInt glyph) const
{
    return RoundL(m_face->Advance(glyph) * m_designToLogX);
}

void FontRealization::FillTextMetric()
{
    const FaceMetrics& fm = m_face->Metrics();
    TEXTMETRIC& tm = m_tm;
    tm = TEXTMETRIC{};
    double sy = m_designToLogY, sx = m_designToLogX;
    tm.tmAscent = RoundL(fm.ascent * sy);
    tm.tmDescent = RoundL(fm.descent * sy);
    // Adding the rounded parts keeps the height equal to ascent plus descent. At 0.012 per unit,
    // 900 and 300 become 11 and 4, so the height is 15; an em of 1000 is 12, leaving 3 for
    // internal leading.
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - RoundL(fm.unitsPerEm * sy));
    tm.tmExternalLeading = RoundL(fm.lineGap * sy);
    tm.tmAveCharWidth = RoundL(fm.avgWidth * sx);
    tm.tmMaxCharWidth = RoundL(fm.maxAdvance * sx);
    // An emboldened face reports at least FW_BOLD: a request for 600 yields 700, one for 900 stays
    // 900.
    tm.tmWeight = m_match.synthBold ? std::max<LONG>(m_lf.lfWeight, FW_BOLD) : fm.weight;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = m_face->FirstByte();
    tm.tmLastChar = m_face->LastByte();
    tm.tmDefaultChar = m_face->GetCoding() == FontFace::Unicode ? BYTE('?') : tm.tmFirstChar;
    tm.tmBreakChar = tm.tmFirstChar <= 0x20 ? BYTE(0x20) : tm.tmFirstChar;
    tm.tmItalic = (fm.italic || m_match.synthItalic) ? 255 : 0;
    tm.tmUnderlined = m_lf.lfUnderline ? 255 : 0;
    tm.tmStruckOut = m_lf.lfStrikeOut ? 255 : 0;
    // The low bit set means a variable-pitch font, as in GDI.
    tm.tmPitchAndFamily = BYTE(fm.family | TMPF_VECTOR | TMPF_TRUETYPE | (fm.fixedPitch ? 0 : TMPF_FIXED_PITCH));
    if (m_face->GetCoding() != FontFace::Unicode)
        tm.tmCharSet = SYMBOL_CHARSET;
    else if (m_lf.lfCharSet == DEFAULT_CHARSET || m_lf.lfCharSet == SYMBOL_CHARSET)
        tm.tmCharSet = RUSSIAN_CHARSET;  // the system's own code page is 1251
    else
        tm.tmCharSet = m_lf.lfCharSet;
}

cairo_scaled_font_t* FontRealization::ScaledFont(bool antialias)
{
    std::atomic<cairo_scaled_font_t*>& slot = m_scaled[antialias ? 1 : 0];
    // The acquire load pairs with the release store below, so a made font is returned without
    // locking. The second check, under the lock, stops two threads from both creating it.
    if (cairo_scaled_font_t* made = slot.load(std::memory_order_acquire))
        return made;
    std::lock_guard<std::mutex> g(m_scaledLock);
    if (cairo_scaled_font_t* made = slot.load(std::memory_order_relaxed))
        return made;
    cairo_font_face_t* face = m_face->CairoFace(m_match.synthBold, m_match.synthItalic);
    if (!face)
        return nullptr;
    cairo_matrix_t fontMatrix, scale, rot, ctm;
    cairo_matrix_init_scale(&scale, m_emDevX, m_emDevY);
    // Device y grows downward: counter-clockwise on the device is a negative turn.
    cairo_matrix_init_rotate(&rot, -m_angle);
    // Cairo applies the first matrix first, so glyphs are scaled along their own axes and then
    // turned; the other order would skew fonts with unequal sizes.
    cairo_matrix_multiply(&fontMatrix, &scale, &rot);
    cairo_matrix_init_identity(&ctm);
    cairo_font_options_t* opt = cairo_font_options_create();
    cairo_font_options_set_antialias(opt, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(opt, antialias ? CAIRO_HINT_STYLE_NONE : CAIRO_HINT_STYLE_DEFAULT);
    cairo_scaled_font_t* s = cairo_scaled_font_create(face, &fontMatrix, &ctm, opt);
    cairo_font_options_destroy(opt);
    // Cairo reports failure through an error object, not null, so the status has to be checked.
    // The slot stays empty and a later call tries again.
    if (cairo_scaled_font_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_scaled_font_destroy(s);
        return nullptr;
    }
    slot.store(s, std::memory_order_release);
    return s;
}

}  // namespace gdi
