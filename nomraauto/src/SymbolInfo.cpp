/*
 * Answers a client's questions about one symbol code: its type comes from the model's info, its
 * graphics from a wrapper that it holds a reference to from construction to destruction.
 */
#include "SymbolInfo.h"

#include "NomraAutoModule.h"
#include "nomralib32/symbols/SymbolInfo.h"

CSymbolInfo::CSymbolInfo(LibraryStatePtr state, Nomra::CSymbolInfo* info, IVariantSymbol* symbol)
    : CComObjectRoot(NomraAutoModule()), CSymbolInfoTexts(std::move(state), info), m_pSymbol(AddRefed(symbol))
{
}

CSymbolInfo::~CSymbolInfo()
{
    if (m_pSymbol)
        m_pSymbol->Release();
}

const ComInterfaceEntry* CSymbolInfo::InterfaceTable()
{
    static const ComInterfaceEntry table[] = {COM_INTERFACE_ENTRY(CSymbolInfo, ISymbolInfo, IID_ISymbolInfo),
                                              COM_INTERFACE_ENTRY(CSymbolInfo, ISymbolInfo, IID_IDispatch),
                                              {nullptr, nullptr}};
    return table;
}

HRESULT CSymbolInfo::Do_get_Symbol(IVariantSymbol** pVal)
{
    // The result is unused: m_pSymbol itself does not depend on the library state, so this call is
    // what involves it.
    m_pInfo.Get();
    *pVal = AddRefed(m_pSymbol);
    return S_OK;
}

HRESULT CSymbolInfo::Do_get_Type(SymbolType* pVal)
{
    *pVal = SymbolType(m_pInfo->TypeIs());
    return S_OK;
}

