// The drawing layer's test image (a screen drawing context on a white 32-bit
// memory bitmap) for pixel tests of symbol drawing in a given mapping, and
// comparison of its picture with a reference PNG.
#pragma once

#include <string>
#include <vector>

#include "testsupport/Picture.h"
#include "testsupport/TestImage.h"

class PaintCanvas : public TestImage {
public:
    // width x height pixels filled white; mapMode MM_HIMETRIC makes the
    // logical rectangle of the whole bitmap ClientRect() (y up).
    PaintCanvas(int width, int height, int mapMode = MM_TEXT);

    // The bitmap in logical units, top and bottom as the mapping gives them.
    RECT ClientRect() const;
    std::vector<COLORREF> Pixels() const;
    testsupport::Picture Picture() const;
    // Pixels that are not white.
    int InkCount() const;
};

// The canvas compared with its reference picture as ReferencePictures.h
// says: exactly, or within budget differing pixels.
std::string CompareWithReference(const PaintCanvas& canvas, const std::string& name, int budget = 0);
