// CMapDC: the drawing interface of the cartographic code. A framework device
// context to which template lines, hatches, sized points, single-glyph markers,
// text along polylines, fills and formatted text are added. The screen context
// draws on a device context, the PostScript context writes a file.
//
// The order of the virtual operations below is a binary interface shared with
// other libraries: new operations go after the last one, never between.
//
// A drawing context never owns the device context it draws on: the destructor
// clears both handles before the base is destroyed.
#pragma once

#include "framework/CString.h"
#include "gdi/DC.h"
#include "rendercore/RenderCoreApi.h"

class CBasicText;
class CBasicText3;

// DrawText format bit (unused by the plain text drawing): draw the string as
// formatted-text markup.
#define DT_FORMATTEDTEXT 0x01000000u

class RENDERCORE_API CMapDC : public CDC {
public:
    CMapDC();
    ~CMapDC() override;

    using CDC::Rectangle;
    using CDC::SelectObject;

    // Framework operations that every drawing context provides itself.
    CFont* SelectObject(CFont* font) override = 0;
    int SetMapMode(int mode) override = 0;
    // Draws the string as formatted-text markup in the selected font's face and
    // height; 0 when no font can be read.
    int DrawText(LPCTSTR text, int count, LPRECT rc, UINT format) override;

    // The drawing context's own operations, in their fixed order.
    virtual BOOL PolyBezier(const POINT* pts, int count) = 0;
    virtual BOOL PolyBezierTo(const POINT* pts, int count) = 0;
    virtual int PathText(const POINT* pts, int count, CString text) = 0;
    // Borrows dc's handles and printing flag; returns the output handle as an
    // integer, 0 (nothing changed) for a null dc.
    virtual int AttachDC(CDC* dc);
    virtual UINT SetTextAlign(UINT align);
    virtual CPoint MoveTo(int x, int y) = 0;
    virtual CPoint MoveTo(POINT pt) = 0;
    virtual BOOL LineTo(int x, int y) = 0;
    virtual BOOL LineTo(POINT pt) = 0;
    // rgb: 1 for a COLORREF, 0 for packed CMYK percentages.
    virtual void FillSolidRect(const RECT* rc, COLORREF colour, int rgb) = 0;
    virtual void FillRect(const RECT* rc, CBrush* brush) = 0;
    virtual BOOL Rectangle(const RECT* rc) = 0;
    // type 2 vertical, 3 horizontal, 4 and 5 the diagonals.
    virtual void Hatch(const RECT* rc, int type, int period, int width) = 0;
    // Template characters: '0' gap, '1' dash, '2' dot.
    virtual void DrawTemplateLine(POINT* pts, int count, const char* tmpl, int offset, LONG dash, LONG gap,
                                  LONG phase) = 0;
    // Even entries are dashes, odd ones gaps.
    virtual void DrawTemplateLine1(POINT* pts, int count, int* lengths, int lengthCount, int offset) = 0;
    virtual void DrawPoint(POINT pt, int size, COLORREF colour) = 0;
    // 1 for a raster context, 0 for PostScript.
    virtual int DeviceFlags() = 0;
    virtual void GetTextSize(const CString& s, SIZE* size) = 0;
    virtual CBrush* SelectObject(CBrush* brush) = 0;
    virtual CPen* SelectObject(CPen* pen) = 0;
    // Formatted text into a rectangle; angle in degrees; returns the height.
    virtual int DrawText(CBasicText3* text, RECT* rc, UINT format, int dir, int angle);
    // First-generation index text; dir +1 when y grows upward, angle in tenths.
    virtual int DrawText(CBasicText* text, RECT* rc, UINT format, int dir, int angle);
    // Logical size of one device pixel.
    virtual int GetPixelSize() = 0;
    // The character ch of the current font centred on (x, y).
    virtual void MarkerOut(int x, int y, BYTE ch, int angle, int dir) = 0;

    void AssignSymbolFont(const char* face) { m_strSymbolFace = face; }
    void AssignSpecialFont(const char* face) { m_strSpecialFace = face; }
    int DrawText(CString text, RECT* rc, UINT format);

    // Nearest integer; exact halves go toward zero.
    static int Round(double x);

    CString m_strSymbolFace;
    CString m_strSpecialFace;

protected:
    // +1 when logical y grows upward on the attribute context, else -1.
    int FindYDirection() const;
};
