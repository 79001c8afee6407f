// CRptPropertyPage1: the report settings' "Общие" page, six switches of what
// the report prints.
#pragma once

#include "catalogview/CatalogviewExport.h"
#include "uictl/PropertySheet.h"

class CATALOGVIEW_API CRptPropertyPage1 : public CPropertyPage {
    DECLARE_DYNCREATE(CRptPropertyPage1)
public:
    CRptPropertyPage1();

    int m_bSymbolBoxes;
    int m_bAllIds;
    int m_bLevelIndent;
    int m_bFollowLinks;
    int m_bFullDescription;
    int m_bAttr;

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    DECLARE_MESSAGE_MAP()
};
