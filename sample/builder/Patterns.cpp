/*
 * Draws small tiles in code and hands them out in two forms. MakeRaster sets pixels on a Canvas,
 * encodes them as a BMP in memory and lets a CDib read that image; MakeMetafile records a ground
 * colour and one of the Draw functions into an enhanced metafile and returns its bytes. Both
 * select the drawing by name and throw SourceError with the caller's line for an unknown one.
 */
#include "Patterns.h"

#include <cmath>
#include <cstring>
#include <random>

#include "SampleSource.h"
#include "framework/MemFile.h"
#include "gdi/Brush.h"
#include "gdi/EnhMetaFile.h"
#include "gdi/Pen.h"
#include "nomralib32/symbols/Dib.h"

namespace sample {

namespace {

constexpr int kRaster = 256; // raster tiles are drawn one pixel per 0.01 mm

// One flag per pixel, row after row from the top: pixel (x, y) is at y * kRaster + x.
struct Canvas {
    std::vector<bool> ink = std::vector<bool>(kRaster * kRaster, false);
    void Disc(int cx, int cy, int r, int ring)
    {
        // Squared distances avoid a root. A ring of 0 fills the disc; otherwise only the outer
        // band is inked: r = 50 with ring = 6 keeps distances 44 to 50, that is d2 from 1936 to
        // 2500.
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x) {
                const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                const bool inside = d2 <= r * r && (ring == 0 || d2 >= (r - ring) * (r - ring));
                // Coordinates wrap round, so a shape crossing one edge goes on at the opposite one
                // and the tiles join: x = -3 becomes 253. Adding kRaster once is enough down to
                // -256.
                if (inside)
                    ink[size_t((y + kRaster) % kRaster) * kRaster + size_t((x + kRaster) % kRaster)] = true;
            }
    }
};

void Put16(std::vector<BYTE>& b, unsigned v)
{
    // Low byte first, as BMP wants it: 0x4D42 is stored as 42 4D, the letters "BM".
    b.push_back(BYTE(v));
    b.push_back(BYTE(v >> 8));
}

void Put32(std::vector<BYTE>& b, unsigned v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A 24-bit BMP file image of the canvas, black ink on white.
std::vector<BYTE> BmpImage(const Canvas& c)
{
    // BMP rows must fill whole groups of 4 bytes. 256 * 3 = 768 does so without padding; another
    // kRaster may not.
    const unsigned rowBytes = kRaster * 3;
    const unsigned bits = rowBytes * kRaster;
    std::vector<BYTE> b;
    Put16(b, 0x4D42);
    Put32(b, 54 + bits);
    Put32(b, 0);
    // The pixels start after the 14-byte file header and the 40-byte info header.
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, kRaster);
    Put32(b, kRaster);
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);
    Put32(b, bits);
    Put32(b, 3780);
    Put32(b, 3780);
    Put32(b, 0);
    Put32(b, 0);
    // A positive height in the header means that the bottom row is stored first.
    for (int y = kRaster - 1; y >= 0; --y)
        for (int x = 0; x < kRaster; ++x) {
            const BYTE v = c.ink[size_t(y) * kRaster + size_t(x)] ? 0 : 255;
            b.insert(b.end(), {v, v, v});
        }
    return b;
}

// Shrunk onto the screen a tile keeps every black pixel (black on white
// stretching), so the grains stand well apart.
Canvas Sand()
{
    Canvas c;
    // The fixed seed repeats the same grains on every run.
    std::mt19937 rng(7);
    // One grain in each cell of 85 pixels: centres lie at 20 to 59 in the first column and 105 to
    // 144 in the second. With radii of 4 to 7 neighbours cannot touch, and no grain reaches the
    // tile's edge.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            c.Disc(col * 85 + 20 + int(rng() % 40), row * 85 + 20 + int(rng() % 40), 4 + int(rng() % 4), 0);
    return c;
}

Canvas Pebbles()
{
    // The rings span x 20 to 120 and 136 to 224, so they neither overlap nor reach an edge.
    Canvas c;
    c.Disc(70, 80, 50, 6);
    c.Disc(180, 190, 44, 6);
    return c;
}

// Metafile tiles are drawn on a grid of 100 x 100 steps of kStep reference
// pixels; a tile is as many 0.01 mm wide as it has pixels.
constexpr int kStep = 4;
constexpr int kTile = 100 * kStep;

POINT P(int x, int y) { return POINT{x * kStep, y * kStep}; }

void Line(CDC& dc, POINT a, POINT b)
{
    dc.MoveTo(a);
    dc.LineTo(b);
}

void DrawReef(CDC& dc)
{
    CPen pen(PS_SOLID, 2 * kStep, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    // Two rows of algal mounds, the second half a tile along.
    for (int row = 0; row < 2; ++row) {
        const int y = 35 + row * 50, shift = row * 25;
        for (int x0 : {5 + shift, 50 + shift}) {
            // The ends stand on the base line and the two middle points are Bezier controls. With
            // both controls 22 steps up, the curve rises three quarters of that, 16.5 steps.
            const POINT mound[] = {P(x0, y), P(x0 + 5, y - 22), P(x0 + 30, y - 22), P(x0 + 35, y)};
            dc.PolyBezier(mound, 4);
            Line(dc, P(x0 - 3, y), P(x0 + 39, y));
        }
    }
    // The pen is a local object and must be out of the DC before it is destroyed.
    dc.SelectObject(old);
}

void DrawGranite(CDC& dc)
{
    CPen pen(PS_SOLID, 2 * kStep, RGB(200, 20, 40));
    CPen* old = dc.SelectObject(&pen);
    // Crosses and ticks take alternate quarter points of the tile, 50 steps apart. From 75 to the
    // next tile's 25 is again 50, so the pattern runs on across the joins.
    for (const POINT c : {POINT{25, 25}, POINT{75, 75}}) {
        Line(dc, P(c.x - 10, c.y), P(c.x + 11, c.y));
        Line(dc, P(c.x, c.y - 10), P(c.x, c.y + 11));
    }
    for (const POINT c : {POINT{75, 25}, POINT{25, 75}})
        Line(dc, P(c.x - 8, c.y + 8), P(c.x + 9, c.y - 9));
    dc.SelectObject(old);
}

void DrawCoal(CDC& dc)
{
    CBrush brush(RGB(20, 20, 20));
    CBrush* oldBrush = dc.SelectObject(&brush);
    // Without a pen the ellipses are filled but get no outline.
    dc.SelectStockObject(NULL_PEN);
    dc.Ellipse(8 * kStep, 18 * kStep, 60 * kStep, 32 * kStep);
    dc.Ellipse(45 * kStep, 66 * kStep, 95 * kStep, 80 * kStep);
    dc.SelectObject(oldBrush);
}

} // namespace

Nomra::CDib* MakeRaster(const std::string& name, int line)
{
    Canvas c;
    if (name == "sand")
        c = Sand();
    else if (name == "pebbles")
        c = Pebbles();
    else
        throw SourceError(line, "rasters are sand or pebbles");
    std::vector<BYTE> image = BmpImage(c);
    CMemFile file(image.data(), UINT(image.size()));
    auto* dib = new Nomra::CDib;
    // Until the read succeeds the dib belongs to this function, so it is deleted before the throw;
    // afterwards the pointer passes to the caller.
    if (!dib->Read(&file)) {
        delete dib;
        throw SourceError(line, "raster image refused");
    }
    return dib;
}

std::vector<BYTE> MakeMetafile(const std::string& name, int line)
{
    void (*draw)(CDC&) = nullptr;
    COLORREF ground = RGB(255, 255, 255);
    if (name == "reef") {
        draw = DrawReef;
    } else if (name == "granite") {
        draw = DrawGranite;
        ground = RGB(0xFF, 0xD0, 0xD0);
    } else if (name == "coal") {
        draw = DrawCoal;
        ground = RGB(0xD0, 0xD0, 0xD0);
    } else {
        throw SourceError(line, "metafiles are reef, granite or coal");
    }
    CMetaFileDC dc;
    if (!dc.CreateEnhanced(nullptr, nullptr, nullptr, "NomraGeo\0tile"))
        throw SourceError(line, "cannot record a metafile");
    // The tile's ground covers it whole: the metafile's bounds are the full
    // tile, and the tiles join without seams.
    dc.FillSolidRect(0, 0, kTile, kTile, ground);
    // Must follow the ground fill, which would otherwise paint over the drawing.
    draw(dc);
    HENHMETAFILE h = dc.CloseEnhanced();
    // The first call, without a buffer, only returns the size; the second copies the bits. The
    // vector is then independent of the handle, which can be deleted.
    std::vector<BYTE> bytes(GetEnhMetaFileBits(h, 0, nullptr));
    GetEnhMetaFileBits(h, UINT(bytes.size()), bytes.data());
    DeleteEnhMetaFile(h);
    return bytes;
}

} // namespace sample
