#include "SymbolPreview.h"

#include "PlaceholderImages.h"
#include "nomralib32/symbols/CompositeSymbolInfo.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "nomralib32/symbols/SymbolPicture.h"
#include "nomralib32/symbols/VariantSymbol.h"
#include "rendercore/MapDC.h"

namespace CatalogView {

CSymbolPreview::CSymbolPreview(Nomra::CSymbolInfo* symbol) : m_pSymbol(symbol) {}

void CSymbolPreview::LoadPlaceholders()
{
    // Loaded on first need: most symbols have graphics and never show one.
    if (m_placeholders.GetSafeHandle())
        return;
    m_placeholders.Create(kPlaceholderSize, kPlaceholderSize, ILC_COLOR16 | ILC_MASK, 0, 1);
    CBitmap bitmap;
    // Without the bitmap the list stays empty and placeholders show their cross only.
    if (AfxLoadBitmap(kPlaceholderBitmapId, bitmap))
        m_placeholders.Add(&bitmap, kPlaceholderMask);
    m_placeholders.SetBkColor(RGB(255, 255, 255));
}

CSymbolPreview::~CSymbolPreview() { m_placeholders.DeleteImageList(); }

void CSymbolPreview::Paint(CMapDC* dc, RECT rc, double scale)
{
    if (!dc)
        return;
    if (!m_pSymbol) {
        Placeholder(dc, rc, 0);
        return;
    }
    if (dynamic_cast<Nomra::CCompositeSymbolInfo*>(m_pSymbol)) {
        Nomra::PaintSymbol(dc, m_pSymbol, rc, scale);
        return;
    }
    Nomra::CVariantSymbol* layer = m_pSymbol->GetSymbol();
    const UINT kind = m_pSymbol->TypeIs();
    if (!layer)
        Placeholder(dc, rc, kind);
    else if (Nomra::IsLayerType(kind))
        Nomra::PaintLayerChain(dc, layer, rc, scale);
}

void CSymbolPreview::Placeholder(CMapDC* dc, const RECT& rc, UINT kind)
{
    Nomra::PaintPlaceholder(dc, rc);
    LoadPlaceholders();
    if (!Nomra::IsLayerType(kind) || int(kind) > m_placeholders.GetImageCount())
        return;
    // 18 device pixels up and left of the centre, in the context's own units.
    POINT at{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    dc->LPtoDP(&at);
    at.x -= kPlaceholderSize / 2;
    at.y -= kPlaceholderSize / 2;
    dc->DPtoLP(&at);
    m_placeholders.Draw(dc, int(kind - Nomra::MarkerLayer), at, ILD_NORMAL);
}

}  // namespace CatalogView
