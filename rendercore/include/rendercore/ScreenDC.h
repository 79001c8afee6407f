// CScreenDC: the drawing interface on a framework device context (window
// image, memory bitmap, printer page, metafile). It keeps no state of its own;
// operations that change the context's pen, brush, mapping, origin, alignment
// or colours for their own work put them back before returning (FillSolidRect
// leaves the background colour at the fill colour, as the framework does).
//
// Two virtual operations follow those of CMapDC, in this order: SelectObject
// for a bitmap, then Copy.
#pragma once

#include "framework/Object.h"
#include "rendercore/MapDC.h"

class RENDERCORE_API CScreenDC : public CMapDC {
    DECLARE_DYNCREATE(CScreenDC)

public:
    CScreenDC();
    ~CScreenDC() override;

    using CMapDC::DrawText;
    using CMapDC::SelectObject;

    // Framework operations.
    CFont* SelectObject(CFont* font) override;
    int SetMapMode(int mode) override;
    BOOL TextOut(int x, int y, LPCTSTR text, int count) override;
    // Formatted drawing with DT_FORMATTEDTEXT, the framework's otherwise.
    int DrawText(LPCTSTR text, int count, LPRECT rc, UINT format) override;

    // Drawing-context operations.
    BOOL PolyBezier(const POINT* pts, int count) override;
    BOOL PolyBezierTo(const POINT* pts, int count) override;
    int PathText(const POINT* pts, int count, CString text) override;
    CPoint MoveTo(int x, int y) override;
    CPoint MoveTo(POINT pt) override;
    BOOL LineTo(int x, int y) override;
    BOOL LineTo(POINT pt) override;
    void FillSolidRect(const RECT* rc, COLORREF colour, int rgb) override;
    void FillRect(const RECT* rc, CBrush* brush) override;
    BOOL Rectangle(const RECT* rc) override;
    void Hatch(const RECT* rc, int type, int period, int width) override;
    void DrawTemplateLine(POINT* pts, int count, const char* tmpl, int offset, LONG dash, LONG gap,
                          LONG phase) override;
    void DrawTemplateLine1(POINT* pts, int count, int* lengths, int lengthCount, int offset) override;
    void DrawPoint(POINT pt, int size, COLORREF colour) override;
    int DeviceFlags() override;
    void GetTextSize(const CString& s, SIZE* size) override;
    CBrush* SelectObject(CBrush* brush) override;
    CPen* SelectObject(CPen* pen) override;
    int GetPixelSize() override;
    void MarkerOut(int x, int y, BYTE ch, int angle, int dir) override;

    // Screen-context operations.
    virtual CBitmap* SelectObject(CBitmap* bitmap);
    // This memory context holds a tile of `tile` logical units at its top left
    // corner in a bitmap at least as large as the area in device pixels. The
    // tile is repeated over its bitmap and laid on the area of the target;
    // flag != 0 for a white pattern on black.
    virtual void Copy(CScreenDC* target, CSize tile, const RECT* area, int flag);

private:
    // The polyline shifted sideways by offset, stroked as one path.
    void StrokeOffsetPolyline(const POINT* pts, int count, int offset);
};
