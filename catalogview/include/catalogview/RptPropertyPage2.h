// CRptPropertyPage2: the report settings' "Поля" page, the four page margins in
// centimetres, each with an up-down control stepping by a millimetre.
#pragma once

#include "catalogview/CatalogviewExport.h"
#include "uictl/Controls.h"
#include "uictl/PropertySheet.h"

class CATALOGVIEW_API CRptPropertyPage2 : public CPropertyPage {
    DECLARE_DYNCREATE(CRptPropertyPage2)
public:
    CRptPropertyPage2();

    float m_fTop;
    float m_fBottom;
    float m_fLeft;
    float m_fRight;

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The margin of an up-down control id (1015 top .. 1018 right).
    float& MarginOf(UINT nID);
    afx_msg void OnDeltaPos(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    DECLARE_MESSAGE_MAP()

    CSpinButtonCtrl m_spin[4];
};
