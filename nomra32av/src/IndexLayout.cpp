#include "IndexLayout.h"

#include <locale.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "AvBasicText.h"
#include "FaceStyles.h"
#include "framework/MessageBox.h"
#include "gdi/DC.h"
#include "gdi/Font.h"
#include "gdi/Text.h"
#include "gdi/TextTypes.h"

namespace nomra32av {

namespace {

const char kUnbalancedBraces[] = "Нарушена парность скобок {}";
const char kCharacterSeparator = char(0xA0);

// A box in a y-up frame; an empty box takes no part in a union.
struct Box {
    bool empty = true;
    int left = 0, lower = 0, right = 0, upper = 0;

    int Width() const { return empty ? 0 : right - left; }
    void Unite(const Box& b)
    {
        if (b.empty)
            return;
        if (empty) {
            *this = b;
            return;
        }
        left = std::min(left, b.left);
        lower = std::min(lower, b.lower);
        right = std::max(right, b.right);
        upper = std::max(upper, b.upper);
    }
};

// A memory device context compatible with the screen, in 0.01 mm.
class MeasuringDC {
public:
    MeasuringDC()
    {
        m_dc.CreateCompatibleDC(nullptr);
        m_dc.SetMapMode(MM_HIMETRIC);
    }
    HDC Handle() const { return m_dc.GetSafeHdc(); }

    int TextWidth(const char* text, int count) const
    {
        SIZE size{0, 0};
        if (count > 0)
            ::GetTextExtentPoint32(Handle(), text, count, &size);
        return size.cx;
    }
    // The tallest black box among the characters, each measured by its byte.
    int TallestGlyph(const CString& text) const
    {
        static const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
        int tallest = 0;
        for (int i = 0; i < text.GetLength(); ++i) {
            GLYPHMETRICS gm{};
            if (::GetGlyphOutline(Handle(), BYTE(text[i]), GGO_METRICS, &gm, 0, nullptr, &identity) != GDI_ERROR)
                tallest = std::max(tallest, std::abs(int(gm.gmBlackBoxY)));
        }
        return tallest;
    }

private:
    CDC m_dc;
};

// Selects a font for the life of the object.
class SelectedFont {
public:
    SelectedFont(HDC dc, HFONT font) : m_dc(dc), m_previous(::SelectObject(dc, font)) {}
    ~SelectedFont() { ::SelectObject(m_dc, m_previous); }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

bool HasText(const CAvBasicText& piece)
{
    return piece.m_hFont && !piece.m_strText.IsEmpty();
}

// Font heights stay within 1000 points, whatever the settings or the child
// scale ask, and coordinates within half the int range: an extreme size or a
// very long text then saturates instead of overflowing.
constexpr float kMaxFontHeight = 100000 * 2540.0f / 7200.0f;
constexpr double kMaxCoordinate = INT_MAX / 2;

int Saturated(double v)
{
    return int(std::clamp(v, -kMaxCoordinate, kMaxCoordinate));
}

int SuperscriptY(const CAvBasicText& piece, int y, const CAvBasicText& sup)
{
    return Saturated(double(y) + piece.m_nAscent - double(sup.m_fSize) * 0.5);
}

int SubscriptY(int y, const CAvBasicText& sub)
{
    return Saturated(double(y) - sub.m_nAscent * 0.5);
}

class IndexLayout {
public:
    explicit IndexLayout(const IndexLayoutOptions& options) : m_options(options) {}

    // Fonts of a chain of size s; scripts get s times the child scale.
    void MakeFonts(CAvBasicText* chain, float s)
    {
        s = std::clamp(s, -kMaxFontHeight, kMaxFontHeight);
        for (CAvBasicText* p = chain; p; p = p->m_pNext) {
            p->m_fSize = s;
            LOGFONT lf{};
            lf.lfHeight = LONG(s);
            lf.lfWeight = p->m_bBold ? 700 : 400;
            lf.lfItalic = p->m_bItalic;
            lf.lfCharSet = DEFAULT_CHARSET;
            SetFaceName(lf, p->m_strFace);
            p->SetFont(::CreateFontIndirect(&lf));
            {
                SelectedFont selected(m_dc.Handle(), p->m_hFont);
                TEXTMETRIC tm{};
                ::GetTextMetrics(m_dc.Handle(), &tm);
                p->m_nAscent = tm.tmAscent;
                p->m_nDescent = tm.tmDescent;
            }
            const float child = s * m_options.childScale;
            MakeFonts(p->m_pSuperscript, child);
            MakeFonts(p->m_pSubscript, child);
        }
    }

    // The box of a chain whose first piece lies at (x, y).
    Box ChainBox(const CAvBasicText* chain, int x, int y) const
    {
        Box all;
        for (const CAvBasicText* p = chain; p; p = p->m_pNext) {
            Box box;
            if (HasText(*p)) {
                SelectedFont selected(m_dc.Handle(), p->m_hFont);
                const int w = m_dc.TextWidth(p->m_strText, p->m_strText.GetLength());
                const int h = m_dc.TallestGlyph(p->m_strText);
                box = Box{false, x, y, Saturated(double(x) + std::trunc(w * 1.1)), Saturated(double(y) + h)};
            }
            const int width = box.Width();
            if (p->m_pSuperscript)
                box.Unite(ChainBox(p->m_pSuperscript, Saturated(double(x) + width), SuperscriptY(*p, y, *p->m_pSuperscript)));
            if (p->m_pSubscript)
                box.Unite(ChainBox(p->m_pSubscript, Saturated(double(x) + width), SubscriptY(y, *p->m_pSubscript)));
            all.Unite(box);
            x = Saturated(double(x) + box.Width());
        }
        return all;
    }

    // Writes the records of a chain from (x, y); returns the chain's width.
    int WriteChain(const CAvBasicText* chain, int x, int y, CString& out) const
    {
        const int start = x;
        for (const CAvBasicText* p = chain; p; p = p->m_pNext) {
            const int w = HasText(*p) ? WriteRecord(*p, x, y, out) : 0;
            const int b = p->m_pSuperscript
                              ? WriteChain(p->m_pSuperscript, Saturated(double(x) + w), SuperscriptY(*p, y, *p->m_pSuperscript), out)
                              : 0;
            const int c = p->m_pSubscript ? WriteChain(p->m_pSubscript, Saturated(double(x) + w), SubscriptY(y, *p->m_pSubscript), out)
                                          : 0;
            x = Saturated(double(x) + w + std::max(b, c));
        }
        return x - start;
    }

private:
    // "x|y|face|style|size|text|"; returns the width of the piece's text.
    int WriteRecord(const CAvBasicText& p, int x, int y, CString& out) const
    {
        SelectedFont selected(m_dc.Handle(), p.m_hFont);
        CString head;
        head.Format("%d|%d|", x, y);
        out += head + p.m_strFace + "|" + p.StyleName() + "|" + FixedTwo(double(p.m_fSize) * 72.0 / 2540.0) + "|";
        const int count = p.m_strText.GetLength();
        int w = 0;
        if (!m_options.perCharacter) {
            w = m_dc.TextWidth(p.m_strText, count);
            out += p.m_strText;
        } else {
            for (int i = 0; i < count; ++i) {
                const char c = p.m_strText[i];
                const int cw = m_dc.TextWidth(&c, 1);
                CString pair;
                pair.Format("%d", cw);
                if (i > 0)
                    out += kCharacterSeparator;
                out += pair + kCharacterSeparator + c;
                w = Saturated(double(w) + cw);
            }
        }
        out += "|";
        return w;
    }

    const IndexLayoutOptions& m_options;
    MeasuringDC m_dc;
};

bool BracesBalance(const char* text)
{
    int open = 0, close = 0;
    for (const char* p = text; *p; ++p) {
        open += *p == '{';
        close += *p == '}';
    }
    return open == close;
}

void ApplyRootStyle(CAvBasicText& root, const IndexLayoutOptions& options)
{
    const CString style = options.rootStyle;
    const char* face = options.faces.normal;
    if (style == StyleNameOf(face, false, true))
        root.m_bItalic = 1;
    if (style == StyleNameOf(face, true, false))
        root.m_bBold = 1;
    if (style == StyleNameOf(face, true, true))
        root.m_bBold = root.m_bItalic = 1;
}

// "face,style,size": at most three parts, a run of commas being one separator.
struct FontSpec {
    CString face, style;
    int size = 0;
};

FontSpec SplitFontSpec(const char* spec)
{
    CString parts[3];
    int n = 0;
    for (const char* p = spec ? spec : ""; *p && n < 3;) {
        if (*p == ',') {
            ++p;
            continue;
        }
        const char* end = std::strchr(p, ',');
        const size_t len = end ? size_t(end - p) : std::strlen(p);
        parts[n++] = CString(p, int(len));
        p += len;
    }
    FontSpec f;
    f.face = parts[0];
    f.style = parts[1];
    f.size = int(std::strtol(parts[2], nullptr, 10));
    return f;
}

// The font of a spec: the face's font whose style name is the style part,
// else the face at the default weight; height from the size by factor.
HFONT FontOfSpec(const FontSpec& spec, double factor)
{
    const LONG height = LONG(spec.size * factor);
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    SetFaceName(lf, spec.face);
    for (const ENUMLOGFONTEX& f : FontsOfFace(spec.face))
        if (spec.style == f.elfStyle) {
            lf = f.elfLogFont;
            break;
        }
    lf.lfHeight = height;
    lf.lfWidth = 0;
    return ::CreateFontIndirect(&lf);
}

} // namespace

CString FixedTwo(double value)
{
    char buf[64];
    locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    locale_t previous = c ? uselocale(c) : locale_t(0);
    std::snprintf(buf, sizeof buf, "%6.2f", value);
    if (c) {
        uselocale(previous);
        freelocale(c);
    }
    return CString(buf);
}

IndexLayoutResult LayOutIndex(const char* markup, const IndexLayoutOptions& options)
{
    IndexLayoutResult result;
    const char* text = markup ? markup : "";
    if (!BracesBalance(text)) {
        AfxMessageBox(kUnbalancedBraces, MB_OK);
        return result;
    }
    std::unique_ptr<CAvBasicText> root(ParseAvIndex(text, options.faces));
    if (options.rootStyle)
        ApplyRootStyle(*root, options);
    IndexLayout layout(options);
    layout.MakeFonts(root.get(), float(double(options.size) * 2540.0 / 7200.0));
    const Box box = layout.ChainBox(root.get(), 0, 0);
    // The box is kept in order by its union; an empty layout has no extent.
    result.width = box.empty ? 0 : box.right - box.left;
    result.height = box.empty ? 0 : box.upper - box.lower;
    layout.WriteChain(root.get(), 0, box.empty ? 0 : -box.lower, result.text);
    return result;
}

namespace {

// Measures the text in the font that the font text names, made with the height factor.
template <class Measure>
int MeasureInSpecFont(const char* fontSpec, double factor, Measure measure)
{
    MeasuringDC dc;
    HFONT font = FontOfSpec(SplitFontSpec(fontSpec), factor);
    int value = 0;
    {
        SelectedFont selected(dc.Handle(), font);
        value = measure(dc);
    }
    ::DeleteObject(font);
    return value;
}

} // namespace

int MeasureTextHeight(const char* text, const char* fontSpec)
{
    // Measured at ten times the size: 0.001 mm, given in 0.01 mm.
    return MeasureInSpecFont(fontSpec, 352.8, [&](const MeasuringDC& dc) { return dc.TallestGlyph(text ? text : ""); }) /
           10;
}

int MeasureTextWidth(const char* text, const char* fontSpec)
{
    return MeasureInSpecFont(fontSpec, 35.28, [&](const MeasuringDC& dc) {
        return dc.TextWidth(text ? text : "", text ? int(std::strlen(text)) : 0);
    });
}

} // namespace nomra32av
