#include "SymbolPicture.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "gdi/Pen.h"
#include "nomralib32/CompositeSymbolInfo.h"
#include "nomralib32/LineSymbol.h"
#include "nomralib32/MarkerSymbol.h"
#include "nomralib32/ShadeSymbol.h"
#include "nomralib32/SymbolInfo.h"
#include "nomralib32/SymbolPicture.h"

namespace sample {

SymbolPicture::SymbolPicture(int width, int height) : m_width(width), m_height(height)
{
    m_memory.CreateCompatibleDC(nullptr);
    m_bitmap.CreateBitmap(width, height, 1, 32, nullptr);
    m_old = m_memory.SelectObject(&m_bitmap)->m_hObject;
    m_memory.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    m_dc.AttachDC(&m_memory);
    m_dc.SetMapMode(MM_HIMETRIC);
}

SymbolPicture::~SymbolPicture()
{
    // The drawing context does not own the memory context.
    m_dc.m_hDC = nullptr;
    m_dc.m_hAttribDC = nullptr;
    m_memory.SelectObject(m_old);
}

RECT SymbolPicture::Field() const
{
    RECT r{0, 0, m_width - 2, m_height - 2};
    m_dc.DPtoLP(&r);
    return r;
}

void SymbolPicture::Paint(Nomra::CSymbolInfo* symbol, double scale)
{
    RECT rc = Field();
    m_dc.FillSolidRect(&rc, RGB(255, 255, 255), 0);
    if (!symbol)
        return;
    if (dynamic_cast<Nomra::CCompositeSymbolInfo*>(symbol))
        PaintComposite(symbol, rc, scale);
    else
        PaintSimple(symbol, rc, scale);
}

void SymbolPicture::Placeholder(RECT rc)
{
    CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
    CPen* old = m_dc.SelectObject(&pen);
    m_dc.MoveTo(rc.left, rc.top);
    m_dc.LineTo(rc.right, rc.bottom);
    m_dc.MoveTo(rc.left, rc.bottom);
    m_dc.LineTo(rc.right, rc.top);
    m_dc.SelectObject(old);
}

void SymbolPicture::PaintSimple(Nomra::CSymbolInfo* symbol, RECT rc, double scale)
{
    Nomra::CVariantSymbol* layer = symbol->GetSymbol();
    if (!layer) {
        Placeholder(rc);
        return;
    }
    if (auto* fill = dynamic_cast<Nomra::CShadeSymbol*>(layer)) {
        fill->SetScale(scale);
        fill->SetRealScale(1);
        fill->SetColorRange(5, 3);
        fill->Paint(&m_dc, rc, 0, nullptr);
    } else if (dynamic_cast<Nomra::CMarkerSymbol*>(layer) || dynamic_cast<Nomra::CLineSymbol*>(layer)) {
        // Markers at the centre, lines across the middle, as the library draws them.
        Nomra::PaintLayerChain(&m_dc, layer, rc, scale);
    } else {
        Placeholder(rc);
    }
}

void SymbolPicture::PaintComposite(Nomra::CSymbolInfo* symbol, RECT rc, double scale)
{
    auto* composite = static_cast<Nomra::CCompositeSymbolInfo*>(symbol);
    Nomra::CShadeSymbol* fill = composite->GetFillSymbol();
    Nomra::CLineSymbol* outline = composite->GetOutlineSymbol();
    if (!fill && !outline) {
        Placeholder(rc);
        return;
    }
    // Two pixels of margin plus the outline's half width inside the field.
    int margin = 2;
    if (outline) {
        SIZE half{int(outline->GetWidth() * scale / 2), 0};
        m_dc.HIMETRICtoDP(&half);
        margin += std::abs(int(half.cx));
    }
    const int pixel = std::max(1, m_dc.GetPixelSize());
    RECT r{std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
           std::max(rc.top, rc.bottom)};
    r = RECT{r.left + margin * pixel, r.top + margin * pixel, r.right - margin * pixel, r.bottom - margin * pixel};
    std::swap(r.top, r.bottom); // y points up in 0.01 mm
    if (fill) {
        fill->SetScale(scale);
        fill->SetColorRange(5, 3);
        fill->Paint(&m_dc, r, 0, nullptr);
    }
    if (outline) {
        outline->SetScale(scale);
        outline->SetRealScale(1);
        POINT path[5] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
        outline->Paint(&m_dc, path, 5, 0, 0, 1.0, 0, nullptr);
    }
}

std::vector<COLORREF> SymbolPicture::Pixels() const
{
    BITMAP bm{};
    const_cast<CBitmap&>(m_bitmap).GetBitmap(&bm);
    std::vector<BYTE> bits(size_t(bm.bmWidthBytes) * m_height);
    const_cast<CBitmap&>(m_bitmap).GetBitmapBits(DWORD(bits.size()), bits.data());
    std::vector<COLORREF> px(size_t(m_width) * m_height);
    for (int y = 0; y < m_height; ++y) {
        const BYTE* row = bits.data() + size_t(y) * bm.bmWidthBytes;
        for (int x = 0; x < m_width; ++x)
            px[size_t(y) * m_width + x] = RGB(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
    }
    return px;
}

int SymbolPicture::InkCount() const
{
    const std::vector<COLORREF> px = Pixels();
    return int(std::count_if(px.begin(), px.end(), [](COLORREF c) { return c != RGB(255, 255, 255); }));
}

namespace {

cairo_surface_t* ToSurface(const std::vector<COLORREF>& px, int w, int h)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = px[size_t(y) * w + x];
            reinterpret_cast<uint32_t*>(data + y * stride)[x] =
                uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
        }
    cairo_surface_mark_dirty(s);
    return s;
}

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<std::vector<unsigned char>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

bool WritePng(const std::vector<COLORREF>& px, int w, int h, const std::string& path)
{
    cairo_surface_t* s = ToSurface(px, w, h);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

std::vector<unsigned char> PngBytes(const std::vector<COLORREF>& px, int w, int h)
{
    std::vector<unsigned char> out;
    cairo_surface_t* s = ToSurface(px, w, h);
    cairo_surface_write_to_png_stream(s, Append, &out);
    cairo_surface_destroy(s);
    return out;
}

} // namespace sample
