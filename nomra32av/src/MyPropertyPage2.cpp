/*
 * Loads the colour range into a slider on the first activation and writes it back on OK. In
 * between, the slider position is the only copy of the value.
 */
#include "MyPropertyPage2.h"

#include "Resources.h"
#include "SettingsProfile.h"
#include "uictl/DataExchange.h"

namespace nomra32av {

IMPLEMENT_DYNCREATE(CMyPropertyPage2, CPropertyPage)

CMyPropertyPage2::CMyPropertyPage2() : CPropertyPage(IDD_PROPPAGE_COLORS), m_bLoaded(FALSE) {}

void CMyPropertyPage2::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COLOR_RANGE, m_slider);
}

BOOL CMyPropertyPage2::OnSetActive()
{
    if (!m_bLoaded) {
        // The slider's top is its minimum: lighter (positive) values lie there.
        m_slider.SetRange(-100, 100);
        // A stored 30 goes to position -30, and OnOK turns the sign back.
        m_slider.SetPos(-GetSettingInt("ColorRange", 0));
        m_bLoaded = TRUE;
    }
    return CPropertyPage::OnSetActive();
}

void CMyPropertyPage2::OnOK()
{
    WriteSettingInt("ColorRange", -m_slider.GetPos());
    CPropertyPage::OnOK();
}

} // namespace nomra32av
