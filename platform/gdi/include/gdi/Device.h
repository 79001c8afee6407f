// The output device behind a device context. CDC turns every call into device
// units (paths, fills, strokes, pixels, block transfers) and hands them to its
// device: a raster image, a printer page, or later a metafile recorder.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/Gdi.h"

namespace gdi {

class Region;

// A point in device pixels; figures such as ellipses need fractions.
struct DevPoint {
    double x;
    double y;
};

// A path in device pixels. Bezier takes the next three points.
struct DevPath {
    enum Op : uint8_t { Move, Line, Bezier, Close };
    std::vector<uint8_t> ops;
    std::vector<DevPoint> pts;

    void MoveTo(DevPoint p) { ops.push_back(Move); pts.push_back(p); }
    void LineTo(DevPoint p) { ops.push_back(Line); pts.push_back(p); }
    void MoveTo(POINT p) { MoveTo(DevPoint{double(p.x), double(p.y)}); }
    void LineTo(POINT p) { LineTo(DevPoint{double(p.x), double(p.y)}); }
    void BezierTo(DevPoint a, DevPoint b, DevPoint c)
    {
        ops.push_back(Bezier);
        pts.push_back(a);
        pts.push_back(b);
        pts.push_back(c);
    }
    void BezierTo(POINT a, POINT b, POINT c)
    {
        BezierTo(DevPoint{double(a.x), double(a.y)}, DevPoint{double(b.x), double(b.y)},
                 DevPoint{double(c.x), double(c.y)});
    }
    void CloseFigure() { ops.push_back(Close); }
    void Clear() { ops.clear(); pts.clear(); }
    bool Empty() const { return ops.empty(); }
    void Append(const DevPath& p)
    {
        ops.insert(ops.end(), p.ops.begin(), p.ops.end());
        pts.insert(pts.end(), p.pts.begin(), p.pts.end());
    }
    // Béziers replaced by line segments.
    DevPath Flattened() const;
};

// What a fill or a geometric pen paints with, in device space.
struct Paint {
    enum Kind { None, Solid, Hatch, Pattern };
    Kind kind = None;
    COLORREF color = 0;        // solid colour, hatch colour
    int hatch = 0;             // HS_*
    COLORREF bkColor = 0xFFFFFF;  // hatch background and mono-pattern 1 bits
    bool opaque = true;        // hatch background painted (OPAQUE background mode)
    COLORREF textColor = 0;    // mono-pattern 0 bits
    const uint32_t* pattern = nullptr;  // 0x00RRGGBB pixels
    int patWidth = 0;
    int patHeight = 0;
    bool patMono = false;
    POINT origin{0, 0};        // brush origin: pattern pixel (0, 0) lands here
};

// The 8x8 hatch patterns: row r, bit (7 - c) set where column c is painted.
const BYTE* HatchBits(int hatch);

struct CosmeticPen {
    COLORREF color = 0;
    int style = PS_SOLID;  // PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_ALTERNATE, PS_USERSTYLE
    std::vector<DWORD> user;
};

struct GeometricPen {
    double width = 1;
    int cap = PS_ENDCAP_ROUND;
    int join = PS_JOIN_ROUND;
    double miterLimit = 10;
    std::vector<double> dashes;  // on, off, ... in device pixels; empty for solid
    Paint paint;
};

// Device-context state that the device needs while drawing.
struct DrawState {
    const Region* clip = nullptr;  // null: no clipping region
    uint64_t clipId = 0;           // identifies the clip for caching
    int rop2 = R2_COPYPEN;
    COLORREF textColor = 0;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
    int stretchMode = BLACKONWHITE;
};

// Pixels of a block-transfer source, 0x00RRGGBB, rows top-down.
struct SourceView {
    const uint32_t* px = nullptr;
    int stride = 0;  // in pixels
    int width = 0;
    int height = 0;
    bool mono = false;            // a 1-bit source: only black and white
    COLORREF bkColor = 0xFFFFFF;  // source context's background: becomes 1 on a mono target
    bool byLuminance = false;     // device-independent sources: mono by brightness instead
};

struct BltOp {
    int x = 0, y = 0, cx = 0, cy = 0;          // destination (negative extent mirrors)
    int sx = 0, sy = 0, scx = 0, scy = 0;      // source rectangle
    const SourceView* src = nullptr;           // null for pattern-only operations
    DWORD rop = SRCCOPY;
    Paint pattern;                             // the destination's brush
};

class Device {
public:
    virtual ~Device();
    virtual int Technology() const = 0;
    virtual int BitsPixel() const = 0;
    virtual SIZE Size() const = 0;  // drawing surface in device pixels
    virtual void SelectBitmap(HGDIOBJ bitmap);

    virtual void Fill(const DevPath& path, int fillMode, const Paint& paint, const DrawState& ds) = 0;
    virtual void StrokeCosmetic(const DevPath& path, const CosmeticPen& pen, const DrawState& ds) = 0;
    virtual void StrokeGeometric(const DevPath& path, const GeometricPen& pen, const DrawState& ds) = 0;
    virtual void SetPixel(int x, int y, COLORREF c, const DrawState& ds) = 0;
    virtual COLORREF GetPixel(int x, int y) = 0;
    virtual void Blt(const BltOp& op, const DrawState& ds) = 0;
    // Raster devices expose their pixels as a block-transfer source.
    virtual bool ReadPixels(SourceView& view);

    // Documents and pages (printer devices).
    virtual int StartDoc(const char* output);
    virtual int StartPage();
    virtual int EndPage();
    virtual int EndDoc();
};

}  // namespace gdi
