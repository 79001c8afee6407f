// CSymbolInfo: one symbol code of an open library for automation clients:
// its name, description, geometric type and the wrapper of its graphics.
#pragma once

#include "ComRef.h"
#include "LibraryState.h"
#include "SymbolInfoTexts.h"
#include "nomraauto/Nomralib.h"

namespace Nomra {
class CSymbolInfo;
}

class CSymbolInfo : public CComObjectRoot,
                    public ISymbolInfoImpl<CSymbolInfo>,
                    public CSymbolInfoTexts<Nomra::CSymbolInfo> {
public:
    // symbol: the wrapper of the info's graphics (or null); a reference is taken.
    CSymbolInfo(LibraryStatePtr state, Nomra::CSymbolInfo* info, IVariantSymbol* symbol);
    ~CSymbolInfo() override;
    static const ComInterfaceEntry* InterfaceTable();

    using CSymbolInfoTexts::Do_get_Id;
    using CSymbolInfoTexts::Do_get_Name;
    using CSymbolInfoTexts::Do_get_Description;
    using CSymbolInfoTexts::Do_get_Attributes;

    HRESULT Do_get_Symbol(IVariantSymbol** pVal);
    HRESULT Do_get_Type(SymbolType* pVal);

private:
    IVariantSymbol* m_pSymbol; // one reference held
};
