/*
 * Paints symbols into a rectangle of a device context and offers a memory bitmap to do it in.
 * PaintSymbol chooses between a composite, a layer chain and a crossed placeholder, and
 * PaintLayerChain picks the painter by the type of the first layer. The painters write scale and
 * colour range into the symbol itself, so those settings remain after the call. CSymbolPicture
 * clears its bitmap, paints through the same functions in himetric units, and hands the result
 * back as pixels.
 */
#include "nomralib32/symbols/SymbolPicture.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "gdi/Pen.h"
#include "nomralib32/symbols/CompositeSymbolInfo.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/LineSymbol2.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/symbols/ShadeSymbol.h"
#include "nomralib32/symbols/SymbolInfo.h"

namespace Nomra {

namespace {

constexpr int kMarkerRoom = 10;
constexpr int kRampStrips = 6;

void PaintMarker(CMapDC* dc, CMarkerSymbol* marker, const RECT& rc, double scale)
{
    marker->SetScale(scale);
    const POINT centre{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    marker->Paint(dc, centre, 0, false, 0, 1.0, nullptr);
}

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
    line->Paint(dc, pts, 2, 0, 0, 1.0, LineAllLayers, nullptr);
}

// A ramped uniform fill shown enlarged or reduced: the ramp in six strips,
// then the layers after it over the whole rectangle.
bool PaintRampStrips(CMapDC* dc, CShadeSymbol* fill, const RECT& rc, double scale)
{
    // At scale 1.0 the caller paints the fill once with a single middle colour instead.
    if (scale == 1.0 || !fill->IsColorRange() || fill->GetGridType() != UniformFill)
        return false;
    const int width = rc.right - rc.left;
    for (int p = 0; p < kRampStrips; ++p) {
        // Multiplying before dividing makes neighbours share an edge and the last strip end at the
        // right side. A width of 100 gives edges at 0, 16, 33, 50, 66, 83 and 100.
        RECT strip{rc.left + width * p / kRampStrips, rc.top, rc.left + width * (p + 1) / kRampStrips, rc.bottom};
        fill->SetColorRange(kRampStrips, short(p + 1));
        fill->Paint(dc, strip, 1, nullptr);
    }
    if (auto* next = dynamic_cast<CShadeSymbol*>(fill->GetNextLayer())) {
        RECT all = rc;
        next->Paint(dc, all, 0, nullptr);
    }
    return true;
}

void PaintFill(CMapDC* dc, CShadeSymbol* fill, const RECT& rc, double scale)
{
    fill->SetScale(scale);
    fill->SetRealScale(1);
    if (PaintRampStrips(dc, fill, rc, scale))
        return;
    // Step 3 of 5 is the middle of the ramp, the same step GetRGBColor falls back on when no range
    // is set.
    fill->SetColorRange(5, 3);
    RECT all = rc;
    fill->Paint(dc, all, 0, nullptr);
}

// The field of a composite: normalised and shrunk by two pixels plus the
// outline's reach below its guide line, y turned up in the metric modes.
RECT CompositeField(CMapDC* dc, CLineSymbol* outline, const RECT& rc, double scale)
{
    int margin = 2;
    if (outline) {
        // The reach is scaled first and then turned into pixels, since the margin is counted in
        // pixels up to this point.
        SIZE reach{int(CLineSymbol2(outline).GetLeftMargin() * scale), 0};
        dc->HIMETRICtoDP(&reach);
        margin += std::abs(int(reach.cx));
    }
    // Back from pixels to the units of the rectangle: a reach of 3 makes a margin of 5, and a
    // pixel size of 26 an inset of 130. The lower bound of 1 keeps the inset from vanishing.
    const int inset = margin * std::max(1, dc->GetPixelSize());
    RECT r{std::min(rc.left, rc.right) + inset, std::min(rc.top, rc.bottom) + inset,
           std::max(rc.left, rc.right) - inset, std::max(rc.top, rc.bottom) - inset};
    // The min and max above put the smaller y in top. Where y grows upwards the upper edge has the
    // larger y, hence the swap.
    const int mode = dc->GetMapMode();
    if (mode == MM_HIMETRIC || mode == MM_LOMETRIC)
        std::swap(r.top, r.bottom);
    return r;
}

void PaintComposite(CMapDC* dc, CCompositeSymbolInfo* composite, const RECT& rc, double scale)
{
    CShadeSymbol* fill = composite->GetFillSymbol();
    CLineSymbol* outline = composite->GetOutlineSymbol();
    RECT r = CompositeField(dc, outline, rc, scale);
    if (fill) {
        fill->SetScale(scale);
        fill->Paint(dc, r, 0, nullptr);
    }
    // The outline comes after the fill so that it lies on top of it.
    if (outline) {
        outline->SetScale(scale);
        outline->SetRealScale(1);
        // The first corner is repeated as the fifth point to close the frame.
        POINT path[5] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
        outline->Paint(dc, path, 5, 0, 0, 1.0, LineAllLayers, nullptr);
    }
}

} // namespace

// A layer that is neither marker, line nor fill draws nothing, and so does a null layer; the
// placeholder is left to PaintSymbol.
void PaintLayerChain(CMapDC* dc, CVariantSymbol* layer, const RECT& rc, double scale)
{
    if (!dc || !layer)
        return;
    if (auto* marker = dynamic_cast<CMarkerSymbol*>(layer))
        PaintMarker(dc, marker, rc, scale);
    else if (auto* line = dynamic_cast<CLineSymbol*>(layer))
        PaintLine(dc, line, rc, scale);
    else if (auto* fill = dynamic_cast<CShadeSymbol*>(layer))
        PaintFill(dc, fill, rc, scale);
}

void PaintPlaceholder(CMapDC* dc, const RECT& rc)
{
    if (!dc)
        return;
    CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(rc.left, rc.top);
    dc->LineTo(rc.right, rc.bottom);
    dc->MoveTo(rc.left, rc.bottom);
    dc->LineTo(rc.right, rc.top);
    // The local pen is destroyed on return, so it must be out of the context by then.
    dc->SelectObject(old);
}

void PaintSymbol(CMapDC* dc, CSymbolInfo* symbol, const RECT& rc, double scale)
{
    if (!dc)
        return;
    if (!symbol) {
        PaintPlaceholder(dc, rc);
    } else if (auto* composite = dynamic_cast<CCompositeSymbolInfo*>(symbol)) {
        // Tested before GetSymbol, because a composite is drawn from its own fill and outline.
        // With neither of them it stays blank rather than crossed.
        PaintComposite(dc, composite, rc, scale);
    } else if (CVariantSymbol* layer = symbol->GetSymbol()) {
        PaintLayerChain(dc, layer, rc, scale);
    } else {
        PaintPlaceholder(dc, rc);
    }
}

// Expects 32 bits per pixel with blue first: pixel 2 of a row takes blue, green and red from bytes
// 8, 9 and 10. Rows are stepped by the bitmap's own byte width, and width and height must not
// exceed its size.
std::vector<COLORREF> BitmapPixels(const CBitmap& bitmap, int width, int height)
{
    BITMAP bm{};
    bitmap.GetBitmap(&bm);
    std::vector<BYTE> bits(size_t(bm.bmWidthBytes) * size_t(height));
    bitmap.GetBitmapBits(DWORD(bits.size()), bits.data());
    std::vector<COLORREF> pixels(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const BYTE* row = bits.data() + size_t(y) * size_t(bm.bmWidthBytes);
        for (int x = 0; x < width; ++x)
            pixels[size_t(y) * size_t(width) + size_t(x)] = RGB(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
    }
    return pixels;
}

CSymbolPicture::CSymbolPicture(int width, int height) : m_width(width), m_height(height)
{
    m_memory.CreateCompatibleDC(nullptr);
    m_bitmap.CreateBitmap(width, height, 1, 32, nullptr);
    // The handle of the previous bitmap is kept so that the destructor can select it back before
    // m_bitmap is destroyed.
    m_oldBitmap = m_memory.SelectObject(&m_bitmap)->m_hObject;
    m_dc.AttachDC(&m_memory);
    m_dc.SetMapMode(MM_HIMETRIC);
    // Given in pixels, two short of the bitmap each way, then converted. The mapping mode has to
    // be set before the conversion.
    m_field = RECT{0, 0, width - 2, height - 2};
    m_dc.DPtoLP(&m_field);
}

CSymbolPicture::~CSymbolPicture()
{
    m_memory.SelectObject(m_oldBitmap);
}

void CSymbolPicture::Clear()
{
    RECT all{0, 0, m_width, m_height};
    m_dc.DPtoLP(&all);
    m_dc.FillSolidRect(&all, RGB(255, 255, 255), 1);
}

void CSymbolPicture::Paint(CVariantSymbol* layer, double scale)
{
    Clear();
    PaintLayerChain(&m_dc, layer, m_field, scale);
}

void CSymbolPicture::Paint(CSymbolInfo* symbol, double scale)
{
    Clear();
    // A null entry leaves the picture white here, while PaintSymbol called directly would draw the
    // cross.
    if (symbol)
        PaintSymbol(&m_dc, symbol, m_field, scale);
}

std::vector<COLORREF> CSymbolPicture::Pixels() const
{
    return BitmapPixels(m_bitmap, m_width, m_height);
}

} // namespace Nomra
