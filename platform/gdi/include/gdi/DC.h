// CDC: the framework's device context. m_hDC is the output context that the
// drawing calls use, m_hAttribDC the attribute context that answers questions
// (current objects, coordinate conversion, capabilities); setters change both.
//
// Coordinates are logical units; the mapping (mode, window and viewport origins
// and extents) is kept by the context and applied in integer arithmetic:
//   device = MulDiv(logical - windowOrg, viewportExt, windowExt) + viewportOrg
// (halves round away from zero, as MulDiv does). Geometry is drawn without
// antialiasing with the pixel rules of the Windows graphics interface.
#pragma once

#include "framework/CString.h"
#include "framework/Object.h"
#include "gdi/Bitmap.h"
#include "gdi/Brush.h"
#include "gdi/Font.h"
#include "gdi/Pen.h"
#include "gdi/Rgn.h"
#include "gdi/TextTypes.h"

namespace gdi {
class Device;
}

// Output kinds of CDC::CreatePrinterDC.
#define PRINTER_PDF 1
#define PRINTER_PS 2

class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)

public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    // Deletes the device context only when this object created it.
    ~CDC() override;

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;
    BOOL m_bPrinting = FALSE;

    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    static CDC* FromHandle(HDC h);
    static void DeleteTempMap();

    // Attach borrows the handle (both handles set); Detach gives it back. Neither owns.
    BOOL Attach(HDC h);
    HDC Detach();
    virtual void SetAttribDC(HDC h) { m_hAttribDC = h; }
    virtual void SetOutputDC(HDC h) { m_hDC = h; }
    virtual void ReleaseAttribDC() { m_hAttribDC = nullptr; }
    virtual void ReleaseOutputDC() { m_hDC = nullptr; }
    BOOL IsPrinting() const { return m_bPrinting; }

    // A memory context with a 1x1 monochrome bitmap selected, compatible with
    // dc (null: the display, 32 bits, 96 dpi).
    BOOL CreateCompatibleDC(CDC* dc);
    // A printer-like context writing PDF or PostScript pages of widthPx x heightPx
    // device units at dpi. Pages come from StartDoc/StartPage/EndPage/EndDoc.
    BOOL CreatePrinterDC(LPCTSTR outputPath, int kind, int widthPx, int heightPx, int dpi);
    BOOL DeleteDC();

    virtual int SaveDC();
    virtual BOOL RestoreDC(int saved);
    int GetDeviceCaps(int index) const;
    // Device resolution in dots per inch (memory contexts start at 96).
    void SetDeviceResolution(int dpiX, int dpiY);

    // Objects. Each SelectObject returns the previous object (a temporary wrapper
    // unless a permanent one exists), null on failure.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    virtual CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    int SelectObject(CRgn* rgn);
    CGdiObject* SelectObject(CGdiObject* obj);
    HGDIOBJ SelectObject(HGDIOBJ obj);
    virtual CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    // Colours and modes.
    COLORREF GetBkColor() const;
    virtual COLORREF SetBkColor(COLORREF c);
    int GetBkMode() const;
    int SetBkMode(int mode);
    COLORREF GetTextColor() const;
    virtual COLORREF SetTextColor(COLORREF c);
    int SetROP2(int rop);
    int SetPolyFillMode(int mode);
    int SetStretchBltMode(int mode);
    CPoint GetBrushOrg() const;
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT p) { return SetBrushOrg(p.x, p.y); }
    BOOL SetMiterLimit(float limit, float* old = nullptr);
    UINT GetTextAlign() const;
    UINT SetTextAlign(UINT align);
    int GetTextCharacterExtra() const;
    int SetTextCharacterExtra(int extra);

    // Mapping.
    int GetMapMode() const;
    virtual int SetMapMode(int mode);
    CPoint GetViewportOrg() const;
    virtual CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    virtual CPoint OffsetViewportOrg(int dx, int dy);
    CSize GetViewportExt() const;
    virtual CSize SetViewportExt(int cx, int cy);
    virtual CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    CPoint GetWindowOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint OffsetWindowOrg(int dx, int dy);
    CSize GetWindowExt() const;
    virtual CSize SetWindowExt(int cx, int cy);
    virtual CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);

    // Conversions through the attribute context. Sizes use the extents'
    // magnitudes, so they keep their signs.
    void DPtoLP(LPPOINT pts, int count = 1) const;
    void DPtoLP(LPRECT rc) const;
    void DPtoLP(LPSIZE size) const;
    void LPtoDP(LPPOINT pts, int count = 1) const;
    void LPtoDP(LPRECT rc) const;
    void LPtoDP(LPSIZE size) const;
    void HIMETRICtoDP(LPSIZE size) const;
    void DPtoHIMETRIC(LPSIZE size) const;
    void HIMETRICtoLP(LPSIZE size) const;
    void LPtoHIMETRIC(LPSIZE size) const;

    // Lines and figures.
    CPoint GetCurrentPosition() const;
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    BOOL Polyline(const POINT* pts, int count);
    BOOL PolylineTo(const POINT* pts, int count);
    BOOL PolyPolyline(const POINT* pts, const DWORD* counts, int polys);
    BOOL Polygon(const POINT* pts, int count);
    BOOL PolyPolygon(const POINT* pts, const INT* counts, int polys);
    BOOL PolyBezier(const POINT* pts, int count);
    BOOL PolyBezierTo(const POINT* pts, int count);
    BOOL PolyDraw(const POINT* pts, const BYTE* types, int count);
    BOOL Rectangle(int l, int t, int r, int b);
    BOOL Rectangle(LPCRECT rc) { return Rectangle(rc->left, rc->top, rc->right, rc->bottom); }
    BOOL Ellipse(int l, int t, int r, int b);
    COLORREF SetPixel(int x, int y, COLORREF c);
    COLORREF SetPixel(POINT p, COLORREF c) { return SetPixel(p.x, p.y, c); }
    BOOL SetPixelV(int x, int y, COLORREF c);
    COLORREF GetPixel(int x, int y) const;

    // Rectangles: right and bottom edges excluded.
    void FillRect(LPCRECT rc, CBrush* brush);
    void FillSolidRect(LPCRECT rc, COLORREF c);  // leaves the background colour at c
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF c);
    void FrameRect(LPCRECT rc, CBrush* brush);
    // The dotted focus frame: every other pixel of the rectangle's edge inverted,
    // so drawing it twice takes it away.
    void DrawFocusRect(LPCRECT rc);
    BOOL FillRgn(CRgn* rgn, CBrush* brush);
    BOOL PaintRgn(CRgn* rgn);

    // Block transfers, in our own pixel loops on raster devices.
    BOOL PatBlt(int x, int y, int cx, int cy, DWORD rop);
    BOOL BitBlt(int x, int y, int cx, int cy, CDC* src, int sx, int sy, DWORD rop);
    BOOL StretchBlt(int x, int y, int cx, int cy, CDC* src, int sx, int sy, int scx, int scy, DWORD rop);
    int StretchDIBits(int x, int y, int cx, int cy, int sx, int sy, int scx, int scy, const void* bits,
                      const BITMAPINFO* info, UINT usage, DWORD rop);
    int SetDIBitsToDevice(int x, int y, DWORD cx, DWORD cy, int sx, int sy, UINT startScan, UINT scanLines,
                          const void* bits, const BITMAPINFO* info, UINT usage);

    // Paths (kept in device units).
    BOOL BeginPath();
    BOOL EndPath();
    BOOL AbortPath();
    BOOL CloseFigure();
    BOOL StrokePath();
    BOOL FillPath();
    BOOL StrokeAndFillPath();
    BOOL FlattenPath();
    // Logical points and PT_* types of the closed path; with count 0 the number of points.
    int GetPath(LPPOINT pts, LPBYTE types, int count) const;
    BOOL SelectClipPath(int mode);

    // Clipping; regions are in device units, rectangles in logical units.
    virtual int SelectClipRgn(CRgn* rgn);
    int SelectClipRgn(CRgn* rgn, int mode);
    virtual int ExcludeClipRect(int l, int t, int r, int b);
    virtual int IntersectClipRect(int l, int t, int r, int b);
    int IntersectClipRect(LPCRECT rc) { return IntersectClipRect(rc->left, rc->top, rc->right, rc->bottom); }
    virtual int OffsetClipRgn(int dx, int dy);
    virtual int GetClipBox(LPRECT rc) const;
    virtual BOOL PtVisible(int x, int y) const;
    virtual BOOL RectVisible(LPCRECT rc) const;

    // Text. The state (font, colour, alignment, background mode, extra spacing)
    // lives in the context; the output is the text code's (src/Text.cpp).
    virtual BOOL TextOut(int x, int y, LPCTSTR text, int count);
    BOOL TextOut(int x, int y, const CString& s) { return TextOut(x, y, s, s.GetLength()); }
    virtual BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rc, LPCTSTR text, UINT count, LPINT dx);
    virtual int DrawText(LPCTSTR text, int count, LPRECT rc, UINT format);
    int DrawText(const CString& s, LPRECT rc, UINT format) { return DrawText(s, s.GetLength(), rc, format); }
    CSize GetTextExtent(LPCTSTR text, int count) const;
    CSize GetTextExtent(const CString& s) const { return GetTextExtent(s, s.GetLength()); }
    BOOL GetTextMetrics(TEXTMETRIC* tm) const;
    int GetTextFace(int count, LPTSTR face) const;
    BOOL GetCharWidth(UINT first, UINT last, LPINT widths) const;
    BOOL GetCharABCWidths(UINT first, UINT last, ABC* abc) const;
    // Fonts and text metrics (src/Text.cpp); sizes in logical units.
    CSize GetOutputTextExtent(LPCTSTR text, int count) const;
    BOOL GetCharABCWidths(UINT first, UINT last, ABCFLOAT* abc) const;
    DWORD GetGlyphOutline(UINT ch, UINT format, GLYPHMETRICS* gm, DWORD size, LPVOID buffer, const MAT2* mat) const;

    // Documents (printer contexts).
    int StartDoc(const DOCINFO* info);
    int StartDoc(LPCTSTR docName);
    int StartPage();
    int EndPage();
    int EndDoc();

    // The selected bitmap of a memory context as a PNG file.
    BOOL SavePng(const char* path) const;

private:
    bool m_bOwnsDC = false;
    HDC m_hWrapped = nullptr;  // handle this object is the permanent wrapper of
    friend struct ::HDC__;
};

HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
