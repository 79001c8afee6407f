// Text output and metrics: the seam for the font engine (FreeType and
// fontconfig). The state these calls use lives in the context: the selected
// font (st.font), text colour, background colour and mode, text alignment,
// character extra and the current position. Until the engine is in, output
// draws nothing and metrics report failure.
#include <cstring>

#include "DcImpl.h"

using namespace gdi;

BOOL CDC::TextOut(int, int, LPCTSTR text, int count) { return m_hDC && (text || count == 0) ? TRUE : FALSE; }

BOOL CDC::ExtTextOut(int, int, UINT options, LPCRECT rc, LPCTSTR, UINT, LPINT)
{
    if (!m_hDC)
        return FALSE;
    // An opaque rectangle is part of the call even without glyphs.
    if ((options & ETO_OPAQUE) && rc) {
        COLORREF bk = GetBkColor();
        FillSolidRect(rc, bk);
    }
    return TRUE;
}

int CDC::DrawText(LPCTSTR, int, LPRECT rc, UINT) { return m_hDC && rc ? 0 : 0; }

CSize CDC::GetTextExtent(LPCTSTR, int) const { return CSize(); }

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const
{
    if (tm)
        std::memset(tm, 0, sizeof *tm);
    return FALSE;
}

int CDC::GetTextFace(int count, LPTSTR face) const
{
    HDC__* h = Attr(this);
    const FontObj* f = h ? AsFont(h->st.font.get()) : nullptr;
    if (!f)
        return 0;
    int len = int(std::strlen(f->lf.lfFaceName));
    if (!face || count <= 0)
        return len + 1;
    int n = std::min(len, count - 1);
    std::memcpy(face, f->lf.lfFaceName, size_t(n));
    face[n] = 0;
    return n;
}

BOOL CDC::GetCharWidth(UINT, UINT, LPINT) const { return FALSE; }
BOOL CDC::GetCharABCWidths(UINT, UINT, ABC*) const { return FALSE; }
