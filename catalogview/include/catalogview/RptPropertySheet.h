// CRptPropertySheet: the report's modal "Параметры печати" sheet. Pages 1 to 3
// keep the report's settings in the profile (only pages that were shown store
// them on OK); page 4 carries the page range of one print run.
#pragma once

#include "catalogview/CatalogviewExport.h"
#include "catalogview/RptPropertyPage1.h"
#include "catalogview/RptPropertyPage2.h"
#include "catalogview/RptPropertyPage3.h"
#include "catalogview/RptPropertyPage4.h"
#include "uictl/PropertySheet.h"

class CATALOGVIEW_API CRptPropertySheet : public CPropertySheet {
    DECLARE_DYNAMIC(CRptPropertySheet)
public:
    explicit CRptPropertySheet(CWnd* pParentWnd = nullptr);

    CRptPropertyPage1 m_page1;
    CRptPropertyPage2 m_page2;
    CRptPropertyPage3 m_page3;
    CRptPropertyPage4 m_page4;
};
