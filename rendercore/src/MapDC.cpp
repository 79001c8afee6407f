/*
 * Draws formatted text on a device context it borrows through AttachDC. The plain-string overloads
 * build a CBasicText3 from the context's current font and pass it to the overload for formatted
 * text; CBasicText objects take a separate path that first places their extent in the rectangle.
 * Measuring and painting go through the function table from GetTextLayoutOps, whose entries are
 * tested for null before each call.
 */
#include "rendercore/MapDC.h"

#include <cstring>

#include "IndexTextPlacement.h"
#include "Rounding.h"
#include "SegmentMath.h"
#include "rendercore/BasicText3.h"
#include "rendercore/TextLayoutOps.h"

using RenderCore::GetTextLayoutOps;

CMapDC::CMapDC() : m_strSymbolFace("Symbol"), m_strSpecialFace("Orvane") {}

CMapDC::~CMapDC()
{
    // The device context belongs to whoever lent it; the base must not delete it.
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
}

int CMapDC::Round(double x) { return RenderCore::RoundHalfTowardZero(x); }

// Copies the handles without taking ownership; a null dc leaves the earlier attachment in place.
int CMapDC::AttachDC(CDC* dc)
{
    if (!dc)
        return 0;
    m_hDC = dc->m_hDC;
    m_hAttribDC = dc->m_hAttribDC;
    m_bPrinting = dc->m_bPrinting;
    // The handle as a 32-bit number; a handle whose low bits are all 0 still
    // answers non-zero, so that callers can test the result.
    const int value = int(uint32_t(reinterpret_cast<uintptr_t>(m_hDC)));
    return m_hDC && value == 0 ? 1 : value;
}

UINT CMapDC::SetTextAlign(UINT align) { return CDC::SetTextAlign(align); }

int CMapDC::DrawText(CString text, RECT* rc, UINT format)
{
    return DrawText(text.GetString(), text.GetLength(), rc, format);
}

// 1 means logical y grows upwards; -1 means downwards, as in MM_TEXT, where the points come back
// with y 0 and 100.
int CMapDC::FindYDirection() const
{
    POINT pts[2] = {{0, 0}, {100, 100}};
    DPtoLP(pts, 2);
    return pts[0].y >= pts[1].y ? 1 : -1;
}

int CMapDC::DrawText(LPCTSTR text, int count, LPRECT rc, UINT format)
{
    LOGFONT lf;
    HGDIOBJ font = m_hDC ? ::GetCurrentObject(m_hDC, OBJ_FONT) : nullptr;
    if (!font || ::GetObject(font, sizeof lf, &lf) != int(sizeof lf))
        return 0;
    // At most count characters, never past the end of the string.
    int n = 0;
    if (text && count > 0)
        n = int(strnlen(text, size_t(count)));
    // lfFaceName may fill all LF_FACESIZE characters without a terminator, hence the bounded
    // length.
    const CString face(lf.lfFaceName, int(strnlen(lf.lfFaceName, LF_FACESIZE)));
    CBasicText3 formatted(CString(text, n).GetString(), face);
    // The sign only tells character height from cell height, so the magnitude is used; 64 bits
    // allow INT32_MIN to be negated.
    const int64_t height = lf.lfHeight < 0 ? -int64_t(lf.lfHeight) : int64_t(lf.lfHeight);
    if (const auto setSize = GetTextLayoutOps().setSize)
        setSize(formatted, *this, height > INT32_MAX ? INT32_MAX : int(height));
    // The escapement is in tenths of a degree; the formatted text takes degrees.
    return DrawText(&formatted, rc, format, FindYDirection(), int(lf.lfEscapement / 10));
}

int CMapDC::DrawText(CBasicText3* text, RECT* rc, UINT format, int /*dir*/, int angle)
{
    if (!text || !rc)
        return 0;
    const RenderCore::TextLayoutOps& ops = GetTextLayoutOps();
    if (format & DT_CALCRECT) {
        // Measuring works on a copy, so the caller's left, right and top stay as they are and only
        // bottom changes.
        RECT measured = *rc;
        if (ops.getExtent)
            ops.getExtent(*text, *this, &measured, 0);
        else
            measured = RECT{0, 0, 0, 0};
        const int height = measured.bottom - measured.top;
        rc->bottom = rc->top + height;
        return height;
    }
    if (ops.paintText)
        ops.paintText(*text, *this, rc, format, angle, 0);
    // This is the height of the rectangle, not of the painted text: top 200 and bottom 50 return
    // 150.
    const int64_t h = int64_t(rc->top) - rc->bottom;
    return RenderCore::ClampToLong(h < 0 ? -h : h);
}

int CMapDC::DrawText(CBasicText* text, RECT* rc, UINT format, int dir, int angle)
{
    if (!text || !rc)
        return 0;
    const RenderCore::TextLayoutOps& ops = GetTextLayoutOps();
    RECT e{0, 0, 0, 0};
    if (ops.indexExtent)
        ops.indexExtent(*text, *this, &e);
    // This test comes before DT_CALCRECT, so a rectangle of all zeros returns 0 unmeasured.
    if ((rc->top == 0 && rc->bottom == 0) || (rc->left == 0 && rc->right == 0))
        return 0;
    if (format & DT_CALCRECT)
        return RenderCore::CalcIndexTextRect(*rc, e, dir);
    RECT t = RenderCore::PlaceIndexText(*rc, e, format, dir);
    if (ops.indexDraw)
        ops.indexDraw(*text, *this, &t, dir, angle);
    const int64_t h = int64_t(t.top) - t.bottom;
    return RenderCore::ClampToLong(h < 0 ? -h : h);
}
