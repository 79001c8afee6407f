// CNomralibrary: the object behind the coclass Nomralibrary, the one class a
// client creates. Each Open reads a library into a new shared state and fills
// the collections with wrappers of its objects, symbol codes and attribute
// descriptions; catalogs are read on demand and cached by name.
//
// Close closes the state (wrappers still held by clients then answer
// E_LIBRARYCLOSED), empties the collections and the catalog cache; catalogs
// already handed out own their trees and stay usable.
#pragma once

#include <map>
#include <string>

#include "LibraryState.h"
#include "nomraauto/Nomralib.h"

class CSymbols;
class CSymbolInfoCollection;
class CCatalogNames;
class CAttributes;

// Answered only by this server's library objects: tells them from a client's own.
constexpr IID IID_CNomralibrarySelf = {0x2b7f4c90, 0x3e15, 0x4a6d, {0x8c, 0x02, 0x91, 0x5e, 0xd4, 0x7a, 0x63, 0x1b}};

class CNomralibrary : public CComObjectRoot, public INomralibraryImpl<CNomralibrary>, public ISupportErrorInfo {
public:
    explicit CNomralibrary(CComModule& module);
    ~CNomralibrary() override;

    static const ComInterfaceEntry* InterfaceTable();
    // This server's library object behind p, or null for a foreign one.
    static CNomralibrary* FromInterface(INomralibrary* p);

    HRESULT Do_Open(BSTR path);
    HRESULT Do_Close();
    HRESULT Do_get_SymbolInfo(LONG SymbolId, ISymbolInfo** pVal);
    HRESULT Do_get_SymbolInfoCollection(ISymbolInfoCollection** pVal);
    HRESULT Do_get_Symbols(ISymbols** pVal);
    HRESULT Do_get_CatalogNames(ICatalogNames** pVal);
    HRESULT Do_get_Catalog(BSTR Name, ICatalog** pVal);
    HRESULT Do_get_DefaultCatalogName(BSTR* pVal);
    HRESULT Do_get_Attributes(IAttributes** pVal);

    HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

    // The model library of the current state, open or not.
    Nomra::CNomra32Library* ModelLibrary() const;

protected:
    HRESULT FinalConstruct() override;
    void FinalRelease() override;

private:
    void FillSymbols();
    void FillAttributes();
    void FillSymbolInfos();
    void FillCatalogNames();
    void ClearCatalogs();

    CSymbolInfoCollection* m_pSymbolInfos = nullptr;
    CSymbols* m_pSymbols = nullptr;
    LibraryStatePtr m_state;
    std::map<std::string, ICatalog*> m_catalogs; // one reference each
    CCatalogNames* m_pCatalogNames = nullptr;
    CAttributes* m_pAttributes = nullptr;
};
