#include "PaintCanvas.h"

#include <cairo.h>

#include <cstdlib>
#include <filesystem>

#include "nomralib32/SymbolPicture.h"

namespace {

std::string OutputDir()
{
    const char* dir = std::getenv("NOMRA_TEST_OUTPUT");
    const std::string base = dir && *dir ? dir : NOMRA_BINARY_DIR "/test-output";
    std::filesystem::create_directories(base);
    return base;
}

cairo_surface_t* ToSurface(const std::vector<COLORREF>& px, int w, int h)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = px[size_t(y) * w + x];
            auto* p = reinterpret_cast<uint32_t*>(data + y * stride) + x;
            *p = uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
        }
    cairo_surface_mark_dirty(s);
    return s;
}

bool FromPng(const std::string& path, std::vector<COLORREF>& px, int& w, int& h)
{
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    w = cairo_image_surface_get_width(s);
    h = cairo_image_surface_get_height(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    px.resize(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
            px[size_t(y) * w + x] = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        }
    cairo_surface_destroy(s);
    return true;
}

void WritePng(const std::vector<COLORREF>& px, int w, int h, const std::string& path)
{
    cairo_surface_t* s = ToSurface(px, w, h);
    cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
}

// Pixels of a that have no pixel of their colour within one pixel in b.
int Unmatched(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b, int w, int h,
              std::vector<bool>& marks)
{
    int count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = a[size_t(y) * w + x];
            if (c == RGB(255, 255, 255))
                continue;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int xx = x + dx, yy = y + dy;
                    found = xx >= 0 && yy >= 0 && xx < w && yy < h && b[size_t(yy) * w + xx] == c;
                }
            if (!found) {
                marks[size_t(y) * w + x] = true;
                ++count;
            }
        }
    return count;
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

void PaintCanvas::Save(const std::string& name) const
{
    const std::string dir = OutputDir();
    if (!dir.empty())
        WritePng(Pixels(), width, height, dir + "/" + name + ".png");
}

std::string CompareWithReference(const PaintCanvas& canvas, const std::string& name)
{
    canvas.Save(name);
    const std::string reference = std::string(NOMRA_SOURCE_DIR) + "/nomralib32/tests/reference/" + name + ".png";
    const std::vector<COLORREF> px = canvas.Pixels();
    if (std::getenv("NOMRA_UPDATE_REFERENCE")) {
        WritePng(px, canvas.width, canvas.height, reference);
        return std::string();
    }
    std::vector<COLORREF> ref;
    int w = 0, h = 0;
    if (!FromPng(reference, ref, w, h))
        return "no reference picture " + reference;
    if (w != canvas.width || h != canvas.height)
        return "reference has another size";
    std::vector<bool> marks(px.size(), false);
    const int missing = Unmatched(px, ref, w, h, marks) + Unmatched(ref, px, w, h, marks);
    if (missing == 0)
        return std::string();
    const std::string dir = OutputDir();
    if (!dir.empty()) {
        std::vector<COLORREF> diff(px.size());
        for (size_t i = 0; i < px.size(); ++i)
            diff[i] = marks[i] ? RGB(255, 0, 255) : (px[i] == RGB(255, 255, 255) ? px[i] : RGB(200, 200, 200));
        WritePng(diff, w, h, dir + "/" + name + "-diff.png");
    }
    return std::to_string(missing) + " pixels differ from " + reference;
}
