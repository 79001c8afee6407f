// Library and symbol exports: open and close the library, fetch a symbol by
// code and hand out the handles of its layers, and walk from layer to layer.

#include <cstdlib>

#include "ExportSupport.h"
#include "nomralib32/symbols/CompositeSymbolInfo.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/symbols/ShadeSymbol.h"
#include "nomralib32/symbols/SymbolInfo.h"

using nomra32av::App;
using nomra32av::CLayerHandles;
using nomra32av::CScriptLibrary;
using nomra32av::HeapCopy;

namespace {

CScriptLibrary& Library()
{
    return App()->Library();
}

CLayerHandles& Handles()
{
    return App()->Library().Handles();
}

nomra32av::CExtensionLog& Log()
{
    return App()->Log();
}

const char* TypeName(Nomra::CSymbolInfo* info)
{
    if (dynamic_cast<Nomra::CCompositeSymbolInfo*>(info))
        return "COMPOSITE";
    switch (info->TypeIs()) {
    case Nomra::MarkerLayer:
        return "MARKER";
    case Nomra::LineLayer:
        return "PEN";
    case Nomra::ShadeLayer:
        return "FILL";
    default:
        return "NULL";
    }
}

// The composite symbol of the code, logged as the fill and outline exports do.
Nomra::CCompositeSymbolInfo* LoadComposite(int code, const char* exportName)
{
    Log().Write("[%s] Requesting symbol ID=%6d...", exportName, code);
    if (!Library().LoadSymbol(code)) {
        Log().Write("Failed.\n");
        return nullptr;
    }
    auto* composite = dynamic_cast<Nomra::CCompositeSymbolInfo*>(Library().GetCachedSymbol());
    if (!composite)
        Log().Write("Requested symbol is not composite.\n");
    return composite;
}

// The handle of an element of a layer of kind T (a fill's marker, a line's
// end marker...) that the library holds under its own id; else 0.
template <class T, class Element>
int ElementOf(int handle, Element* (T::*element)() const, UINT (T::*id)() const)
{
    OGD_MODULE_ENTRY();
    T* layer = Handles().FindAs<T>(handle);
    return layer && (layer->*id)() != 0 ? Handles().Issue((layer->*element)()) : 0;
}

// Reading a library fills process-wide tables of the drawing layer. A host may
// end without unloading the plug-in, and the process then tears those tables
// down before the plug-in's own end: so each library that is opened is also
// closed by an exit handler made after it, which runs before them (and, at an
// unload, before the plug-in's end, which then finds the library closed).
void CloseLibraryAtExit()
{
    if (App())
        App()->Library().Close();
}

} // namespace

int ogdOpenLibrary(const char* path)
{
    OGD_MODULE_ENTRY();
    const bool wasOpen = Library().IsOpen();
    const int result = Library().Open(path, Log());
    if (!wasOpen && Library().IsOpen())
        std::atexit(CloseLibraryAtExit);
    return result;
}

int ogdCloseLibrary(void)
{
    OGD_MODULE_ENTRY();
    Log().Write("[ogdCloseLibrary] Unloading library file.\n");
    Library().Close();
    return 0;
}

char* ogdGetSymbolType(int code)
{
    OGD_MODULE_ENTRY();
    Log().Write("[ogdGetSymbolType] Quering symbol type ID=%6d...", code);
    if (!Library().LoadSymbol(code)) {
        Log().Write("Error\n");
        return HeapCopy("NULL");
    }
    const char* type = TypeName(Library().GetCachedSymbol());
    Log().Write("%s\n", type);
    return HeapCopy(type);
}

int ogdGetSymbol(int code)
{
    OGD_MODULE_ENTRY();
    Log().Write("[ogdGetSymbol] Requesting symbol ID=%6d...", code);
    if (!Library().LoadSymbol(code)) {
        Log().Write("Failed.\n");
        return 0;
    }
    Nomra::CVariantSymbol* graphics = Library().GetCachedSymbol()->GetSymbol();
    if (!graphics)
        return 0;
    if (auto* line = dynamic_cast<Nomra::CLineSymbol*>(graphics))
        CScriptLibrary::NormaliseStartDelays(line);
    const int handle = Handles().Issue(graphics);
    Log().Write("Ok.\n");
    return handle;
}

int ogdGetFillSymbol(int code)
{
    OGD_MODULE_ENTRY();
    Nomra::CCompositeSymbolInfo* composite = LoadComposite(code, "ogdGetFillSymbol");
    if (!composite)
        return 0;
    const int handle = Handles().Issue(composite->GetFillSymbol());
    Log().Write("Ok.\n");
    return handle;
}

int ogdGetOutlineSymbol(int code)
{
    OGD_MODULE_ENTRY();
    Nomra::CCompositeSymbolInfo* composite = LoadComposite(code, "ogdGetOutlineSymbol");
    if (!composite)
        return 0;
    Nomra::CLineSymbol* outline = composite->GetOutlineSymbol();
    if (outline)
        CScriptLibrary::NormaliseStartDelays(outline);
    const int handle = Handles().Issue(outline);
    Log().Write("Ok.\n");
    return handle;
}

int ogdGetLayers(int handle)
{
    OGD_MODULE_ENTRY();
    Nomra::CVariantSymbol* layer = Handles().Find(handle);
    if (!layer)
        return 0;
    int count = 0;
    for (Nomra::CNomra32Object* o = layer; o; o = o->GetNextLayer())
        ++count;
    Log().Write("[ogdGetLayers] Return value=%d\n", count);
    return count;
}

int ogdGetSymbolLayer(int handle, int n)
{
    OGD_MODULE_ENTRY();
    Nomra::CVariantSymbol* layer = Handles().Find(handle);
    if (!layer)
        return 0;
    Log().Write("[ogdGetSymbolLayer] Returning layer %d for symbol %d.\n", n, int(layer->GetObjectId()));
    if (n < 1)
        return 0;
    Nomra::CNomra32Object* o = layer;
    for (int i = 1; o && i < n; ++i)
        o = o->GetNextLayer();
    return Handles().Issue(dynamic_cast<Nomra::CVariantSymbol*>(o));
}

int ogdGetFillMarker(int handle)
{
    return ElementOf(handle, &Nomra::CShadeSymbol::GetMarker, &Nomra::CShadeSymbol::GetMarkerId);
}

int ogdGetFillLine(int handle)
{
    return ElementOf(handle, &Nomra::CShadeSymbol::GetHatchLine, &Nomra::CShadeSymbol::GetHatchLineId);
}

int ogdGetPenMarker(int handle)
{
    return ElementOf(handle, &Nomra::CLineSymbol::GetTemplateMarker, &Nomra::CLineSymbol::GetTemplateMarkerId);
}

int ogdGetBMarker(int handle)
{
    return ElementOf(handle, &Nomra::CLineSymbol::GetBeginMarker, &Nomra::CLineSymbol::GetBeginMarkerId);
}

int ogdGetEMarker(int handle)
{
    return ElementOf(handle, &Nomra::CLineSymbol::GetEndMarker, &Nomra::CLineSymbol::GetEndMarkerId);
}
