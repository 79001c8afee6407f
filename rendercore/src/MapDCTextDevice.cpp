/*
 * Measures and draws text through m_pDC and, unlike the plain CDC device, also answers for
 * fractional widths and glyph boxes. Fonts form a stack: PushFont selects a new one and keeps the
 * displaced handle, and PopFont reverses the latest push. The destructor pops what remains, so
 * m_pDC has to be alive until then.
 */
#include "MapDCTextDevice.h"

#include <cmath>

CMapDCTextDevice::~CMapDCTextDevice()
{
    while (!m_fonts.empty())
        PopFont();
}

int CMapDCTextDevice::YDown()
{
    POINT pts[2] = {{0, 0}, {100, 100}};
    m_pDC->LPtoDP(pts, 2);
    return pts[1].y > pts[0].y ? 1 : -1;
}

int CMapDCTextDevice::GetMapMode()
{
    return m_pDC->GetMapMode();
}

void CMapDCTextDevice::PushFont(const LOGFONT& lf)
{
    Selected s;
    // The CFont lives on the heap, so the pointer given to SelectObject stays valid while the
    // vector grows.
    s.font = std::make_unique<CFont>();
    s.font->CreateFontIndirect(&lf);
    CFont* previous = m_pDC->SelectObject(s.font.get());
    s.previous = previous ? previous->m_hObject : nullptr;
    m_fonts.push_back(std::move(s));
}

void CMapDCTextDevice::PopFont()
{
    if (m_fonts.empty())
        return;
    Selected& s = m_fonts.back();
    if (s.previous)
        m_pDC->SelectObject(CFont::FromHandle(s.previous));
    m_fonts.pop_back();
}

CSize CMapDCTextDevice::GetTextExtent(const CString& s)
{
    return m_pDC->GetTextExtent(s);
}

bool CMapDCTextDevice::GetTextMetrics(TEXTMETRIC& tm)
{
    return m_pDC->GetTextMetrics(&tm) != FALSE;
}

bool CMapDCTextDevice::GetCharOverhangs(BYTE ch, bool floating, int& a, int& c)
{
    if (floating) {
        ABCFLOAT abc{};
        if (!m_pDC->GetCharABCWidths(ch, ch, &abc))
            return false;
        // Rounding instead of a plain cast turns -0.6 into -1, not 0.
        a = int(std::lround(abc.abcfA));
        c = int(std::lround(abc.abcfC));
        return true;
    }
    ABC abc{};
    if (!m_pDC->GetCharABCWidths(ch, ch, &abc))
        return false;
    a = abc.abcA;
    c = abc.abcC;
    return true;
}

bool CMapDCTextDevice::GetGlyphBox(BYTE ch, int& blackBoxHeight, int& top)
{
    // Each FIXED holds the fraction first and then the whole part, so this matrix has 1.0 on its
    // diagonal and leaves the glyph unscaled.
    const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS gm{};
    // GGO_METRICS fills gm alone, so no buffer is passed.
    if (m_pDC->GetGlyphOutline(ch, GGO_METRICS, &gm, 0, nullptr, &identity) == GDI_ERROR)
        return false;
    blackBoxHeight = int(gm.gmBlackBoxY);
    // Measured up from the baseline: a top of 9 with a box height of 12 leaves 3 below it.
    top = int(gm.gmptGlyphOrigin.y);
    return true;
}

void CMapDCTextDevice::TextOut(int x, int y, const CString& s)
{
    m_pDC->TextOut(x, y, s.GetString(), s.GetLength());
}

void CMapDCTextDevice::DrawLine(POINT from, POINT to, int penStyle)
{
    CPen pen(penStyle, 0, RGB(0, 0, 0));
    CPen* previous = m_pDC->SelectObject(&pen);
    m_pDC->MoveTo(from);
    m_pDC->LineTo(to);
    if (previous)
        m_pDC->SelectObject(previous);
}

int CMapDCTextDevice::SetBkMode(int mode)
{
    return m_pDC->SetBkMode(mode);
}
