/*
 * Forwards text measuring and drawing to a CDC it does not own, and keeps a stack of the fonts
 * selected into it. Each PushFont records the handle it displaced and PopFont puts that handle
 * back. The destructor unwinds whatever is left, so the CDC must outlive this object.
 */
#include "DCTextDevice.h"

CDCTextDevice::~CDCTextDevice()
{
    while (!m_fonts.empty())
        PopFont();
}

int CDCTextDevice::YDown()
{
    POINT pts[2] = {{0, 0}, {100, 100}};
    m_pDC->LPtoDP(pts, 2);
    // MM_TEXT maps the second point below the first and gives 1; a mode with y upwards, such as
    // MM_LOMETRIC, gives -1.
    return pts[1].y > pts[0].y ? 1 : -1;
}

int CDCTextDevice::GetMapMode()
{
    return m_pDC->GetMapMode();
}

void CDCTextDevice::PushFont(const LOGFONT& lf)
{
    Selected s;
    s.font = std::make_unique<CFont>();
    s.font->CreateFontIndirect(&lf);
    CFont* previous = m_pDC->SelectObject(s.font.get());
    s.previous = previous ? previous->m_hObject : nullptr;
    m_fonts.push_back(std::move(s));
}

void CDCTextDevice::PopFont()
{
    if (m_fonts.empty())
        return;
    Selected& s = m_fonts.back();
    // The old font goes back first, because pop_back destroys the CFont and GDI does not delete a
    // font that is still selected.
    if (s.previous)
        m_pDC->SelectObject(CFont::FromHandle(s.previous));
    m_fonts.pop_back();
}

CSize CDCTextDevice::GetTextExtent(const CString& s)
{
    return m_pDC->GetTextExtent(s);
}

bool CDCTextDevice::GetTextMetrics(TEXTMETRIC& tm)
{
    return m_pDC->GetTextMetrics(&tm) != FALSE;
}

bool CDCTextDevice::GetCharOverhangs(BYTE ch, bool, int& a, int& c)
{
    ABC abc{};
    if (!m_pDC->GetCharABCWidths(ch, ch, &abc))
        return false;
    a = abc.abcA;
    c = abc.abcC;
    return true;
}

bool CDCTextDevice::GetGlyphBox(BYTE, int&, int&)
{
    return false;
}

void CDCTextDevice::TextOut(int x, int y, const CString& s)
{
    m_pDC->TextOut(x, y, s.GetString(), s.GetLength());
}

void CDCTextDevice::DrawLine(POINT from, POINT to, int penStyle)
{
    // Width 0 keeps the line one device pixel wide under any mapping.
    CPen pen(penStyle, 0, RGB(0, 0, 0));
    CPen* previous = m_pDC->SelectObject(&pen);
    m_pDC->MoveTo(from);
    m_pDC->LineTo(to);
    if (previous)
        m_pDC->SelectObject(previous);
}

int CDCTextDevice::SetBkMode(int mode)
{
    return m_pDC->SetBkMode(mode);
}
