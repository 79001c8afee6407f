// CNomralibrary: the object behind the coclass Nomralibrary, the one class a
// client creates. It owns one symbol library (closed until Open).
#pragma once

#include <memory>

#include "nomraauto/Nomralib.h"

namespace Nomra {
class CNomra32Library;
}

class CNomralibrary : public CComObjectRoot, public INomralibraryImpl<CNomralibrary>, public ISupportErrorInfo {
public:
    explicit CNomralibrary(CComModule& module);
    ~CNomralibrary() override;

    static const ComInterfaceEntry* InterfaceTable();

    HRESULT Do_Close();
    HRESULT Do_get_DefaultCatalogName(BSTR* pVal);

    HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

protected:
    HRESULT FinalConstruct() override;
    void FinalRelease() override;

private:
    std::unique_ptr<Nomra::CNomra32Library> m_pLibrary;
};
