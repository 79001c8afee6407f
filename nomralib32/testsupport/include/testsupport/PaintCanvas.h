// A screen drawing context on a 32-bit memory bitmap for pixel tests of
// symbol drawing, and comparison of its picture with a reference PNG.
#pragma once

#include <string>
#include <vector>

#include "rendercore/ScreenDC.h"
#include "testsupport/Picture.h"

class PaintCanvas {
public:
    // width x height pixels filled white; mapMode MM_HIMETRIC makes the
    // logical rectangle of the whole bitmap ClientRect() (y up).
    PaintCanvas(int width, int height, int mapMode = MM_TEXT);
    ~PaintCanvas();
    PaintCanvas(const PaintCanvas&) = delete;
    PaintCanvas& operator=(const PaintCanvas&) = delete;

    CScreenDC dc;
    int width, height;

    // The bitmap in logical units, top and bottom as the mapping gives them.
    RECT ClientRect() const;
    std::vector<COLORREF> Pixels() const;
    COLORREF Pixel(int x, int y) const { return Pixels()[size_t(y) * width + x]; }
    testsupport::Picture Picture() const;
    // Pixels that are not white.
    int InkCount() const;
    // <name>.png in the test output folder.
    void Save(const std::string& name) const;

private:
    CDC m_memory;
    CBitmap m_bitmap;
    HGDIOBJ m_old = nullptr;
};

// The canvas compared with its reference picture as ReferencePictures.h
// says: exactly, or within budget differing pixels.
std::string CompareWithReference(const PaintCanvas& canvas, const std::string& name, int budget = 0);
