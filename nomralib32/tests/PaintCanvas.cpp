/*
 * Paints into a 32-bit bitmap in memory and gives the result out as pixels, an ink count, a PNG or
 * a comparison with a reference picture. Callers draw through dc, which is attached to m_memory.
 * The bitmap is filled with white before the mapping mode is set, so the fill is measured in
 * pixels, and InkCount counts whatever is no longer white.
 */
#include "PaintCanvas.h"

#include <cstdlib>
#include <filesystem>

#include "PictureCompare.h"
#include "nomralib32/symbols/SymbolPicture.h"

namespace {

std::string OutputDir()
{
    const char* dir = std::getenv("NOMRA_TEST_OUTPUT");
    const std::string base = dir && *dir ? dir : NOMRA_BINARY_DIR "/test-output";
    std::filesystem::create_directories(base);
    return base;
}

} // namespace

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
    // The context belongs to m_memory; dc drops its handles so that it is not deleted twice.
    dc.m_hDC = nullptr;
    dc.m_hAttribDC = nullptr;
    // GDI does not delete a bitmap properly while it is selected, so the old one goes back first.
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

void PaintCanvas::Save(const std::string& name) const
{
    const std::string dir = OutputDir();
    if (!dir.empty())
        WritePng(dir + "/" + name + ".png", Picture{width, height, Pixels()});
}

std::string CompareWithReference(const PaintCanvas& canvas, const std::string& name, int budget)
{
    return CompareWithReference(Picture{canvas.width, canvas.height, canvas.Pixels()}, name, budget);
}
