/*
 * Turns model objects into the COM wrappers that clients hold. WrapObject tries the colour ramp
 * and passes everything else to WrapLayer, which picks by dynamic type. Creation ends in Make,
 * which gives each wrapper the caller's library state.
 */
#include "LayerFactory.h"

#include "ColorRamp.h"
#include "FillSymbol.h"
#include "LineSymbol.h"
#include "MarkerSymbol.h"
#include "nomralib32/symbols/ColorRamp.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/symbols/ShadeSymbol.h"

namespace {

// Throws when creation fails, so a null from the functions below means there was no object or its
// kind has no wrapper, never a failed creation.
template <class W, class M> W* Make(const LibraryStatePtr& state, M* object)
{
    HRESULT hr = S_OK;
    W* w = CComObject<W>::Create(&hr, state, object);
    if (!w)
        throw _com_error(hr);
    return w;
}

} // namespace

IMarkerSymbol* WrapMarker(const LibraryStatePtr& state, Nomra::CMarkerSymbol* marker)
{
    return marker ? Make<CMarkerSymbol>(state, marker) : nullptr;
}

ILineSymbol* WrapLine(const LibraryStatePtr& state, Nomra::CLineSymbol* line)
{
    return line ? Make<CLineSymbol>(state, line) : nullptr;
}

IVariantSymbol* WrapLayer(const LibraryStatePtr& state, Nomra::CNomra32Object* layer)
{
    // A dynamic_cast of null gives null, so a null layer falls through to the last return.
    if (auto* line = dynamic_cast<Nomra::CLineSymbol*>(layer))
        return WrapLine(state, line);
    if (auto* marker = dynamic_cast<Nomra::CMarkerSymbol*>(layer))
        return WrapMarker(state, marker);
    if (auto* area = dynamic_cast<Nomra::CShadeSymbol*>(layer))
        return Make<CFillSymbol>(state, area);
    return nullptr;
}

INomra32Object* WrapObject(const LibraryStatePtr& state, Nomra::CNomra32Object* object)
{
    if (auto* ramp = dynamic_cast<Nomra::CColorRamp*>(object))
        return Make<CColorRamp>(state, ramp);
    return WrapLayer(state, object);
}
