/*
 * Gives clients the id and colours of one ramp of a library. The model is reached through m_pRamp,
 * whose arrow operator checks the library state first, so after the library is closed a call
 * throws E_LIBRARYCLOSED and leaves pVal unwritten.
 */
#include "ColorRamp.h"

#include "NomraAutoModule.h"
#include "nomralib32/symbols/ColorRamp.h"

CColorRamp::CColorRamp(LibraryStatePtr state, Nomra::CColorRamp* ramp)
    : CComObjectRoot(NomraAutoModule()), m_pRamp(std::move(state), ramp)
{
}

const ComInterfaceEntry* CColorRamp::InterfaceTable()
{
    // All three ids are answered through IColorRamp, and the null pair ends the table.
    static const ComInterfaceEntry table[] = {COM_INTERFACE_ENTRY(CColorRamp, IColorRamp, IID_IColorRamp),
                                              COM_INTERFACE_ENTRY(CColorRamp, IColorRamp, IID_INomra32Object),
                                              COM_INTERFACE_ENTRY(CColorRamp, IColorRamp, IID_IDispatch),
                                              {nullptr, nullptr}};
    return table;
}

HRESULT CColorRamp::Do_get_Id(LONG* pVal)
{
    *pVal = LONG(m_pRamp->GetObjectId());
    return S_OK;
}

HRESULT CColorRamp::Do_ColorValue(INT current, INT total, ULONG* pVal)
{
    *pVal = m_pRamp->ColorValue(current, total, 0);
    return S_OK;
}

HRESULT CColorRamp::Do_get_Dark(OLE_COLOR* pVal)
{
    *pVal = m_pRamp->GetFirstColor();
    return S_OK;
}

HRESULT CColorRamp::Do_get_Light(OLE_COLOR* pVal)
{
    *pVal = m_pRamp->GetSecondColor();
    return S_OK;
}
