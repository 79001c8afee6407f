#include "Nomralibrary.h"

#include "com/ComUtil.h"
#include "nomralib32/Nomra32Library.h"

CNomralibrary::CNomralibrary(CComModule& module) : CComObjectRoot(module) {}

CNomralibrary::~CNomralibrary() = default;

const ComInterfaceEntry* CNomralibrary::InterfaceTable()
{
    static const ComInterfaceEntry table[] = {
        COM_INTERFACE_ENTRY(CNomralibrary, INomralibrary, IID_INomralibrary),
        COM_INTERFACE_ENTRY(CNomralibrary, INomralibrary, IID_IDispatch),
        COM_INTERFACE_ENTRY(CNomralibrary, ISupportErrorInfo, IID_ISupportErrorInfo),
        {nullptr, nullptr}};
    return table;
}

HRESULT CNomralibrary::FinalConstruct()
{
    InitNomralib32ExtDLL();
    m_pLibrary = std::make_unique<Nomra::CNomra32Library>();
    return S_OK;
}

void CNomralibrary::FinalRelease()
{
    m_pLibrary.reset();
}

HRESULT CNomralibrary::Do_Close()
{
    m_pLibrary->Close();
    return S_OK;
}

HRESULT CNomralibrary::Do_get_DefaultCatalogName(BSTR* pVal)
{
    *pVal = _bstr_t(m_pLibrary->GetDefaultCatalogName().GetString()).copy();
    return S_OK;
}

HRESULT CNomralibrary::InterfaceSupportsErrorInfo(REFIID riid)
{
    return IsEqualGUID(riid, IID_INomralibrary) ? S_OK : S_FALSE;
}
