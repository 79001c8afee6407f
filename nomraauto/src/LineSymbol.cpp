/*
 * Lets clients read one line layer of a library and paint it along their own points. Do_Paint
 * copies the client's array into a vector and draws through PaintOnClientDC, while the getters
 * read the model layer on each call. The three marker wrappers are made when first asked for and
 * released with this object.
 */
#include "LineSymbol.h"

#include <vector>

#include "ComRef.h"
#include "DrawSupport.h"
#include "com/SafeArray.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "rendercore/ScreenDC.h"

namespace {

// The points of a client's array of _POINTL; false for an array of another shape.
bool ReadPoints(SAFEARRAY* array, std::vector<POINT>& points)
{
    // Eight bytes hold one pair of 32-bit coordinates. The size is checked because the data is
    // read below as raw integers, and smaller elements would make that read run past the end.
    if (!array || SafeArrayGetDim(array) != 1 || SafeArrayGetElemsize(array) != 8)
        return false;
    LONG lo = 0, hi = -1;
    if (FAILED(SafeArrayGetLBound(array, 1, &lo)) || FAILED(SafeArrayGetUBound(array, 1, &hi)) || hi < lo)
        return false;
    void* data = nullptr;
    if (FAILED(SafeArrayAccessData(array, &data)))
        return false;
    const auto* xy = static_cast<const int32_t*>(data);
    // The lower bound need not be 0: bounds 1 to 3 give three points, and points[1] is read from
    // xy[2] and xy[3].
    points.resize(size_t(hi - lo) + 1);
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = POINT{xy[2 * i], xy[2 * i + 1]};
    // The points are copied by now, so the array is unlocked before any drawing starts.
    SafeArrayUnaccessData(array);
    return true;
}


} // namespace

// A marker that was never asked for is still null, which ReleaseIf accepts.
CLineSymbol::~CLineSymbol()
{
    ReleaseIf(m_pTemplateMarker);
    ReleaseIf(m_pBeginMarker);
    ReleaseIf(m_pEndMarker);
}

const ComInterfaceEntry* CLineSymbol::InterfaceTable()
{
    static const ComInterfaceEntry table[] = {COM_INTERFACE_ENTRY(CLineSymbol, ILineSymbol, IID_ILineSymbol),
                                              COM_INTERFACE_ENTRY(CLineSymbol, ILineSymbol, IID_IVariantSymbol),
                                              COM_INTERFACE_ENTRY(CLineSymbol, ILineSymbol, IID_INomra32Object),
                                              COM_INTERFACE_ENTRY(CLineSymbol, ILineSymbol, IID_IDispatch),
                                              {nullptr, nullptr}};
    return table;
}

HRESULT CLineSymbol::Do_Paint(OLE_HANDLE hdc, SAFEARRAY* array, INT OffsetX, INT OffsetY, DOUBLE Scale,
                              VARIANT_BOOL OneLayer)
{
    Nomra::CLineSymbol* line = Layer();
    std::vector<POINT> points;
    // Checked before the device context is looked up, so a bad array gives E_INVALIDARG even when
    // hdc is bad too.
    if (!ReadPoints(array, points))
        return E_INVALIDARG;
    // Capturing by reference works because the drawing is done before PaintOnClientDC returns.
    return PaintOnClientDC(hdc, [&](CScreenDC& dc) {
        const int mode = OneLayer == VARIANT_TRUE ? Nomra::LineFirstLayer : Nomra::LineAllLayers;
        line->Paint(&dc, points.data(), int(points.size()), OffsetX, OffsetY, Scale, mode, nullptr);
    });
}

HRESULT CLineSymbol::Do_get_Offset(INT* pVal)
{
    *pVal = Layer()->GetOffset();
    return S_OK;
}

HRESULT CLineSymbol::Do_get_BeginMarkerOffset(INT* pVal)
{
    *pVal = Layer()->GetBeginOffset();
    return S_OK;
}

HRESULT CLineSymbol::Do_get_EndMarkerOffset(INT* pVal)
{
    *pVal = Layer()->GetEndOffset();
    return S_OK;
}

HRESULT CLineSymbol::Do_get_Width(INT* pVal)
{
    *pVal = Layer()->GetWidth();
    return S_OK;
}

// The client gets a new string of its own to free, not the model's text.
HRESULT CLineSymbol::Do_get_Template(BSTR* pVal)
{
    *pVal = _bstr_t(Layer()->GetTemplate().GetString()).copy();
    return S_OK;
}

HRESULT CLineSymbol::Do_get_Dash(INT* pVal)
{
    *pVal = Layer()->GetDash();
    return S_OK;
}

HRESULT CLineSymbol::Do_get_Delay(INT* pVal)
{
    *pVal = Layer()->GetDelay();
    return S_OK;
}

HRESULT CLineSymbol::Do_get_Gap(INT* pVal)
{
    *pVal = Layer()->GetGap();
    return S_OK;
}

HRESULT CLineSymbol::Do_get_Marker(IMarkerSymbol** pVal)
{
    Nomra::CMarkerSymbol* m = Layer()->GetTemplateMarker();
    // The lambda puts off WrapMarker until a wrapper is really needed; for a line without this
    // marker it gives null.
    return CachedWrapper(m_pTemplateMarker, pVal, [&] { return WrapMarker(State(), m); });
}

HRESULT CLineSymbol::Do_get_BeginMarker(IMarkerSymbol** pVal)
{
    Nomra::CMarkerSymbol* m = Layer()->GetBeginMarker();
    return CachedWrapper(m_pBeginMarker, pVal, [&] { return WrapMarker(State(), m); });
}

HRESULT CLineSymbol::Do_get_EndMarker(IMarkerSymbol** pVal)
{
    Nomra::CMarkerSymbol* m = Layer()->GetEndMarker();
    return CachedWrapper(m_pEndMarker, pVal, [&] { return WrapMarker(State(), m); });
}

HRESULT CLineSymbol::Do_get_Style(INT* pVal)
{
    *pVal = Layer()->GetStyle();
    return S_OK;
}
