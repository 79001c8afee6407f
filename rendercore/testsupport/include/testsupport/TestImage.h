// A memory bitmap with a screen drawing context attached, for pixel tests.
#pragma once

#include <string>
#include <vector>

#include "rendercore/ScreenDC.h"
#include "testsupport/Colors.h"

class TestImage {
public:
    // width x height pixels of 1 or 32 bits, filled with fill; MM_TEXT.
    TestImage(int width, int height, int bitsPerPixel = 32, COLORREF fill = kWhite);
    ~TestImage();
    TestImage(const TestImage&) = delete;
    TestImage& operator=(const TestImage&) = delete;

    CDC memory;  // owns the memory context
    CBitmap bitmap;
    CScreenDC dc;  // borrows it
    int width, height;

    COLORREF Pixel(int x, int y) const;
    // Rows of the area: '#' for ink, '.' for anything else.
    std::vector<std::string> Art(COLORREF ink, int x0 = 0, int y0 = 0, int w = -1, int h = -1) const;
    int CountInk(COLORREF ink) const;
    // Bounding box of the ink (right and bottom exclusive); empty without ink.
    RECT InkBox(COLORREF ink) const;
    // The same for every pixel that is not the background.
    RECT PaintedBox(COLORREF background = kWhite) const;
    // Writes $NOMRA_TEST_OUTPUT/<name>.png, scaled up by zoom.
    void Save(const std::string& name, int zoom = 1) const;

private:
    CBitmap* m_old = nullptr;
};

// The row of the image as '#' (ink) and '.' from x0 to x1 (exclusive).
std::string Row(const TestImage& image, COLORREF ink, int y, int x0, int x1);
