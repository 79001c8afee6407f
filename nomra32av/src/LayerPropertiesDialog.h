// The layer dialog: the link fields of a map layer, whether point symbols turn
// by the "Azimut" field, and the tables of composite and complex deposits.
#pragma once

#include "PropertyStrings.h"
#include "uictl/Controls.h"
#include "uictl/Dialog.h"

namespace nomra32av {

class CLayerPropertiesDialog : public CDialog {
public:
    explicit CLayerPropertiesDialog(CWnd* pParent = nullptr);

    // Takes the values read from a script's string, and gives them back.
    void SetValues(const LayerProperties& values);
    LayerProperties GetValues() const;

    CButton m_btnRotate;
    CString m_strLayerName;
    CString m_strLayerType;
    CString m_strLegendField;
    CString m_strSymbolField;
    BOOL m_bRotate;
    BOOL m_bComposite;
    CString m_strCompositeTable;
    CString m_strComplexTable;
    CEdit m_editComposite;
    CEdit m_editComplex;
    BOOL m_bComplex;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The table edits follow their check boxes.
    void EnableTableEdits();
    afx_msg void OnComposite();
    afx_msg void OnComplex();
    DECLARE_MESSAGE_MAP()
};

} // namespace nomra32av
