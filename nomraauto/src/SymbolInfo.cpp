#include "SymbolInfo.h"

#include "NomraAutoModule.h"
#include "nomralib32/SymbolInfo.h"

CSymbolInfo::CSymbolInfo(LibraryStatePtr state, Nomra::CSymbolInfo* info, IVariantSymbol* symbol)
    : CComObjectRoot(NomraAutoModule()), m_pInfo(std::move(state), info), m_pSymbol(AddRefed(symbol))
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

HRESULT CSymbolInfo::Do_get_Id(LONG* pVal)
{
    *pVal = LONG(m_pInfo->GetObjectId());
    return S_OK;
}

HRESULT CSymbolInfo::Do_get_Symbol(IVariantSymbol** pVal)
{
    m_pInfo.Get();
    *pVal = AddRefed(m_pSymbol);
    return S_OK;
}

HRESULT CSymbolInfo::Do_get_Name(BSTR* pVal)
{
    *pVal = _bstr_t(m_pInfo->m_strName.GetString()).copy();
    return S_OK;
}

HRESULT CSymbolInfo::Do_get_Description(BSTR* pVal)
{
    *pVal = _bstr_t(m_pInfo->m_strComment.GetString()).copy();
    return S_OK;
}

HRESULT CSymbolInfo::Do_get_Type(SymbolType* pVal)
{
    *pVal = SymbolType(m_pInfo->TypeIs());
    return S_OK;
}

HRESULT CSymbolInfo::Do_get_Attributes(ISymbolAttr** pVal)
{
    m_pInfo.Get();
    *pVal = nullptr;
    return S_OK;
}
