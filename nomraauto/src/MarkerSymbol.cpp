/*
 * Exposes one marker layer to automation clients. The property getters read straight from the
 * model marker that Layer() returns, while the drawing members wrap its Paint call in a lambda and
 * leave the device context to the helper they pass it to. Painting for a client uses the client's
 * position and colours; metafiles and pictures share CellDrawing, which centres the marker in its
 * own cell.
 */
#include "MarkerSymbol.h"

#include "DrawSupport.h"
#include "Picture.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "rendercore/ScreenDC.h"

namespace {

// The marker in the middle of its cell (0, 0, cell width, cell height).
DrawProc CellDrawing(Nomra::CMarkerSymbol* marker, int angle)
{
    // The halves are truncated to whole units: a cell 25 wide and 18 high gives the centre (12,
    // 9).
    const POINT centre = {LONG(marker->GetCellWidth() / 2), LONG(marker->GetCellHeight() / 2)};
    // Captures by value, since centre and angle are gone once this function returns. Only the
    // marker's pointer is copied, so the marker must outlive the drawing.
    return [=](CScreenDC& dc) { marker->Paint(&dc, centre, angle, false, 0, 1.0, nullptr); };
}

} // namespace

const ComInterfaceEntry* CMarkerSymbol::InterfaceTable()
{
    // The same IMarkerSymbol pointer answers all four identifiers; the library looks layers up
    // through IID_IVariantSymbol.
    static const ComInterfaceEntry table[] = {COM_INTERFACE_ENTRY(CMarkerSymbol, IMarkerSymbol, IID_IMarkerSymbol),
                                              COM_INTERFACE_ENTRY(CMarkerSymbol, IMarkerSymbol, IID_IVariantSymbol),
                                              COM_INTERFACE_ENTRY(CMarkerSymbol, IMarkerSymbol, IID_INomra32Object),
                                              COM_INTERFACE_ENTRY(CMarkerSymbol, IMarkerSymbol, IID_IDispatch),
                                              {nullptr, nullptr}};
    return table;
}

HRESULT CMarkerSymbol::Do_Paint(OLE_HANDLE hdc, INT x, INT y, INT angle, VARIANT_BOOL inColor, ULONG dwOwnerClr,
                                DOUBLE nCoeff)
{
    Nomra::CMarkerSymbol* marker = Layer();
    return PaintOnClientDC(hdc, [&](CScreenDC& dc) {
        // Only VARIANT_TRUE (-1) turns inColor on; a client passing 1 gets false.
        marker->Paint(&dc, POINT{x, y}, angle, inColor == VARIANT_TRUE, COLORREF(dwOwnerClr), nCoeff, nullptr);
    });
}

HRESULT CMarkerSymbol::Do_get_FontName(BSTR* pVal)
{
    *pVal = _bstr_t(Layer()->GetFaceName().GetString()).copy();
    return S_OK;
}

HRESULT CMarkerSymbol::Do_get_SymbolPos(INT* pVal)
{
    *pVal = Layer()->GetGlyph();
    return S_OK;
}

HRESULT CMarkerSymbol::Do_get_Height(INT* pVal)
{
    *pVal = Layer()->GetCellHeight();
    return S_OK;
}

HRESULT CMarkerSymbol::Do_get_Width(INT* pVal)
{
    *pVal = Layer()->GetCellWidth();
    return S_OK;
}

HRESULT CMarkerSymbol::Do_get_HGlyph(INT* pVal)
{
    *pVal = Layer()->GetGlyphHeight();
    return S_OK;
}

HRESULT CMarkerSymbol::Do_get_WGlyph(INT* pVal)
{
    *pVal = Layer()->GetGlyphWidth();
    return S_OK;
}

HRESULT CMarkerSymbol::Do_get_OffsetX(INT* pVal)
{
    *pVal = Layer()->GetOffsetX();
    return S_OK;
}

HRESULT CMarkerSymbol::Do_get_OffsetY(INT* pVal)
{
    *pVal = Layer()->GetOffsetY();
    return S_OK;
}

HRESULT CMarkerSymbol::Do_get_Flags(INT* pVal)
{
    *pVal = Layer()->GetFlags();
    return S_OK;
}

HRESULT CMarkerSymbol::Do_CreateEnhancedMetaFile(BSTR filename)
{
    return WriteMetafileFile(filename, true, CellDrawing(Layer(), 0));
}

HRESULT CMarkerSymbol::Do_get_Picture(INT angle, IPictureDisp** pVal)
{
    // The recorded metafile goes straight to the picture, which takes it over; a null one makes
    // Create return E_FAIL.
    return CPicture::Create(RecordMetafile(nullptr, false, CellDrawing(Layer(), angle)), pVal);
}
