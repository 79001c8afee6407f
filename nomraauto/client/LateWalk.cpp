/*
 * Prints the contents of a symbol library as text, using only late-bound calls on IDispatch. Each
 * object's interface name, taken from its type information, selects the properties to print, and
 * their DISPIDs are cached for the length of one walk. A failed property call throws _com_error,
 * which ends the walk and turns into a return value of 1; lines already written stay in the
 * output.
 */
#include "LateWalk.h"

#include <map>
#include <string>
#include <vector>

#include "com/ComUtil.h"
#include "framework/Codepage.h"

namespace {

// The properties printed for each kind of object, in order.
const std::map<std::string, std::vector<std::u16string>>& Properties()
{
    // The keys must equal the interface names that Kind returns. An object of a kind not listed
    // here gets a line with its kind alone. The order of the names is the order of the printed
    // fields.
    static const std::map<std::string, std::vector<std::u16string>> p = {
        {"IMarkerSymbol",
         {u"Id", u"FontName", u"SymbolPos", u"Height", u"Width", u"HGlyph", u"WGlyph", u"OffsetX", u"OffsetY", u"Flags",
          u"Scale", u"RealScale", u"IsColorRange"}},
        {"ILineSymbol",
         {u"Id", u"Offset", u"BeginMarkerOffset", u"EndMarkerOffset", u"Width", u"Template", u"Dash", u"Delay", u"Gap",
          u"Style", u"Marker", u"BeginMarker", u"EndMarker", u"Scale", u"RealScale", u"IsColorRange"}},
        {"IFillSymbol",
         {u"Id", u"GridType", u"PeriodX", u"PeriodY", u"OffsetX", u"OffsetY", u"Flags", u"DotSize", u"Line", u"Marker",
          u"Outline", u"Scale", u"RealScale", u"IsColorRange"}},
        {"IColorRamp", {u"Id", u"Dark", u"Light"}},
        {"ISymbolInfo", {u"Id", u"Name", u"Description", u"Type", u"Symbol"}},
        {"ICompositeSymbolInfo", {u"Id", u"Name", u"Description", u"Type", u"FillSymbol", u"OutlineSymbol"}},
        {"ICatalog", {u"Name"}},
        {"ICatalogItem", {u"Id", u"Level", u"Name", u"Comment", u"Type"}},
        {"IAttrInfo", {u"Name", u"DbfField", u"Type", u"Mandatory", u"Flags", u"PossibleValuesType"}},
        {"IAttrValue", {u"Value", u"IsInitialized"}},
    };
    return p;
}

// Goes through cp1251, so only characters of that code page come through unchanged. A null BSTR
// arrives with length 0 and is read as empty text.
std::string Utf8(const OLECHAR* s, size_t n)
{
    return cp1251::ToUtf8(cp1251::FromUtf16(std::u16string(s, n)));
}

class Walker {
public:
    explicit Walker(FILE* out) : m_out(out) {}

    // The DISPID of name on objects of d's kind, looked up once per kind as
    // scripting hosts do.
    HRESULT IdOf(IDispatch* d, const std::string& kind, const std::u16string& name, DISPID* id)
    {
        // The kind is part of the key because the same name, such as Id, may have another DISPID
        // on another interface. All objects of one kind are taken to share their DISPIDs.
        const auto key = std::make_pair(kind, name);
        const auto it = m_ids.find(key);
        if (it != m_ids.end()) {
            *id = it->second;
            return S_OK;
        }
        LPOLESTR names[] = {const_cast<LPOLESTR>(name.c_str())};
        const HRESULT hr = d->GetIDsOfNames(IID_NULL, names, 1, 0, id);
        if (SUCCEEDED(hr))
            m_ids.emplace(key, *id);
        return hr;
    }
    HRESULT Call(IDispatch* d, const std::string& kind, const std::u16string& name, WORD flags,
                 std::vector<VARIANT> args, VARIANT* result)
    {
        DISPID id = DISPID_UNKNOWN;
        HRESULT hr = IdOf(d, kind, name, &id);
        if (FAILED(hr))
            return hr;
        return Invoke(d, id, flags, std::move(args), result);
    }
    // Takes the arguments in natural order. They are copied bit by bit and not cleared, so the
    // caller keeps ownership of any string or object in them; the result belongs to the caller
    // too.
    static HRESULT Invoke(IDispatch* d, DISPID id, WORD flags, std::vector<VARIANT> args, VARIANT* result)
    {
        // DISPPARAMS holds arguments last to first, so {a, b} is passed as {b, a}.
        std::vector<VARIANT> reversed(args.rbegin(), args.rend());
        DISPPARAMS dp = {reversed.data(), nullptr, UINT(reversed.size()), 0};
        EXCEPINFO ei{};
        VariantInit(result);
        const HRESULT hr = d->Invoke(id, IID_NULL, 0, flags, &dp, result, &ei, nullptr);
        SysFreeString(ei.bstrSource);
        SysFreeString(ei.bstrDescription);
        // DISP_E_EXCEPTION only tells that the callee raised an error; the error itself is in
        // scode.
        return hr == DISP_E_EXCEPTION ? ei.scode : hr;
    }
    // A property value of d, an object of the given kind; failures end the walk.
    _variant_t Get(IDispatch* d, const std::string& kind, const std::u16string& name, std::vector<VARIANT> args = {})
    {
        VARIANT v;
        const HRESULT hr = Call(d, kind, name, DISPATCH_PROPERTYGET, std::move(args), &v);
        if (FAILED(hr)) {
            std::fprintf(stderr, "%s: error 0x%08X\n", Utf8(name.c_str(), name.size()).c_str(), unsigned(hr));
            throw _com_error(hr);
        }
        _variant_t r;
        // Attach takes over the value without a copy, so r now frees it.
        r.Attach(v);
        return r;
    }
    // The name of the object's interface, from its type information.
    static std::string Kind(IDispatch* d)
    {
        ITypeInfo* info = nullptr;
        if (FAILED(d->GetTypeInfo(0, 0, &info)))
            return "?";
        BSTR name = nullptr;
        // MEMBERID_NIL asks for the name of the type itself, not of one of its members.
        info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr);
        info->Release();
        const std::string kind = Utf8(name, SysStringLen(name));
        SysFreeString(name);
        return kind;
    }
    // Objects become "#" and their Id, such as "#101", a null object "-", and a value that can't
    // be converted "?". The Id lookup is cached under IVariantSymbol whatever the layer's real
    // kind, so it relies on all layer kinds giving Id the same DISPID.
    std::string Text(const _variant_t& v)
    {
        if (v.vt == VT_DISPATCH || v.vt == VT_UNKNOWN) {
            if (!v.pdispVal)
                return "-";
            IDispatch* d = nullptr;
            v.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&d));
            if (!d)
                return "?";
            // every object a walked property gives is a layer: Id of IVariantSymbol
            const std::string id = "#" + Text(Get(d, "IVariantSymbol", u"Id"));
            d->Release();
            return id;
        }
        VARIANT text;
        VariantInit(&text);
        // VARIANT_ALPHABOOL makes booleans come out as words instead of -1 and 0.
        if (FAILED(VariantChangeType(&text, &v, VARIANT_ALPHABOOL, VT_BSTR)))
            return "?";
        const std::string s = Utf8(text.bstrVal, SysStringLen(text.bstrVal));
        VariantClear(&text);
        return s;
    }
    // The object's line; its kind.
    std::string Line(IDispatch* d, const std::string& prefix)
    {
        const std::string kind = Kind(d);
        std::string line = prefix + kind;
        const auto it = Properties().find(kind);
        if (it != Properties().end()) {
            // the kind's DISPIDs, in the order of its properties, looked up once
            Members& m = m_members[kind];
            std::vector<DISPID>& ids = m.ids;
            // An empty list means this kind has not been met yet. Ids and labels are filled in
            // step, so one index serves both; a failed lookup ends the walk, so a half-filled list
            // is never reused.
            if (ids.empty())
                for (const std::u16string& p : it->second) {
                    DISPID id = DISPID_UNKNOWN;
                    const HRESULT hr = IdOf(d, kind, p, &id);
                    if (FAILED(hr))
                        throw _com_error(hr);
                    ids.push_back(id);
                    m.labels.push_back(" " + Utf8(p.c_str(), p.size()) + "=");
                }
            for (size_t i = 0; i < ids.size(); ++i) {
                VARIANT v;
                const HRESULT hr = Invoke(d, ids[i], DISPATCH_PROPERTYGET, {}, &v);
                if (FAILED(hr))
                    throw _com_error(hr);
                _variant_t value;
                value.Attach(v);
                line += m.labels[i];
                line += Text(value);
            }
        }
        // Written only after every property has been read, so a failure leaves no partial line for
        // the object.
        std::fprintf(m_out, "%s\n", line.c_str());
        return kind;
    }
    // The object and its following layers.
    void Chain(IDispatch* d, const std::string& prefix)
    {
        const std::string kind = Line(d, prefix);
        // Ramps are listed among the symbols but are not layers, so NextLayer is not asked of
        // them.
        if (kind == "IColorRamp")
            return;
        const _variant_t next = Get(d, kind, u"NextLayer");
        // Each further layer is indented by two more spaces, so the third starts after four. The
        // variable next holds its reference until the recursion returns.
        if (next.vt == VT_DISPATCH && next.pdispVal)
            Chain(next.pdispVal, prefix + "  ");
    }
    // Each element of a collection, by Item from 1 to Count.
    template <class F> void Each(IDispatch* collection, F f)
    {
        const std::string kind = Kind(collection);
        // Count is read once, before the loop; with 0 the callback is never called.
        const LONG n = LONG(Get(collection, kind, u"Count"));
        for (LONG i = 1; i <= n; ++i) {
            VARIANT index;
            VariantInit(&index);
            index.vt = VT_I4;
            index.lVal = i;
            f(Get(collection, kind, u"Item", {index}));
        }
    }

    void Symbols(IDispatch* lib)
    {
        const _variant_t symbols = Get(lib, "INomralibrary", u"Symbols");
        Each(symbols.pdispVal, [&](const _variant_t& o) {
            if (o.vt == VT_DISPATCH && o.pdispVal)
                Chain(o.pdispVal, "");
            else
                std::fprintf(m_out, "-\n");
        });
    }
    void Walk(IDispatch* lib)
    {
        Symbols(lib);
        const _variant_t infos = Get(lib, "INomralibrary", u"SymbolInfoCollection");
        Each(infos.pdispVal, [&](const _variant_t& o) { Line(o.pdispVal, ""); });
        const _variant_t names = Get(lib, "INomralibrary", u"CatalogNames");
        Each(names.pdispVal, [&](const _variant_t& name) {
            // The name is passed as a plain VARIANT copy that shares its string; name still owns
            // it and outlives the call.
            const _variant_t catalog = Get(lib, "INomralibrary", u"Catalog", {name});
            Line(catalog.pdispVal, "");
            const _variant_t items = Get(catalog.pdispVal, "ICatalog", u"CatalogItems");
            Each(items.pdispVal, [&](const _variant_t& item) { Line(item.pdispVal, "  "); });
        });
        const _variant_t attributes = Get(lib, "INomralibrary", u"Attributes");
        Each(attributes.pdispVal, [&](const _variant_t& a) {
            Line(a.pdispVal, "");
            const _variant_t def = Get(a.pdispVal, "IAttrInfo", u"DefaultValue");
            if (def.vt == VT_DISPATCH && def.pdispVal)
                Line(def.pdispVal, "  default ");
            const _variant_t values = Get(a.pdispVal, "IAttrInfo", u"PossibleValues");
            if ((values.vt & VT_ARRAY) && values.parray) {
                // With these starting bounds the loop does not run if the real ones can't be read.
                // The upper bound is inclusive: 0 and 2 give three values.
                LONG lo = 0, hi = -1;
                SafeArrayGetLBound(values.parray, 1, &lo);
                SafeArrayGetUBound(values.parray, 1, &hi);
                for (LONG i = lo; i <= hi; ++i) {
                    VARIANT v;
                    VariantInit(&v);
                    // The array's elements are taken to be VARIANTs. Each is copied out, so the
                    // copy has to be freed, which value does after the Attach.
                    SafeArrayGetElement(values.parray, &i, &v);
                    _variant_t value;
                    value.Attach(v);
                    std::fprintf(m_out, "  value %s\n", Text(value).c_str());
                }
            }
        });
    }

private:
    FILE* m_out;
    std::map<std::pair<std::string, std::u16string>, DISPID> m_ids;
    // The DISPIDs of a kind's properties and their " Name=" labels, in order.
    struct Members {
        std::vector<DISPID> ids;
        std::vector<std::string> labels;
    };
    std::map<std::string, Members> m_members;
};

// Catches _com_error alone; any other exception passes through to the caller.
template <class F> int Guarded(F f)
{
    try {
        f();
    } catch (const _com_error&) {
        return 1;
    }
    return 0;
}

} // namespace

int WalkLibrary(IDispatch* lib, FILE* out)
{
    return Guarded([&] { Walker(out).Walk(lib); });
}

// Every call builds a new Walker, so nothing cached carries over and each walk pays for its own
// name lookups.
int WalkSymbols(IDispatch* lib, FILE* out)
{
    return Guarded([&] { Walker(out).Symbols(lib); });
}
