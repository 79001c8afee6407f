// Text, markers and points of the PostScript context.
#include <cmath>
#include <cstring>
#include <memory>

#include "PSDash.h"
#include "rendercore/PSDC.h"
#include "gdi/Text.h"
#include "rendercore/PSFont.h"

namespace {

bool ReadCurrentFont(HDC dc, LOGFONT& lf)
{
    HGDIOBJ font = dc ? ::GetCurrentObject(dc, OBJ_FONT) : nullptr;
    return font && ::GetObject(font, sizeof lf, &lf) == int(sizeof lf);
}

int TextLength(const char* text, int count)
{
    if (!text || count <= 0)
        return 0;
    return int(strnlen(text, size_t(count)));
}

} // namespace

CString CPSDC::PrepareString(const char* text, int count) const
{
    const std::string s = RenderCore::EscapePSString(text, count);
    return CString(s.c_str(), int(s.size()));
}

BOOL CPSDC::TextOut(int x, int y, LPCTSTR text, int count)
{
    if (!m_pCurrentFont || m_pCurrentFont->m_nKind == PSFONT_NONE)
        return 0;
    const int h = m_pCurrentFont->m_lf.lfHeight;
    CSize size(h, h);
    LPtoDP(&size);
    DPtoLP(&size);
    if (size.cx == 0)
        return 0;
    const double r = double(h) / double(size.cx);
    SetState(0x30001);
    // Texts in a row share the state: a colour changed between them is
    // written here.
    SetRGBColor(GetTextColor());
    TEXTMETRIC tm{};
    GetTextMetrics(&tm);
    int extra = GetTextCharacterExtra();
    if (extra == int(0x80000000u))
        extra = 0;
    const int n = TextLength(text, count);
    const double e = LPtoPS(extra);
    if (e != 0)
        Write("%5.3lf SET_ISP\n", e);
    const int cx = n ? GetTextExtent(text, n).cx : 0;
    int dx = 0, dy = 0;
    switch (m_nTextAlign & 6) {
    case TA_RIGHT: dx = -int(cx * r); break;
    case TA_CENTER: dx = int(cx * -0.5 * r); break;
    default: break;
    }
    switch (m_nTextAlign & 0x38) {
    case TA_TOP: dy = -int(r * tm.tmAscent); break;
    case TA_BOTTOM: dy = int(r * tm.tmDescent); break;
    case TA_BASELINE: break;
    case 32: dy = int((tm.tmAscent - tm.tmInternalLeading) * -0.5 * r); break;
    default: break;
    }
    const CString s = PrepareString(text, n);
    const int a = m_pCurrentFont->m_lf.lfEscapement;
    if (a != 0) {
        const double theta = a * 3.141592 / 1800, c = std::cos(theta), sn = std::sin(theta);
        const int ox = Round(dx * c - dy * sn), oy = Round(dy * c + dx * sn);
        const CPSPoint p = LPtoPS(POINT{x + ox, y + oy});
        Write("(%s) %d %-10.5lf %-10.5lf AT_\n", s.GetString(), a / 10, p.x, p.y);
    } else {
        const CPSPoint p = LPtoPS(POINT{x + dx, y + dy});
        Write("%10.5lf %10.5lf MT_ (%s) SH_\n", p.x, p.y, s.GetString());
    }
    if (e != 0)
        Write("%5.3lf SET_ISP\n", 0.0);
    return 1;
}

void CPSDC::GetTextSize(const CString& s, SIZE* size)
{
    if (!size)
        return;
    *size = SIZE{0, 0};
    LOGFONT lf{};
    if (!ReadCurrentFont(m_hAttribDC, lf) || lf.lfHeight == 0)
        return;
    CSize hs(lf.lfHeight, lf.lfHeight);
    LPtoDP(&hs);
    DPtoLP(&hs);
    const double r = double(hs.cx) / double(lf.lfHeight);
    if (!m_hDC)
        return;
    ::GetTextExtentPoint32(m_hDC, s.GetString(), s.GetLength(), size);
    if (std::fabs(r) > 0.1) {
        size->cx = LONG(size->cx / r);
        size->cy = LONG(size->cy / r);
    }
}

void CPSDC::MarkerOut(int x, int y, BYTE ch, int /*angle*/, int /*dir*/)
{
    LOGFONT lf{};
    if (!ReadCurrentFont(m_hAttribDC, lf))
        return;
    SetRGBColor(GetTextColor());
    CPSPoint p = LPtoPS(POINT{x, y});
    const CString face = PrepareString(lf.lfFaceName, LF_FACESIZE);
    const int height = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    const double size = LPtoPS(height);
    // MK_ stands the em square on a baseline half the size below the point
    // and starts the glyph half its ink width left of it. The character cell
    // is centred instead, as the screen centres marker glyphs: vertically the
    // cell (ascent above the baseline, descent below), horizontally the
    // advance, so the side bearings count. The point moves along the font's
    // turned axes by what that differs; for a glyph without side bearings in
    // a font whose cell is the em square standing on the baseline, nothing.
    TEXTMETRIC tm{};
    ABC abc{};
    if (GetTextMetrics(&tm)) {
        const double up = size / 2 - LPtoPS(int(tm.tmAscent - tm.tmDescent)) / 2;
        const double left = GetCharABCWidths(ch, ch, &abc) ? LPtoPS(abc.abcA + abc.abcC) / 2 : 0.0;
        const double theta = lf.lfEscapement * 0.1 * 3.14159265358979 / 180;
        const double c = std::cos(theta), sn = std::sin(theta);
        p.x += -left * c - up * sn;
        p.y += -left * sn + up * c;
    }
    Write("%10.5lf %10.5lf (%s) (\\%o) %10.5lf %10.5lf MK_\n", p.x, p.y, face.GetString(), unsigned(ch), size,
          lf.lfEscapement * 0.1);
}

void CPSDC::WriteDisc(POINT pt, int size, COLORREF colour)
{
    // Four quarter circles, each a cubic with control points at k times the
    // radius from its ends.
    const double k = 0.5522847498;
    const CPSPoint c = LPtoPS(pt);
    const double radius = std::fabs(LPtoPS(size)) / 2;
    if (radius <= 0)
        return;
    SetState(0);
    SetRGBColor(colour);
    Write("NP_\n");
    Write("%8.3lf %8.3lf MT_\n", c.x + radius, c.y);
    const double q = k * radius;
    const double arcs[4][6] = {{c.x + radius, c.y + q, c.x + q, c.y + radius, c.x, c.y + radius},
                               {c.x - q, c.y + radius, c.x - radius, c.y + q, c.x - radius, c.y},
                               {c.x - radius, c.y - q, c.x - q, c.y - radius, c.x, c.y - radius},
                               {c.x + q, c.y - radius, c.x + radius, c.y - q, c.x + radius, c.y}};
    for (const auto& a : arcs)
        Write("%8.5lf %8.5lf %8.5lf %8.5lf %8.5lf %8.5lf curveto \n", a[0], a[1], a[2], a[3], a[4], a[5]);
    Write("fill \n");
}

void CPSDC::DrawPoint(POINT pt, int size, COLORREF colour)
{
    if (size == 0)
        size = GetPixelSize();
    const COLORREF oldColour = SetTextColor(colour);
    CFont font;
    font.CreateFont(-size, 0, 0, 0, 500, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Orvapoint");
    CFont* previous = SelectObject(&font);
    if (previous) {
        MarkerOut(pt.x, pt.y, 233, 0, 1);
        SelectObject(previous);
    } else {
        // Without the point font the glyph would come from whatever font was
        // selected before; the point is drawn as a disc of its size instead.
        WriteDisc(pt, size, colour);
    }
    SetTextColor(oldColour);
}

int CPSDC::PathText(const POINT* pts, int count, CString text)
{
    LOGFONT lf{};
    if (!pts || count < 2 || text.IsEmpty() || !ReadCurrentFont(m_hAttribDC, lf))
        return 0;
    const int length = text.GetLength();
    const char* chars = text.GetString();
    auto widthOf = [&](int i) { return double(GetTextExtent(chars + i, 1).cx); };
    CFont* original = nullptr;
    std::unique_ptr<CFont> made;
    double w = widthOf(0), along = w, total = 0, offset = 0;
    int i = 0;
    for (int k = 1; k < count && i < length; ++k) {
        const double dx = double(pts[k].x) - pts[k - 1].x, dy = double(pts[k].y) - pts[k - 1].y;
        const double d = std::sqrt(dx * dx + dy * dy);
        total += d;
        if (d < 1e-10)
            continue;
        double px = pts[k - 1].x + dx * offset / d, py = pts[k - 1].y + dy * offset / d;
        if (total > along) {
            const int alpha = Round(std::atan2(dy, dx) * 572.9582790879778);
            while (total > along) {
                if (alpha != lf.lfEscapement) {
                    lf.lfEscapement = alpha;
                    auto font = std::make_unique<CFont>();
                    font->CreateFontIndirect(&lf);
                    CFont* old = SelectObject(font.get());
                    if (!original)
                        original = old;
                    made = std::move(font);
                }
                TextOut(Round(px), Round(py), chars + i, 1);
                if (++i >= length)
                    break;
                px += dx * w / d;
                py += dy * w / d;
                w = widthOf(i);
                along += w;
            }
        }
        offset = along - total;
    }
    if (made && original)
        SelectObject(original);
    return 1;
}
