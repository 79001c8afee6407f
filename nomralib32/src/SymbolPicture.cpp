#include "nomralib32/SymbolPicture.h"

#include <vector>

#include "nomralib32/LineSymbol.h"
#include "nomralib32/MarkerSymbol.h"

namespace Nomra {

namespace {

constexpr int kMarkerRoom = 10;

void PaintLine(CMapDC* dc, CLineSymbol* line, const RECT& rc, double scale)
{
    line->SetScale(scale);
    line->SetRealScale(1);
    const int middle = (rc.top + rc.bottom) / 2;
    POINT pts[2] = {{rc.left, middle}, {rc.right, middle}};
    if (line->GetBeginMarker())
        pts[0].x += kMarkerRoom;
    if (line->GetEndMarker())
        pts[1].x -= kMarkerRoom;
    line->Paint(dc, pts, 2, 0, 0, 1.0, 0, nullptr);
}

} // namespace

void PaintLayerChain(CMapDC* dc, CVariantSymbol* layer, const RECT& rc, double scale)
{
    if (!dc || !layer)
        return;
    if (auto* marker = dynamic_cast<CMarkerSymbol*>(layer)) {
        marker->SetScale(scale);
        const POINT centre{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        marker->Paint(dc, centre, 0, false, 0, 1.0, nullptr);
    } else if (auto* line = dynamic_cast<CLineSymbol*>(layer)) {
        PaintLine(dc, line, rc, scale);
    }
}

CSymbolPicture::CSymbolPicture(int width, int height) : m_width(width), m_height(height)
{
    m_memory.CreateCompatibleDC(nullptr);
    m_bitmap.CreateBitmap(width, height, 1, 32, nullptr);
    m_oldBitmap = m_memory.SelectObject(&m_bitmap)->m_hObject;
    m_dc.AttachDC(&m_memory);
    // The mode must be set before DPtoLP, which converts with the current one. As y points up
    // here, the field's bottom comes out below its top.
    m_dc.SetMapMode(MM_HIMETRIC);
    m_field = RECT{0, 0, width - 2, height - 2};
    m_dc.DPtoLP(&m_field);
}

CSymbolPicture::~CSymbolPicture()
{
    // GDI does not delete a bitmap that is still selected into a device context, so the old one is
    // put back first.
    m_memory.SelectObject(m_oldBitmap);
}

void CSymbolPicture::Paint(CVariantSymbol* layer, double scale)
{
    RECT all{0, 0, m_width, m_height};
    m_dc.DPtoLP(&all);
    m_dc.FillSolidRect(&all, RGB(255, 255, 255), 1);
    PaintLayerChain(&m_dc, layer, m_field, scale);
}

std::vector<COLORREF> CSymbolPicture::Pixels() const
{
    BITMAP bm{};
    m_bitmap.GetBitmap(&bm);
    std::vector<BYTE> bits(size_t(bm.bmWidthBytes) * size_t(m_height));
    m_bitmap.GetBitmapBits(DWORD(bits.size()), bits.data());
    std::vector<COLORREF> pixels(size_t(m_width) * size_t(m_height));
    for (int y = 0; y < m_height; ++y) {
        const BYTE* row = bits.data() + size_t(y) * size_t(bm.bmWidthBytes);
        for (int x = 0; x < m_width; ++x)
            pixels[size_t(y) * size_t(m_width) + size_t(x)] = RGB(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
    }
    return pixels;
}

} // namespace Nomra
