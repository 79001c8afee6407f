// CRptPropertyPage4: the report settings' "Постраничная печать" page, the page
// range of the coming print run. The report view sets the members before the
// sheet runs and reads them after OK; nothing of the page is stored.
#pragma once

#include "catalogview/CatalogviewExport.h"
#include "uictl/Controls.h"
#include "uictl/PropertySheet.h"

class CATALOGVIEW_API CRptPropertyPage4 : public CPropertyPage {
    DECLARE_DYNCREATE(CRptPropertyPage4)
public:
    CRptPropertyPage4();

    int m_bAllPages;
    int m_nFromPage;
    int m_nToPage;

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void EnableRange();
    afx_msg void OnAllPages();
    DECLARE_MESSAGE_MAP()

    CEdit m_editFrom;
    CEdit m_editTo;
};
