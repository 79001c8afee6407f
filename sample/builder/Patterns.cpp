#include "Patterns.h"

#include <cmath>
#include <cstring>
#include <random>

#include "SampleSource.h"
#include "framework/MemFile.h"
#include "gdi/Brush.h"
#include "gdi/EnhMetaFile.h"
#include "gdi/Pen.h"
#include "nomralib32/Dib.h"

namespace sample {

namespace {

constexpr int kRaster = 256; // raster tiles are drawn one pixel per 0.01 mm

struct Canvas {
    std::vector<bool> ink = std::vector<bool>(kRaster * kRaster, false);
    void Disc(int cx, int cy, int r, int ring)
    {
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x) {
                const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                const bool inside = d2 <= r * r && (ring == 0 || d2 >= (r - ring) * (r - ring));
                if (inside)
                    ink[size_t((y + kRaster) % kRaster) * kRaster + size_t((x + kRaster) % kRaster)] = true;
            }
    }
};

void Put16(std::vector<BYTE>& b, unsigned v)
{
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
    const unsigned rowBytes = kRaster * 3;
    const unsigned bits = rowBytes * kRaster;
    std::vector<BYTE> b;
    Put16(b, 0x4D42);
    Put32(b, 54 + bits);
    Put32(b, 0);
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
    for (int y = kRaster - 1; y >= 0; --y)
        for (int x = 0; x < kRaster; ++x) {
            const BYTE v = c.ink[size_t(y) * kRaster + size_t(x)] ? 0 : 255;
            b.insert(b.end(), {v, v, v});
        }
    return b;
}

Canvas Sand()
{
    Canvas c;
    std::mt19937 rng(7);
    for (int i = 0; i < 90; ++i)
        c.Disc(int(rng() % kRaster), int(rng() % kRaster), 6 + int(rng() % 6), 0);
    return c;
}

Canvas Pebbles()
{
    Canvas c;
    std::mt19937 rng(11);
    for (int i = 0; i < 9; ++i)
        c.Disc(int(rng() % kRaster), int(rng() % kRaster), 22 + int(rng() % 22), 7);
    return c;
}

// Draws one metafile tile of 100 x 100 reference pixels.
void DrawReef(CDC& dc)
{
    CPen pen(PS_SOLID, 3, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    // Two rows of algal mounds, the second half a tile along.
    for (int row = 0; row < 2; ++row) {
        const int y = 35 + row * 50, shift = row * 25;
        for (int x0 : {5 + shift, 50 + shift}) {
            const POINT mound[] = {{x0, y}, {x0 + 5, y - 22}, {x0 + 30, y - 22}, {x0 + 35, y}};
            dc.PolyBezier(mound, 4);
            dc.MoveTo(x0 - 3, y);
            dc.LineTo(x0 + 39, y);
        }
    }
    dc.SelectObject(old);
}

void DrawGranite(CDC& dc)
{
    CPen pen(PS_SOLID, 3, RGB(200, 20, 40));
    CPen* old = dc.SelectObject(&pen);
    const POINT crosses[] = {{25, 25}, {75, 75}};
    for (const POINT& p : crosses) {
        dc.MoveTo(p.x - 10, p.y);
        dc.LineTo(p.x + 11, p.y);
        dc.MoveTo(p.x, p.y - 10);
        dc.LineTo(p.x, p.y + 11);
    }
    const POINT ticks[] = {{75, 25}, {25, 75}};
    for (const POINT& p : ticks) {
        dc.MoveTo(p.x - 8, p.y + 8);
        dc.LineTo(p.x + 9, p.y - 9);
    }
    dc.SelectObject(old);
}

void DrawCoal(CDC& dc)
{
    CBrush brush(RGB(20, 20, 20));
    CBrush* oldBrush = dc.SelectObject(&brush);
    dc.SelectStockObject(NULL_PEN);
    dc.Ellipse(8, 18, 60, 32);
    dc.Ellipse(45, 66, 95, 80);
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
    if (!dib->Read(&file)) {
        delete dib;
        throw SourceError(line, "raster image refused");
    }
    return dib;
}

std::vector<BYTE> MakeMetafile(const std::string& name, int line)
{
    void (*draw)(CDC&) = nullptr;
    if (name == "reef")
        draw = DrawReef;
    else if (name == "granite")
        draw = DrawGranite;
    else if (name == "coal")
        draw = DrawCoal;
    else
        throw SourceError(line, "metafiles are reef, granite or coal");
    CMetaFileDC dc;
    // The frame fixes the tile: 100 x 100 reference pixels.
    if (!dc.CreateEnhanced(nullptr, nullptr, nullptr, "NomraGeo\0tile"))
        throw SourceError(line, "cannot record a metafile");
    // A white corner pixel each way keeps the bounds at the full tile.
    dc.SetPixel(0, 0, RGB(255, 255, 255));
    dc.SetPixel(99, 99, RGB(255, 255, 255));
    draw(dc);
    HENHMETAFILE h = dc.CloseEnhanced();
    std::vector<BYTE> bytes(GetEnhMetaFileBits(h, 0, nullptr));
    GetEnhMetaFileBits(h, UINT(bytes.size()), bytes.data());
    DeleteEnhMetaFile(h);
    return bytes;
}

} // namespace sample
