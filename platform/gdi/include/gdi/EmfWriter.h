// CEmfWriter: builds the bytes of an enhanced metafile record by record.
// The caller allocates object-table slots (1 and up; slot 0 is the metafile itself)
// and passes each drawing record's bounds in reference device pixels; when no bounds
// are given a record gets the inclusive box of its own points.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/Types.h"
#include "gdi/EmfRecords.h"

// The fields of a LOGFONTW as an EMR_EXTCREATEFONTINDIRECTW record stores them.
struct EmfLogFont {
    LONG height = 0;
    LONG width = 0;
    LONG escapement = 0;
    LONG orientation = 0;
    LONG weight = 0;
    BYTE italic = 0;
    BYTE underline = 0;
    BYTE strikeOut = 0;
    BYTE charSet = 0;
    BYTE outPrecision = 0;
    BYTE clipPrecision = 0;
    BYTE quality = 0;
    BYTE pitchAndFamily = 0;
    std::u16string faceName; // at most 31 units are stored
};

// What the header says about the whole picture.
struct EmfHeaderInfo {
    RECTL bounds{0, 0, -1, -1};  // inclusive, pixels; right < left means empty
    RECTL frame{0, 0, -1, -1};   // inclusive, 0.01 mm
    SIZEL devicePixels{1024, 768};
    SIZEL deviceMillimeters{320, 240};
    SIZEL deviceMicrometers{0, 0};  // exact size; 0 takes the millimetres
    std::u16string description;  // "application\0picture\0" form, zeros included
};

class CEmfWriter {
public:
    CEmfWriter();

    // State records.
    void SetMapMode(int mode) { Dword(EMR_SETMAPMODE, DWORD(mode)); }
    void SetWindowExtEx(int cx, int cy) { Pair(EMR_SETWINDOWEXTEX, cx, cy); }
    void SetViewportExtEx(int cx, int cy) { Pair(EMR_SETVIEWPORTEXTEX, cx, cy); }
    void SetBrushOrgEx(int x, int y) { Pair(EMR_SETBRUSHORGEX, x, y); }
    void SetBkMode(int mode) { Dword(EMR_SETBKMODE, DWORD(mode)); }
    void SetBkColor(COLORREF c) { Dword(EMR_SETBKCOLOR, c); }
    void SetTextColor(COLORREF c) { Dword(EMR_SETTEXTCOLOR, c); }
    void SetPolyFillMode(int mode) { Dword(EMR_SETPOLYFILLMODE, DWORD(mode)); }
    void SetROP2(int rop) { Dword(EMR_SETROP2, DWORD(rop)); }
    void SetStretchBltMode(int mode) { Dword(EMR_SETSTRETCHBLTMODE, DWORD(mode)); }
    void SetMiterLimit(float limit);
    void SetWorldTransform(const EMFXFORM& xf);
    void ModifyWorldTransform(const EMFXFORM& xf, DWORD mode);

    // Objects. Slots are the caller's; stock objects are ENHMETA_STOCK_OBJECT | n.
    void CreatePen(DWORD slot, UINT style, int width, COLORREF color);
    void ExtCreatePen(DWORD slot, DWORD style, DWORD width, UINT brushStyle, COLORREF color,
                      DWORD hatch, const std::vector<DWORD>& styleEntries);
    void CreateBrushIndirect(DWORD slot, UINT style, COLORREF color, DWORD hatch);
    // A pattern brush from a packed DIB (BITMAPINFO, colour table, then the bits).
    void CreateDIBPatternBrushPt(DWORD slot, DWORD usage, const std::vector<BYTE>& info,
                                 const std::vector<BYTE>& bits);
    void ExtCreateFontIndirectW(DWORD slot, const EmfLogFont& font);
    void SelectObject(DWORD slot) { Dword(EMR_SELECTOBJECT, slot); }
    void DeleteObject(DWORD slot);

    // Lines and shapes. The 16-bit record forms are used when every point fits.
    void MoveToEx(int x, int y) { Pair(EMR_MOVETOEX, x, y); }
    void Polyline(const POINT* pts, int n, const RECTL* bounds = nullptr);
    void PolylineTo(const POINT* pts, int n, const RECTL* bounds = nullptr);
    void Polygon(const POINT* pts, int n, const RECTL* bounds = nullptr);
    void PolyBezierTo(const POINT* pts, int n, const RECTL* bounds = nullptr);
    void PolyPolyline(const POINT* pts, const int* counts, int polys, const RECTL* bounds = nullptr);
    void Rectangle(const RECTL& box) { Box(EMR_RECTANGLE, box); }
    void RoundRect(const RECTL& box, int cx, int cy);
    // Arc, Chord, Pie and ArcTo share one layout.
    void ArcRecord(DWORD type, const RECTL& box, POINT start, POINT end);
    void SetPixelV(int x, int y, COLORREF color);

    // Paths and clipping.
    void BeginPath() { Empty(EMR_BEGINPATH); }
    void EndPath() { Empty(EMR_ENDPATH); }
    void CloseFigure() { Empty(EMR_CLOSEFIGURE); }
    void StrokePath(const RECTL& bounds) { Box(EMR_STROKEPATH, bounds); }
    void FillPath(const RECTL& bounds) { Box(EMR_FILLPATH, bounds); }
    // A region given as rectangles in device pixels; no rectangles and RGN_COPY
    // make the clip region the whole surface again.
    void ExtSelectClipRgn(int mode, const std::vector<RECTL>& rects);

    // Text: UTF-16 units, one advance per unit (empty: none stored).
    void ExtTextOutW(POINT ref, UINT options, const RECTL& clip, const std::u16string& text,
                     const std::vector<LONG>& dx, const RECTL* bounds = nullptr,
                     DWORD graphicsMode = 1, float xScale = 0.f, float yScale = 0.f);

    // Blits. info is a BITMAPINFOHEADER with its colour table; empty info and bits
    // make a blit without a source (a pattern or destination operation).
    void BitBlt(const RECTL& dest, DWORD rop, POINT src, COLORREF srcBkColor, DWORD usage,
                const std::vector<BYTE>& info, const std::vector<BYTE>& bits);
    void StretchDIBits(const RECTL& dest, const RECTL& src, DWORD usage, DWORD rop,
                       const std::vector<BYTE>& info, const std::vector<BYTE>& bits);

    // The whole file: header (with counts, handle count and description), the
    // records written so far, EMR_EOF.
    std::vector<BYTE> Finish(const EmfHeaderInfo& info) const;

private:
    class Builder;
    void Append(const Builder& b);
    void Empty(DWORD type);
    void Dword(DWORD type, DWORD v);
    void Pair(DWORD type, LONG a, LONG b);
    void Box(DWORD type, const RECTL& r);
    void Poly(DWORD type32, DWORD type16, const POINT* pts, int n, const RECTL* bounds);
    void PolyPoly(DWORD type32, DWORD type16, const POINT* pts, const int* counts, int polys,
                  const RECTL* bounds);
    void UseSlot(DWORD slot);

    std::vector<BYTE> m_body;
    DWORD m_records = 0;
    WORD m_handles = 1;
};

// The inclusive box of n points; an empty box (right < left) for none.
RECTL EmfPointBounds(const POINT* pts, int n);
