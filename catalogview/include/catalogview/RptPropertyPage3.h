// CRptPropertyPage3: the report settings' "Номера страниц" page: whether pages
// are numbered, from which number, and where the number stands.
#pragma once

#include "catalogview/CatalogviewExport.h"
#include "uictl/Controls.h"
#include "uictl/PropertySheet.h"

class CATALOGVIEW_API CRptPropertyPage3 : public CPropertyPage {
    DECLARE_DYNCREATE(CRptPropertyPage3)
public:
    CRptPropertyPage3();

    int m_nFirstPageNum;
    int m_nVPos;  // index in list 1008: 0 top, 1 bottom
    int m_nHPos;  // index in list 1009: 0 left, 1 centre, 2 right
    int m_bPageNumbers;

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The start number and the two lists are usable only while pages are numbered.
    void EnableNumbering();
    afx_msg void OnPageNumbers();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    DECLARE_MESSAGE_MAP()

    CEdit m_editFirst;
    CComboBox m_listVPos;
    CComboBox m_listHPos;
};
