/*
 * Turns drawing calls into lines of text, so that a test can compare the sequence of operations
 * instead of pixels. Each override passes its name and integers to one of the two Record
 * overloads, which append one line to the shared log in call order. The font, brush, pen and
 * mapping mode calls then go on to CDC, so selections and mapping still take effect. The other
 * overrides stop after recording and return fixed values, keeping no current position or text
 * size.
 */
#include "RecordingDC.h"

#include <sstream>

void CRecordingDC::Record(const std::string& name, std::initializer_list<long long> values)
{
    std::ostringstream s;
    s << name;
    for (long long v : values)
        s << ' ' << v;
    log.push_back(s.str());
}

// Writes the points as "x,y" pairs before the plain values, so two points give "PolyBezier 1,2
// 3,4". With null points the pairs are left out and the values are still written. The count itself
// is not logged.
void CRecordingDC::Record(const std::string& name, const POINT* pts, int count, std::initializer_list<long long> values)
{
    std::ostringstream s;
    s << name;
    for (int i = 0; pts && i < count; ++i)
        s << ' ' << pts[i].x << ',' << pts[i].y;
    for (long long v : values)
        s << ' ' << v;
    log.push_back(s.str());
}

// The three SelectObject overloads log different names, as the object itself is not written out.
// Naming CDC explicitly keeps the call from coming back to this override.
CFont* CRecordingDC::SelectObject(CFont* font)
{
    Record("SelectFont", {});
    return CDC::SelectObject(font);
}

int CRecordingDC::SetMapMode(int mode)
{
    Record("SetMapMode", {mode});
    return CDC::SetMapMode(mode);
}

// Only the position and the length are logged, so two texts of equal length look the same.
BOOL CRecordingDC::TextOut(int x, int y, LPCTSTR, int count)
{
    Record("TextOut", {x, y, count});
    return TRUE;
}

BOOL CRecordingDC::PolyBezier(const POINT* pts, int count)
{
    Record("PolyBezier", pts, count, {});
    return TRUE;
}

BOOL CRecordingDC::PolyBezierTo(const POINT* pts, int count)
{
    Record("PolyBezierTo", pts, count, {});
    return TRUE;
}

// Reports success even for an empty text or null points.
int CRecordingDC::PathText(const POINT* pts, int count, CString text)
{
    Record("PathText", pts, count, {text.GetLength()});
    return 1;
}

// Goes through the POINT overload, so both forms leave the same single line.
CPoint CRecordingDC::MoveTo(int x, int y) { return MoveTo(POINT{x, y}); }

// The result is a fixed (0, 0), not the previous position.
CPoint CRecordingDC::MoveTo(POINT pt)
{
    Record("MoveTo", {pt.x, pt.y});
    return CPoint(0, 0);
}

BOOL CRecordingDC::LineTo(int x, int y) { return LineTo(POINT{x, y}); }

BOOL CRecordingDC::LineTo(POINT pt)
{
    Record("LineTo", {pt.x, pt.y});
    return TRUE;
}

void CRecordingDC::FillSolidRect(const RECT* rc, COLORREF colour, int rgb)
{
    Record("FillSolidRect", {rc->left, rc->top, rc->right, rc->bottom, colour, rgb});
}

void CRecordingDC::FillRect(const RECT* rc, CBrush*) { Record("FillRect", {rc->left, rc->top, rc->right, rc->bottom}); }

BOOL CRecordingDC::Rectangle(const RECT* rc)
{
    Record("Rectangle", {rc->left, rc->top, rc->right, rc->bottom});
    return TRUE;
}

void CRecordingDC::Hatch(const RECT* rc, int type, int period, int width)
{
    Record("Hatch", {rc->left, rc->top, rc->right, rc->bottom, type, period, width});
}

void CRecordingDC::DrawTemplateLine(POINT* pts, int count, const char*, int offset, LONG dash, LONG gap, LONG phase)
{
    Record("DrawTemplateLine", pts, count, {offset, dash, gap, phase});
}

// Of the lengths only the first is logged, or 0 when there are none; the array is not read in that
// case.
void CRecordingDC::DrawTemplateLine1(POINT* pts, int count, int* lengths, int lengthCount, int offset)
{
    Record("DrawTemplateLine1", pts, count, {lengthCount, offset, lengthCount > 0 ? lengths[0] : 0});
}

void CRecordingDC::DrawPoint(POINT pt, int size, COLORREF colour) { Record("DrawPoint", {pt.x, pt.y, size, colour}); }

int CRecordingDC::DeviceFlags()
{
    Record("DeviceFlags", {});
    return 1;
}

// The size is set to zero, so code that lays out by text width sees no advance.
void CRecordingDC::GetTextSize(const CString& s, SIZE* size)
{
    Record("GetTextSize", {s.GetLength()});
    *size = SIZE{0, 0};
}

CBrush* CRecordingDC::SelectObject(CBrush* brush)
{
    Record("SelectBrush", {});
    return CDC::SelectObject(brush);
}

CPen* CRecordingDC::SelectObject(CPen* pen)
{
    Record("SelectPen", {});
    return CDC::SelectObject(pen);
}

// One unit per pixel is reported whatever mapping mode is set.
int CRecordingDC::GetPixelSize()
{
    Record("GetPixelSize", {});
    return 1;
}

// The character is logged as a number: 'A' appears as 65.
void CRecordingDC::MarkerOut(int x, int y, BYTE ch, int angle, int dir) { Record("MarkerOut", {x, y, ch, angle, dir}); }
