// Page "Цветовой диапазон" of the settings sheet: how much lighter or darker
// colours are given to scripts, on a slider from -100 to 100.
#pragma once

#include "uictl/Controls.h"
#include "uictl/PropertySheet.h"

namespace nomra32av {

class CMyPropertyPage2 : public CPropertyPage {
    DECLARE_DYNCREATE(CMyPropertyPage2)
public:
    CMyPropertyPage2();

    CSliderCtrl m_slider;
    BOOL m_bLoaded;

    BOOL OnSetActive() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

} // namespace nomra32av
