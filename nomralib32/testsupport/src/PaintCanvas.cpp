/*
 * Reads the canvas back as pixels, from which both the ink count and the comparison with a
 * reference picture are made.
 */
#include "testsupport/PaintCanvas.h"

#include "nomralib32/symbols/SymbolPicture.h"
#include "testsupport/ReferencePictures.h"

PaintCanvas::PaintCanvas(int w, int h, int mapMode) : TestImage(w, h)
{
    dc.SetMapMode(mapMode);
}

RECT PaintCanvas::ClientRect() const
{
    RECT r{0, 0, width, height};
    // Converts both corners, so in MM_HIMETRIC, where y grows upwards, bottom comes out below
    // zero.
    dc.DPtoLP(&r);
    return r;
}

std::vector<COLORREF> PaintCanvas::Pixels() const
{
    return Nomra::BitmapPixels(bitmap, width, height);
}

int PaintCanvas::InkCount() const
{
    int n = 0;
    for (COLORREF c : Pixels())
        n += c != RGB(255, 255, 255);
    return n;
}

testsupport::Picture PaintCanvas::Picture() const
{
    return testsupport::Picture{width, height, Pixels()};
}

std::string CompareWithReference(const PaintCanvas& canvas, const std::string& name, int budget)
{
    // Passing a Picture selects the other overload.
    return CompareWithReference(canvas.Picture(), name, budget);
}
