// CColorRamp: a colour ramp of an open library for automation clients.
#pragma once

#include "LibraryState.h"
#include "nomraauto/Nomralib.h"

namespace Nomra {
// The model class has the same name as the wrapper below; only the namespace tells them apart.
class CColorRamp;
}

class CColorRamp : public CComObjectRoot, public IColorRampImpl<CColorRamp> {
public:
    CColorRamp(LibraryStatePtr state, Nomra::CColorRamp* ramp);
    static const ComInterfaceEntry* InterfaceTable();

    HRESULT Do_get_Id(LONG* pVal);
    HRESULT Do_ColorValue(INT current, INT total, ULONG* pVal);
    HRESULT Do_get_Dark(OLE_COLOR* pVal);
    HRESULT Do_get_Light(OLE_COLOR* pVal);

private:
    // Shares ownership of the library state but not of the ramp, so the check for a closed library
    // still works after the ramp is freed.
    CBoundPtr<Nomra::CColorRamp> m_pRamp;
};
