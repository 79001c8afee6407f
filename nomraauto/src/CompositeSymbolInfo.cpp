/*
 * Presents a fill and an outline as one symbol info. The two layer wrappers are handed in at
 * construction and kept until destruction, while the id and the texts come from CSymbolInfoTexts,
 * set up with the same library state.
 */
#include "CompositeSymbolInfo.h"

#include "NomraAutoModule.h"
#include "SymbolInfo.h"
#include "nomralib32/symbols/CompositeSymbolInfo.h"
#include "nomralib32/symbols/VariantSymbol.h"

CCompositeSymbolInfo::CCompositeSymbolInfo(LibraryStatePtr state, Nomra::CCompositeSymbolInfo* info,
                                           IVariantSymbol* fill, IVariantSymbol* outline)
    : CComObjectRoot(NomraAutoModule()), CSymbolInfoTexts(std::move(state), info), m_pFill(AddRefed(fill)),
      m_pOutline(AddRefed(outline))
{
}

CCompositeSymbolInfo::~CCompositeSymbolInfo()
{
    if (m_pFill)
        m_pFill->Release();
    if (m_pOutline)
        m_pOutline->Release();
}

const ComInterfaceEntry* CCompositeSymbolInfo::InterfaceTable()
{
    static const ComInterfaceEntry table[] = {
        COM_INTERFACE_ENTRY(CCompositeSymbolInfo, ICompositeSymbolInfo, IID_ICompositeSymbolInfo),
        COM_INTERFACE_ENTRY(CCompositeSymbolInfo, ISymbolInfo, IID_ISymbolInfo),
        COM_INTERFACE_ENTRY(CCompositeSymbolInfo, ICompositeSymbolInfo, IID_IDispatch),
        {nullptr, nullptr}};
    return table;
}

HRESULT CCompositeSymbolInfo::Do_get_FillSymbol(IVariantSymbol** pVal)
{
    // The result is not used: the call is there to refuse a closed library. Handing out the stored
    // wrapper does not touch the model, so a closed library would otherwise go unnoticed.
    m_pInfo.Get();
    *pVal = AddRefed(m_pFill);
    return S_OK;
}

HRESULT CCompositeSymbolInfo::Do_get_OutlineSymbol(IVariantSymbol** pVal)
{
    m_pInfo.Get();
    *pVal = AddRefed(m_pOutline);
    return S_OK;
}

// A composite has two layers and no single symbol, so null with S_OK is the normal answer here.
HRESULT CCompositeSymbolInfo::Do_get_Symbol(IVariantSymbol** pVal)
{
    m_pInfo.Get();
    *pVal = nullptr;
    return S_OK;
}

HRESULT CCompositeSymbolInfo::Do_get_Type(SymbolType* pVal)
{
    m_pInfo.Get();
    *pVal = SymbolType(Nomra::ShadeLayer);
    return S_OK;
}

