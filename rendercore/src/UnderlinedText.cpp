#include "rendercore/UnderlinedText.h"

#include <algorithm>

#include "IndexText2Archive.h"
#include "IndexText2Geometry.h"
#include "rendercore/MapDC.h"

IMPLEMENT_SERIAL(CUnderlinedText, CBasicText2, 1)

using RenderCore::ClampToLong;
using RenderCore::Offset;
using RenderCore::Sum;
using RenderCore::Width;

CPen* CUnderlinedText::m_pPointPen = nullptr;

CUnderlinedText::CUnderlinedText() : CUnderlinedText(nullptr, single) {}

CUnderlinedText::CUnderlinedText(CBasicText2* child, l_type kind)
    : CBasicText2(nullptr, CString(), false, false), m_nType(kind), m_pChild(child)
{
}

CUnderlinedText::~CUnderlinedText()
{
    delete m_pChild;
}

void CUnderlinedText::MakePointPen()
{
    delete m_pPointPen;
    m_pPointPen = new CPen(PS_DOT, 0, RGB(0, 0, 0));
}

int CUnderlinedText::Draw(CMapDC* dc, int x, int y, int nested) { return CBasicText2::Draw(dc, x, y, nested); }
void CUnderlinedText::GetExtent(CMapDC* dc, RECT* rect, bool nested) { CBasicText2::GetExtent(dc, rect, nested); }
void CUnderlinedText::_Position(CMapDC* dc, int x, int y) { CBasicText2::_Position(dc, x, y); }
void CUnderlinedText::_SetSize(CMapDC* dc, int size) { CBasicText2::_SetSize(dc, size); }
void CUnderlinedText::SetAngle(CAngleContext2* context) { CBasicText2::SetAngle(context); }

void CUnderlinedText::SizeOwn(CMapDC* dc, int size)
{
    CBasicText2::SizeOwn(dc, size);
    if (m_pChild)
        m_pChild->_SetSize(dc, size);
}

POINT CUnderlinedText::PlaceOwn(CMapDC* dc, int x, int y)
{
    RECT r{0, 0, 0, 0};
    if (m_pChild) {
        m_pChild->_Position(dc, x, y);
        m_pChild->GetExtent(dc, &r, true);
    }
    // The node itself stands after the tree, so what follows comes after it.
    return CBasicText2::PlaceOwn(dc, Sum(x, Width(r)), ClampToLong(int64_t(y) - r.top));
}

bool CUnderlinedText::OwnExtent(CMapDC* dc, RECT* rect)
{
    RECT tree{0, 0, 0, 0};
    if (m_pChild)
        m_pChild->GetExtent(dc, &tree, true);
    RECT own;
    if (!PlainOwnExtent(dc, &own))
        return false;
    // The node's own part lies after the tree, as the layout puts it.
    Offset(own, Width(tree), 0);
    UnionRect(rect, &tree, &own);
    return true;
}

void CUnderlinedText::DrawNode(CMapDC* dc, int x0, int y0)
{
    DrawOwn(dc, x0, y0);
    if (m_pChild) {
        m_pChild->Draw(dc, x0, y0, 1);
        DrawLines(dc, x0, y0);
    }
}

void CUnderlinedText::DrawLines(CMapDC* dc, int x0, int y0)
{
    if (m_nSize == 0 || m_nType < single || m_nType > dotted)
        return;
    RECT r;
    m_pChild->GetExtent(dc, &r, true);
    const LONG x = Sum(x0, m_pChild->m_x);
    const int64_t base = int64_t(y0) + m_pChild->m_y + (int64_t(r.bottom) - r.top);
    // Double and triple lines stand a tenth of the size apart (at least a
    // pixel or two), each further one lower on the device.
    const int pixel = std::max(1, std::abs(dc->GetPixelSize()));
    const int64_t gap = std::max<int64_t>(2 * pixel, m_nSize / 10) * -m_nFactor;
    const int count = m_nType == twin ? 2 : m_nType == triple ? 3 : 1;
    CPen* old = nullptr;
    if (m_nType == dotted) {
        if (!m_pPointPen)
            MakePointPen();
        old = dc->SelectObject(m_pPointPen);
    }
    for (int i = 0; i < count; ++i) {
        const LONG y = ClampToLong(base + i * gap);
        dc->MoveTo(TurnPoint(x, y));
        dc->LineTo(TurnPoint(Sum(x, Width(r)), y));
    }
    if (old)
        dc->SelectObject(old);
}

void CUnderlinedText::TurnOwn(CAngleContext2* context)
{
    CBasicText2::TurnOwn(context);
    if (m_pChild)
        m_pChild->SetAngle(context);
}

void CUnderlinedText::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CBasicText2::Serialize(ar);
        ar.WriteObject(m_pChild);
        ar << int(m_nType);
        return;
    }
    RenderCore::IndexText2LoadDepth depth(ar);
    delete m_pChild;
    m_pChild = nullptr;
    CBasicText2::Serialize(ar);
    m_pChild = RenderCore::ReadIndexText2Child(ar);
    int kind = 0;
    ar >> kind;
    m_nType = kind;
}
