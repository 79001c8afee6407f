/*
 * Lets clients read, paint and export one area layer of a library. Painting uses the client's
 * rectangle, while pictures and metafile files use one worked out from the periods of the whole
 * layer chain. Wrappers for the line, outline and marker are kept after first use and released
 * with this object.
 */
#include "FillSymbol.h"

#include <cstdlib>
#include <numeric>

#include "ComRef.h"
#include "DrawSupport.h"
#include "Picture.h"
#include "nomralib32/symbols/ShadeSymbol.h"
#include "rendercore/ScreenDC.h"

namespace {

// The least common multiple of |a| and |b|, as a signed 16-bit value.
SHORT Lcm(int a, int b)
{
    a = std::abs(a);
    b = std::abs(b);
    if (a == 0)
        return 0;
    // Dividing first keeps the intermediate value small: 300 and 200 give 300 / 100 * 200 = 600.
    // The zero test above also keeps two zeros from dividing by a gcd of 0.
    return SHORT(a / std::gcd(a, b) * b);
}

// Zero counts as no period, so the other value wins: Combine(0, 200) is 200 and Combine(300, 0) is
// 300. A plain multiple would be 0 and lose the period found so far.
SHORT Combine(SHORT x, int period)
{
    if (x == 0)
        return SHORT(period);
    return period == 0 ? x : Lcm(x, period);
}

DrawProc ChainDrawing(Nomra::CShadeSymbol* area)
{
    RECT rc = CFillSymbol::PictureRect(area);
    // Captured by value because the routine outlives this function. The 0 stands where Do_Paint
    // passes its one-layer flag, so the whole chain is drawn.
    return [=](CScreenDC& dc) mutable { area->Paint(&dc, rc, 0, nullptr); };
}


} // namespace

CFillSymbol::~CFillSymbol()
{
    ReleaseIf(m_pLine);
    ReleaseIf(m_pOutline);
    ReleaseIf(m_pMarker);
}

const ComInterfaceEntry* CFillSymbol::InterfaceTable()
{
    static const ComInterfaceEntry table[] = {COM_INTERFACE_ENTRY(CFillSymbol, IFillSymbol, IID_IFillSymbol),
                                              COM_INTERFACE_ENTRY(CFillSymbol, IFillSymbol, IID_IVariantSymbol),
                                              COM_INTERFACE_ENTRY(CFillSymbol, IFillSymbol, IID_INomra32Object),
                                              COM_INTERFACE_ENTRY(CFillSymbol, IFillSymbol, IID_IDispatch),
                                              {nullptr, nullptr}};
    return table;
}

RECT CFillSymbol::PictureRect(const Nomra::CShadeSymbol* area)
{
    SHORT x = SHORT(area->GetPeriodX());
    SHORT y = SHORT(area->GetPeriodY());
    // Layers of other kinds are passed over, but the walk goes on behind them. Periods of 300 and
    // 200 combine to 600, which makes the rectangle 1800 wide; with no period in any area layer it
    // is empty.
    for (const Nomra::CNomra32Object* l = area->GetNextLayer(); l; l = l->GetNextLayer())
        if (const auto* next = dynamic_cast<const Nomra::CShadeSymbol*>(l)) {
            x = Combine(x, SHORT(next->GetPeriodX()));
            y = Combine(y, SHORT(next->GetPeriodY()));
        }
    return RECT{0, 0, 3 * x, 3 * y};
}

HRESULT CFillSymbol::Do_Paint(OLE_HANDLE hdc, INT left, INT top, INT right, INT bottom, VARIANT_BOOL bOneLayer)
{
    Nomra::CShadeSymbol* area = Layer();
    RECT rc = {left, top, right, bottom};
    // Only VARIANT_TRUE itself, which is -1, asks for one layer; any other value paints the chain.
    return PaintOnClientDC(hdc, [&](CScreenDC& dc) { area->Paint(&dc, rc, bOneLayer == VARIANT_TRUE, nullptr); });
}

HRESULT CFillSymbol::Do_get_GridType(GridType* pVal)
{
    *pVal = GridType(Layer()->GetGridType());
    return S_OK;
}

HRESULT CFillSymbol::Do_get_Line(ILineSymbol** pVal)
{
    Nomra::CLineSymbol* l = Layer()->GetHatchLine();
    return CachedWrapper(m_pLine, pVal, [&] { return WrapLine(State(), l); });
}

HRESULT CFillSymbol::Do_get_Marker(IMarkerSymbol** pVal)
{
    Nomra::CMarkerSymbol* m = Layer()->GetMarker();
    return CachedWrapper(m_pMarker, pVal, [&] { return WrapMarker(State(), m); });
}

HRESULT CFillSymbol::Do_get_Outline(ILineSymbol** pVal)
{
    Nomra::CLineSymbol* l = Layer()->GetOutline();
    return CachedWrapper(m_pOutline, pVal, [&] { return WrapLine(State(), l); });
}

HRESULT CFillSymbol::Do_get_PeriodX(INT* pVal)
{
    *pVal = Layer()->GetPeriodX();
    return S_OK;
}

HRESULT CFillSymbol::Do_get_PeriodY(INT* pVal)
{
    *pVal = Layer()->GetPeriodY();
    return S_OK;
}

HRESULT CFillSymbol::Do_get_OffsetX(INT* pVal)
{
    *pVal = Layer()->GetOffsetX();
    return S_OK;
}

HRESULT CFillSymbol::Do_get_OffsetY(INT* pVal)
{
    *pVal = Layer()->GetOffsetY();
    return S_OK;
}

HRESULT CFillSymbol::Do_get_Flags(INT* pVal)
{
    *pVal = Layer()->GetFillFlags();
    return S_OK;
}

HRESULT CFillSymbol::Do_get_DotSize(INT* pVal)
{
    *pVal = Layer()->GetDotSize();
    return S_OK;
}

HRESULT CFillSymbol::Do_get_Picture(IPictureDisp** pVal)
{
    // Without a file name the metafile stays in memory. Its MM_HIMETRIC unit is 0.01 mm, the same
    // as that of the periods.
    return CPicture::Create(RecordMetafile(nullptr, true, ChainDrawing(Layer())), pVal);
}

HRESULT CFillSymbol::Do_CreateEnhancedMetaFile(BSTR filename)
{
    return WriteMetafileFile(filename, true, ChainDrawing(Layer()));
}
