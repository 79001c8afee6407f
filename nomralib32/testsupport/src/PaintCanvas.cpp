#include "testsupport/PaintCanvas.h"

#include "nomralib32/SymbolPicture.h"
#include "testsupport/ReferencePictures.h"

PaintCanvas::PaintCanvas(int w, int h, int mapMode) : width(w), height(h)
{
    m_memory.CreateCompatibleDC(nullptr);
    m_bitmap.CreateBitmap(w, h, 1, 32, nullptr);
    m_old = m_memory.SelectObject(&m_bitmap)->m_hObject;
    m_memory.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
    dc.AttachDC(&m_memory);
    dc.SetMapMode(mapMode);
}

PaintCanvas::~PaintCanvas()
{
    dc.m_hDC = nullptr;
    dc.m_hAttribDC = nullptr;
    m_memory.SelectObject(m_old);
}

RECT PaintCanvas::ClientRect() const
{
    RECT r{0, 0, width, height};
    dc.DPtoLP(&r);
    return r;
}

std::vector<COLORREF> PaintCanvas::Pixels() const
{
    return Nomra::BitmapPixels(m_bitmap, width, height);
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

void PaintCanvas::Save(const std::string& name) const
{
    testsupport::WritePng(testsupport::OutputPath(name + ".png"), Picture());
}

std::string CompareWithReference(const PaintCanvas& canvas, const std::string& name, int budget)
{
    return CompareWithReference(canvas.Picture(), name, budget);
}
