/*
 * Opens a library file and presents its contents to automation clients as COM collections. Do_Open
 * closes what was open, loads a new model library into a fresh shared state and fills the four
 * collections from it; symbol infos come after symbols because they look their graphics up there.
 * The collections are created once and live as long as the object, being emptied and refilled
 * rather than replaced. Catalogs are loaded on request and cached until Do_Close.
 */
#include "Nomralibrary.h"

#include "AttrInfo.h"
#include "Attributes.h"
#include "Catalog.h"
#include "CatalogNames.h"
#include "CompositeSymbolInfo.h"
#include "LayerFactory.h"
#include "SymbolInfo.h"
#include "SymbolInfoCollection.h"
#include "Symbols.h"
#include "com/ComUtil.h"
#include "nomralib32/symbols/CompositeSymbolInfo.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/library/Nomra32Library.h"
#include "nomralib32/symbols/ShadeSymbol.h"
#include "nomralib32/symbols/SymbolInfo.h"

namespace {

template <class C> C* MakeCollection()
{
    HRESULT hr = S_OK;
    C* c = CComObject<C>::Create(&hr);
    if (!c)
        throw _com_error(E_OUTOFMEMORY);
    return c;
}

// The casts choose the IUnknown reached through IDispatch. The pointer is nulled afterwards, so a
// second call does nothing.
template <class C> void ReleaseCollection(C*& c)
{
    if (c)
        static_cast<IUnknown*>(static_cast<IDispatch*>(c))->Release();
    c = nullptr;
}

// Gives the caller its own reference to a collection. As the collection outlives Do_Close, a
// client that keeps it sees it emptied and later refilled.
template <class I, class C> HRESULT HandOut(C* c, I** pVal)
{
    I* p = c;
    p->AddRef();
    *pVal = p;
    return S_OK;
}

// The wrapper under id as a layer wrapper, with a reference for the caller, or null.
IVariantSymbol* LayerWrapper(CSymbols* symbols, UINT id)
{
    // An unknown id or a null element leaves layer null, and so does an object that does not
    // answer IID_IVariantSymbol.
    INomra32Object* element = symbols->Find(id);
    IVariantSymbol* layer = nullptr;
    if (element)
        element->QueryInterface(IID_IVariantSymbol, reinterpret_cast<void**>(&layer));
    return layer;
}

// Passes the arguments on to the wrapper's constructor and throws the creation's error code
// instead of returning null.
template <class W, class... Args> ISymbolInfo* MakeInfo(Args&&... args)
{
    HRESULT hr = S_OK;
    W* w = CComObject<W>::Create(&hr, std::forward<Args>(args)...);
    if (!w)
        throw _com_error(hr);
    return w;
}


} // namespace

CNomralibrary::CNomralibrary(CComModule& module) : CComObjectRoot(module) {}

CNomralibrary::~CNomralibrary() = default;

const ComInterfaceEntry* CNomralibrary::InterfaceTable()
{
    static const ComInterfaceEntry table[] = {
        COM_INTERFACE_ENTRY(CNomralibrary, INomralibrary, IID_INomralibrary),
        COM_INTERFACE_ENTRY(CNomralibrary, INomralibrary, IID_IDispatch),
        COM_INTERFACE_ENTRY(CNomralibrary, ISupportErrorInfo, IID_ISupportErrorInfo),
        COM_INTERFACE_ENTRY(CNomralibrary, INomralibrary, IID_CNomralibrarySelf),
        {nullptr, nullptr}};
    return table;
}

CNomralibrary* CNomralibrary::FromInterface(INomralibrary* p)
{
    return OwnObject<CNomralibrary>(p, IID_CNomralibrarySelf);
}

HRESULT CNomralibrary::FinalConstruct()
{
    InitNomralib32ExtDLL();
    m_state = std::make_shared<CLibraryState>(std::make_unique<Nomra::CNomra32Library>());
    // Starts with a closed state instead of a null one, so members can ask m_state->IsOpen()
    // before the first Do_Open.
    m_state->Close();
    m_pSymbols = MakeCollection<CSymbols>();
    m_pSymbolInfos = MakeCollection<CSymbolInfoCollection>();
    m_pCatalogNames = MakeCollection<CCatalogNames>();
    m_pAttributes = MakeCollection<CAttributes>();
    return S_OK;
}

void CNomralibrary::FinalRelease()
{
    // Must come first: Do_Close still uses the state and all four collections, which are let go
    // below.
    Do_Close();
    ReleaseCollection(m_pSymbols);
    ReleaseCollection(m_pSymbolInfos);
    ReleaseCollection(m_pCatalogNames);
    ReleaseCollection(m_pAttributes);
    m_state.reset();
}

// Null unless a library is open, so callers must test the result.
Nomra::CNomra32Library* CNomralibrary::ModelLibrary() const
{
    return m_state->IsOpen() ? &m_state->Library() : nullptr;
}

HRESULT CNomralibrary::Do_Open(BSTR path)
{
    if (m_state->IsOpen())
        Do_Close();
    auto library = std::make_unique<Nomra::CNomra32Library>();
    // The copy flag matters: without it the _bstr_t would take over the client's string and free
    // it.
    const _bstr_t name(path, true);
    const char* text = static_cast<const char*>(name);
    // The previous library is already closed here, so a failed open leaves the object closed and
    // empty.
    if (!text || !library->Open(text, false))
        return E_FAIL;
    // A new state replaces the old one, which stays closed; wrappers from the earlier library hold
    // that old state and do not come to life again.
    m_state = std::make_shared<CLibraryState>(std::move(library));
    FillSymbols();
    FillAttributes();
    FillSymbolInfos();
    FillCatalogNames();
    return S_OK;
}

void CNomralibrary::FillSymbols()
{
    for (const auto& entry : m_state->Library().m_objects)
        m_pSymbols->Append(entry.first, WrapObject(m_state, entry.second));
}

void CNomralibrary::FillAttributes()
{
    for (Attribute::Description* d : m_state->Library().m_descriptions) {
        HRESULT hr = S_OK;
        CAttrInfo* info = CComObject<CAttrInfo>::Create(&hr, m_state, d);
        if (!info)
            throw _com_error(hr);
        m_pAttributes->Append(info);
    }
}

void CNomralibrary::FillSymbolInfos()
{
    Nomra::CNomra32Library& library = m_state->Library();
    // Walks a copy of the map's entries, so that the library calls inside the loop cannot disturb
    // the iteration.
    std::vector<std::pair<UINT, Nomra::CSymbolInfo*>> entries(library.m_symbols.begin(), library.m_symbols.end());
    for (const auto& entry : entries) {
        Nomra::CSymbolInfo* info = entry.second;
        if (!info)
            continue;
        ISymbolInfo* wrapper = nullptr;
        if (dynamic_cast<Nomra::CCompositeSymbolInfo*>(info)) {
            // The composite is fetched again through GetSymbol, and its parts are read from that
            // result; an entry that does not come back as a composite gets no wrapper.
            auto* composite = dynamic_cast<Nomra::CCompositeSymbolInfo*>(library.GetSymbol(entry.first));
            if (!composite)
                continue;
            IVariantSymbol* fill = composite->GetFillSymbol()
                                       ? LayerWrapper(m_pSymbols, composite->GetFillSymbol()->GetObjectId())
                                       : nullptr;
            IVariantSymbol* outline = composite->GetOutlineSymbol()
                                          ? LayerWrapper(m_pSymbols, composite->GetOutlineSymbol()->GetObjectId())
                                          : nullptr;
            wrapper = MakeInfo<CCompositeSymbolInfo>(m_state, composite, fill, outline);
            ReleaseIf(fill);
            ReleaseIf(outline);
        } else {
            IVariantSymbol* symbol = nullptr;
            // Id 0 means no graphics: the wrapper is then made with a null symbol and SetSymbol is
            // not called.
            if (const UINT id = info->GetSymbolId()) {
                symbol = LayerWrapper(m_pSymbols, id);
                // Links the model's info to its layer as well; an object of another kind is passed
                // as null.
                info->SetSymbol(dynamic_cast<Nomra::CVariantSymbol*>(library.GetObject(id)));
            }
            wrapper = MakeInfo<CSymbolInfo>(m_state, info, symbol);
            // CSymbolInfo took its own reference in its constructor, so the one from LayerWrapper
            // is given back.
            ReleaseIf(symbol);
        }
        m_pSymbolInfos->Append(entry.first, wrapper);
    }
}

void CNomralibrary::FillCatalogNames()
{
    const CStringList& names = m_state->Library().GetCatalogNames();
    for (POSITION pos = names.GetHeadPosition(); pos;)
        m_pCatalogNames->Append(names.GetNext(pos));
}

void CNomralibrary::ClearCatalogs()
{
    // Drops only the cache's reference; a catalog that a client still holds lives on.
    for (auto& entry : m_catalogs)
        entry.second->Release();
    m_catalogs.clear();
}

HRESULT CNomralibrary::Do_Close()
{
    // The state is closed before the collections are emptied, so wrappers that clients keep
    // already see a closed library.
    m_state->Close();
    m_pSymbolInfos->Clear();
    m_pSymbols->Clear();
    m_pCatalogNames->Clear();
    m_pAttributes->Clear();
    ClearCatalogs();
    return S_OK;
}

HRESULT CNomralibrary::Do_get_SymbolInfo(LONG SymbolId, ISymbolInfo** pVal)
{
    // Checked before the conversion to UINT, which would turn -1 into 4294967295.
    if (SymbolId < 1)
        return E_INVALIDARG;
    *pVal = AddRefed(m_pSymbolInfos->Find(UINT(SymbolId)));
    return S_OK;
}

HRESULT CNomralibrary::Do_get_SymbolInfoCollection(ISymbolInfoCollection** pVal)
{
    return HandOut(m_pSymbolInfos, pVal);
}

HRESULT CNomralibrary::Do_get_Symbols(ISymbols** pVal)
{
    return HandOut(m_pSymbols, pVal);
}

HRESULT CNomralibrary::Do_get_CatalogNames(ICatalogNames** pVal)
{
    return HandOut(m_pCatalogNames, pVal);
}

HRESULT CNomralibrary::Do_get_Attributes(IAttributes** pVal)
{
    return HandOut(m_pAttributes, pVal);
}

HRESULT CNomralibrary::Do_get_Catalog(BSTR Name, ICatalog** pVal)
{
    const _bstr_t bname(Name, true);
    const char* text = static_cast<const char*>(bname);
    // A null name is looked up as the empty string.
    const std::string key = text ? text : "";
    const auto it = m_catalogs.find(key);
    // The cache can be consulted before the open check because Do_Close empties it.
    if (it != m_catalogs.end()) {
        *pVal = AddRefed(it->second);
        return S_OK;
    }
    if (!m_state->IsOpen())
        return S_FALSE;
    std::unique_ptr<Nomra::CCtlgTree> tree(m_state->Library().GetCtlgTree(CString(key.c_str())));
    if (!tree)
        return S_FALSE;
    ICatalog* catalog = CCatalog::Make(std::move(tree));
    // The first reference belongs to the cache; AddRefed then adds the caller's.
    m_catalogs.emplace(key, catalog);
    *pVal = AddRefed(catalog);
    return S_OK;
}

HRESULT CNomralibrary::Do_get_DefaultCatalogName(BSTR* pVal)
{
    // With no library open the client gets an empty name and S_OK.
    const CString name = m_state->IsOpen() ? m_state->Library().GetDefaultCatalogName() : CString();
    *pVal = _bstr_t(name.GetString()).copy();
    return S_OK;
}

HRESULT CNomralibrary::InterfaceSupportsErrorInfo(REFIID riid)
{
    return IsEqualGUID(riid, IID_INomralibrary) ? S_OK : S_FALSE;
}
