// The members that a plain and a composite symbol info answer alike: the
// object id (the symbol code), the name and description, and no attributes.
#pragma once

#include "LibraryState.h"
#include "com/ComUtil.h"
#include "nomraauto/Nomralib.h"

template <class M> class CSymbolInfoTexts {
public:
    CSymbolInfoTexts(LibraryStatePtr state, M* info) : m_pInfo(std::move(state), info) {}

    HRESULT Do_get_Id(LONG* pVal)
    {
        *pVal = LONG(m_pInfo->GetObjectId());
        return S_OK;
    }
    HRESULT Do_get_Name(BSTR* pVal)
    {
        *pVal = _bstr_t(m_pInfo->m_strName.GetString()).copy();
        return S_OK;
    }
    HRESULT Do_get_Description(BSTR* pVal)
    {
        *pVal = _bstr_t(m_pInfo->m_strComment.GetString()).copy();
        return S_OK;
    }
    HRESULT Do_get_Attributes(ISymbolAttr** pVal)
    {
        m_pInfo.Get();
        *pVal = nullptr;
        return S_OK;
    }

protected:
    CBoundPtr<M> m_pInfo;
};
