/*
 * Paints an enlarged symbol on white and picks the scale by the kind of symbol. PaintMagnifier
 * switches to MM_HIMETRIC first, since the client size and the marker's box must share a unit for
 * their ratio. Composites, lines, fills and a null symbol then use the given factor, while a
 * marker with graphics is scaled by MagnifiedMarkerScale and gets the cross hair.
 */
#include "MagnifierPaint.h"

#include <algorithm>
#include <cstdlib>

#include "SymbolPreview.h"
#include "gdi/Pen.h"
#include "nomralib32/symbols/CompositeSymbolInfo.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/symbols/MarkerSymbol2.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "rendercore/ScreenDC.h"

namespace CatalogView {

double MagnifiedMarkerScale(SIZE client, SIZE box, double factor)
{
    const double bw = std::abs(double(box.cx)), bh = std::abs(double(box.cy));
    const double cw = std::abs(double(client.cx)), ch = std::abs(double(client.cy));
    if (bw == 0 && bh == 0)
        return factor;
    if (bw == 0)
        return 0.5 * ch / bh;
    if (bh == 0)
        return 0.5 * cw / bw;
    // A 6000 x 4000 client and a 1000 x 500 box give ratios 6 and 8, so the scale is 3 and the box
    // spans 3000 of the 6000.
    return 0.5 * std::min(cw / bw, ch / bh);
}

namespace {

bool IsSimpleMarker(Nomra::CSymbolInfo* symbol)
{
    return symbol && !dynamic_cast<Nomra::CCompositeSymbolInfo*>(symbol) && symbol->TypeIs() == Nomra::MarkerLayer;
}

void CrossHair(CScreenDC& dc, const RECT& rc)
{
    CPen pen(PS_DOT, 0, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    // The midpoint is right for either sign of y, whose axis points up in MM_HIMETRIC.
    const int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;
    dc.MoveTo(rc.left, cy);
    dc.LineTo(rc.right, cy);
    dc.MoveTo(cx, rc.bottom);
    dc.LineTo(cx, rc.top);
    // The old pen goes back before pen is destroyed, as a selected GDI object must not be deleted.
    dc.SelectObject(old);
}

}  // namespace

void PaintMagnifier(CScreenDC& dc, SIZE clientPixels, Nomra::CSymbolInfo* symbol, double factor)
{
    dc.SetMapMode(MM_HIMETRIC);
    SIZE client = clientPixels;
    dc.DPtoHIMETRIC(&client);
    RECT rc{0, 0, clientPixels.cx, clientPixels.cy};
    dc.DPtoLP(&rc);
    dc.FillSolidRect(&rc, RGB(255, 255, 255), 1);

    CSymbolPreview preview(symbol);
    if (!IsSimpleMarker(symbol)) {
        const UINT kind = symbol ? symbol->TypeIs() : UINT(Nomra::NoLayerType);
        if (!symbol || dynamic_cast<Nomra::CCompositeSymbolInfo*>(symbol) || kind == Nomra::LineLayer ||
            kind == Nomra::ShadeLayer)
            preview.Paint(&dc, rc, factor);
        // Symbols of other kinds leave just the white field.
        return;
    }
    auto* marker = dynamic_cast<Nomra::CMarkerSymbol*>(symbol->GetSymbol());
    if (!marker) {
        preview.Paint(&dc, rc, factor);  // the placeholder of a marker without graphics
        return;
    }
    CSize box;
    Nomra::CMarkerSymbol2(marker).GetMarkerBBox(box);
    preview.Paint(&dc, rc, MagnifiedMarkerScale(client, box, factor));
    CrossHair(dc, rc);
}

}  // namespace CatalogView
