// A memory context on a bitmap for pixel tests, and pixel pictures as text.
#pragma once

#include <string>
#include <vector>

#include "gdi/DC.h"
#include "testsupport/Colors.h"
#include "testsupport/Output.h"

using testsupport::OutputPath;

class Canvas {
public:
    // A memory context holding a width x height bitmap of bpp 1 or 32, filled with fill.
    Canvas(int width, int height, int bpp = 32, COLORREF fill = RGB(255, 255, 255));
    ~Canvas();
    CDC dc;
    CBitmap bitmap;
    int width, height, bpp;

    // Rows of the area: '#' where the pixel is ink, '.' where it is anything else.
    std::vector<std::string> Art(COLORREF ink, int x0 = 0, int y0 = 0, int w = -1, int h = -1) const;
    // Rows with one letter per pixel from a colour key ("W" white, "K" black, ...).
    std::vector<std::string> Colors(int x0 = 0, int y0 = 0, int w = -1, int h = -1) const;
    // The points of all pixels of colour ink.
    std::vector<std::pair<int, int>> Points(COLORREF ink) const;
    // Device pixels read from the bitmap's bits, whatever the mapping.
    std::vector<COLORREF> Pixels() const;
    COLORREF Pixel(int x, int y) const { return Pixels()[size_t(y) * width + x]; }
    // Writes the bitmap to $NOMRA_TEST_OUTPUT/<name>.png (scaled up for viewing).
    void Save(const std::string& name, int zoom = 1) const;

private:
    HGDIOBJ m_old = nullptr;
};

char ColorLetter(COLORREF c);
