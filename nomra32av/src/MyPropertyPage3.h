// Page "Индексы" of the settings sheet: the three faces of index texts, the base
// size and the size change from one level to the next.
#pragma once

#include "uictl/Controls.h"
#include "uictl/PropertySheet.h"

namespace nomra32av {

class CMyPropertyPage3 : public CPropertyPage {
    DECLARE_DYNCREATE(CMyPropertyPage3)
public:
    CMyPropertyPage3();

    CComboBox m_cbFont0;
    CComboBox m_cbFont1;
    CComboBox m_cbFont2;
    float m_fBaseSize;
    float m_fChildScale;
    CString m_strFont0;
    CString m_strFont1;
    CString m_strFont2;
    BOOL m_bLoaded;

    BOOL OnSetActive() override;
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

} // namespace nomra32av
