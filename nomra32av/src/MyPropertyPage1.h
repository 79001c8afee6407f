// Page "Общие" of the settings sheet: the library, the link fields, units and scale.
#pragma once

#include "uictl/Controls.h"
#include "uictl/PropertySheet.h"

namespace nomra32av {

// The map scale stored as "Scale" for each position of the scale list.
extern const int kScaleTable[9];
// The list position whose scale is value ("Scale" 0 counts as 200000); -1 when none.
int ScaleIndexOf(int value);

class CMyPropertyPage1 : public CPropertyPage {
    DECLARE_DYNCREATE(CMyPropertyPage1)
public:
    CMyPropertyPage1();

    CString m_strLibrary;
    CString m_strLegendField;
    CString m_strSymbolField;
    int m_nScale;
    int m_nUnits;
    CComboBox m_cbScale;
    BOOL m_bLoaded;

    BOOL OnSetActive() override;
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnBrowse();
    DECLARE_MESSAGE_MAP()
};

} // namespace nomra32av
