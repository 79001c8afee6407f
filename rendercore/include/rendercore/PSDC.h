// CPSDC: the drawing interface writing a PostScript file (DSC 3.0, language
// level 2) instead of drawing on a device context.
//
// While the caller draws, each operation appends lines to a body kept in a
// temporary file; the colour, line width and font last written are remembered
// so that each is written again only when it changes. When the context is
// destroyed the file named by Attach is assembled: the prolog, the embedded
// fonts (CPSFont), then the body. A device context stays attached to answer
// the questions drawing asks (text metrics, current objects, conversions).
//
// User space is centimetres; in MM_HIMETRIC the drawing's top left corner lies
// 30 cm above the bottom of the page. Lines end in CR LF.
//
// Two virtual operations follow those of CMapDC, in this order: SelectObject
// for a CPSBrush, then SelectObject for a CPSPen.
#pragma once

#include <cstdio>
#include <ctime>
#include <vector>

#include "framework/Map.h"
#include "framework/Object.h"
#include "rendercore/MapDC.h"

class CPSFont;

// Private mapping mode: logical units are 0.01 mm from the lower left corner
// of the page.
#define MM_PSPAGE 10

// A point of PostScript user space, in centimetres.
struct CPSPoint {
    double x = 0.0;
    double y = 0.0;
};

// Width in 0.01 mm and colour of PostScript strokes. Colour model 1: the
// colour is a COLORREF; 0: CMYK percentages packed C, M, Y, K from the top byte.
class RENDERCORE_API CPSPen {
public:
    CPSPen() = default;
    CPSPen(int width, DWORD colour, int model) : m_nWidth(width), m_dwColor(colour), m_nModel(model) {}
    CPSPen(const CPSPen&) = default;
    CPSPen& operator=(const CPSPen&) = default;
    virtual ~CPSPen() = default;

    void CreatePen(int width, DWORD colour, int model)
    {
        m_nWidth = width;
        m_dwColor = colour;
        m_nModel = model;
    }
    // The colour line ("C3_" or "C4_").
    CString GetColor() const;
    // The width line ("LW_").
    CString GetWidth() const;
    // The colour line, a blank and the width line.
    CString GetCurrentString() const;

    int m_nWidth = 0;
    DWORD m_dwColor = 0;
    int m_nModel = 1;
};

// Fill colour of the PostScript output. Its device handle is never created.
class RENDERCORE_API CPSBrush : public CBrush {
public:
    CPSBrush() = default;
    CPSBrush(DWORD colour, int model) : m_dwColor(colour), m_nModel(model) {}

    void CreateBrush(DWORD colour, int model)
    {
        m_dwColor = colour;
        m_nModel = model;
    }
    CString GetColor() const;
    CString GetCurrentString() const { return GetColor(); }

    DWORD m_dwColor = 0;
    int m_nModel = 1;
};

class RENDERCORE_API CPSDC : public CMapDC {
    DECLARE_DYNCREATE(CPSDC)

public:
    CPSDC();
    ~CPSDC() override;

    using CMapDC::DrawText;
    using CMapDC::SelectObject;

    // Creates or empties the output file and remembers its path; attaches a
    // memory context when none is attached. 0 when the file cannot be created.
    int Attach(const char* path);
    // Lends dc's output handle for measuring; nothing is owned.
    void UseDC(CDC* dc);
    void EmbeddFonts(int flag) { m_nEmbedFonts = flag; }
    // Non-zero: font sizes of later selections are rounded to half points.
    void SetFontSizeTrimming(int flag) { m_nFontSizeTrimming = flag; }
    // "%% text" into the body.
    void AddComment(const char* text);
    void StartClipPath();
    void AddClipPath(POINT* pts, int count);
    void EndClipPath();
    // A polygon clip; null ends the clip region.
    void SetClipPath(POINT* pts, int count);
    void DrawTemplateCurvedLine(POINT* pts, int count, const char* tmpl, int offset, LONG dash, LONG gap,
                                LONG phase);
    void DrawTemplateBezier(POINT* pts, int count, const char* tmpl, int offset, LONG dash, LONG gap, LONG phase)
    {
        DrawTemplateCurvedLine(pts, count, tmpl, offset, dash, gap, phase);
    }
    // Moves the body writer into a new path state; always 1.
    int SetState(DWORD state);

    // Non-zero once writing the body or the output file has failed; a file
    // that could not be written whole is removed rather than left truncated.
    int GetWriteError() const { return m_nWriteError; }

    // The clock of the creation date in the prolog (null: the system clock).
    static void SetCreationClock(time_t (*clock)());

    // Framework operations.
    CFont* SelectObject(CFont* font) override;
    int SetMapMode(int mode) override;
    BOOL RectVisible(LPCRECT rc) const override;
    // A page has no device edge to clip at: the box of every coordinate the
    // body can hold, so that drawing code that walks only the visible part
    // walks the whole drawing (the measuring context's bitmap is 1 x 1).
    int GetClipBox(LPRECT rc) const override;
    BOOL TextOut(int x, int y, LPCTSTR text, int count) override;

    // Drawing-context operations.
    BOOL PolyBezier(const POINT* pts, int count) override;
    BOOL PolyBezierTo(const POINT* pts, int count) override;
    int PathText(const POINT* pts, int count, CString text) override;
    UINT SetTextAlign(UINT align) override;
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

    // PostScript-context operations.
    virtual CBrush* SelectObject(CPSBrush* brush);
    virtual CPen* SelectObject(CPSPen* pen);

    // The unique name of a font: face, " italic", " bold".
    static CString GetUniqueName(const LOGFONT& lf);

private:
    void WriteProlog(FILE* out);
    void WriteUFonts(FILE* out);
    bool WriteStream(FILE* out);
    void Flush(int reopen);
    void WriteEpilog() {}
    void WriteProces() {}
    void SetDash(const char* tmpl, LONG dash, LONG gap, LONG phase);
    void NoDash();
    void SetRGBColor(COLORREF colour);
    CString PrepareString(const char* text, int count) const;
    POINT LPtoHIMETRIC(POINT pt) const;
    CPSPoint LPtoPS(POINT pt) const;
    double LPtoPS(int length) const;
    // A length in 0.01 mm; the mapping's origins do not move it.
    int LengthToHIMETRIC(int length) const;

    // printf into the body through the line buffer (grown for long lines).
    void Write(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void WriteText(const char* text, size_t length);
    // Writes line when it differs from last (case matters unless noCase) and remembers it.
    void WriteChanged(const CString& line, CString& last, bool noCase = false);
    // A move to pts[0] and lines to the others.
    void WritePolyline(const POINT* pts, int count);
    // A filled disc for a point whose marker font cannot be had.
    void WriteDisc(POINT pt, int size, COLORREF colour);
    void ReleaseOwnedObjects();

    CString m_strFontLine;
    CString m_strColorLine;
    CString m_strWidthLine;
    CPSPen m_pen;
    CPSBrush m_brush;
    UINT m_nTextAlign = 0;
    int m_nClip = 0;
    FILE* m_pBody = nullptr;
    CMapStringToOb m_fonts;
    CPSFont* m_pCurrentFont = nullptr;
    double m_dDashScale = 0.001;
    CString m_strOutputPath;
    DWORD m_dwState = 0;
    int m_nEmbedFonts = 1;
    double m_dOriginX = 0.0;
    double m_dOriginY = 30.0;
    int m_nViewportCx = 1, m_nViewportCy = 1;
    int m_nWindowCx = 1, m_nWindowCy = 1;
    int m_nMapMode = 0;
    int m_nFontSizeTrimming = 0;
    int m_nWriteError = 0;
    // Objects this context made and must release: the memory context of
    // Attach and the solid pen and brush of the CPSPen/CPSBrush selections.
    CDC* m_pOwnDC = nullptr;
    std::vector<CPen*> m_ownPens;
    std::vector<CBrush*> m_ownBrushes;
};
