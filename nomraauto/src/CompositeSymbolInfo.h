// CCompositeSymbolInfo: a composite symbol code (an area fill with an
// outline) of an open library for automation clients, answering both
// ICompositeSymbolInfo and ISymbolInfo, late-bound through one dispatch.
#pragma once

#include "LibraryState.h"
#include "SymbolInfoTexts.h"
#include "MultiDispatch.h"
#include "nomraauto/Nomralib.h"

namespace Nomra {
class CCompositeSymbolInfo;
}

class CCompositeSymbolInfo
    : public CComObjectRoot,
      public CMultiDispatch<ICompositeSymbolInfoImpl<CCompositeSymbolInfo>, ICompositeSymbolInfo,
                            ISymbolInfoImpl<CCompositeSymbolInfo>, ISymbolInfo>,
      public CSymbolInfoTexts<Nomra::CCompositeSymbolInfo> {
public:
    // fill, outline: the wrappers of the bound layers (or null); references are taken.
    CCompositeSymbolInfo(LibraryStatePtr state, Nomra::CCompositeSymbolInfo* info, IVariantSymbol* fill,
                         IVariantSymbol* outline);
    ~CCompositeSymbolInfo() override;
    static const ComInterfaceEntry* InterfaceTable();

    using CSymbolInfoTexts::Do_get_Id;
    using CSymbolInfoTexts::Do_get_Name;
    using CSymbolInfoTexts::Do_get_Description;
    using CSymbolInfoTexts::Do_get_Attributes;

    HRESULT Do_get_FillSymbol(IVariantSymbol** pVal);
    HRESULT Do_get_OutlineSymbol(IVariantSymbol** pVal);
    HRESULT Do_get_Symbol(IVariantSymbol** pVal);
    HRESULT Do_get_Type(SymbolType* pVal);

private:
    IVariantSymbol* m_pFill;    // one reference held
    IVariantSymbol* m_pOutline; // one reference held
};
