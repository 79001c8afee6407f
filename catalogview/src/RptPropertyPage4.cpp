/*
 * Edits the range of pages to print; it keeps nothing in ReportProfile, and
 * CRptView::OnPrintSettings sets its members before the sheet opens and reads them after OK.
 */
#include "catalogview/RptPropertyPage4.h"

#include "catalogview/resource.h"
#include "uictl/DataExchange.h"

IMPLEMENT_DYNCREATE(CRptPropertyPage4, CPropertyPage)

BEGIN_MESSAGE_MAP(CRptPropertyPage4, CPropertyPage)
    ON_BN_CLICKED(IDC_RPT_ALLPAGES, &CRptPropertyPage4::OnAllPages)
END_MESSAGE_MAP()

CRptPropertyPage4::CRptPropertyPage4()
    : CPropertyPage(IDD_RPT_PAGES), m_bAllPages(1), m_nFromPage(1), m_nToPage(1)
{
}

void CRptPropertyPage4::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RPT_TOPAGE, m_editTo);
    DDX_Control(pDX, IDC_RPT_FROMPAGE, m_editFrom);
    DDX_Check(pDX, IDC_RPT_ALLPAGES, m_bAllPages);
    DDX_Text(pDX, IDC_RPT_FROMPAGE, m_nFromPage);
    DDX_Text(pDX, IDC_RPT_TOPAGE, m_nToPage);
}

BOOL CRptPropertyPage4::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    UpdateData(TRUE);
    EnableRange();
    UpdateData(FALSE);
    return TRUE;
}

void CRptPropertyPage4::EnableRange()
{
    m_editFrom.EnableWindow(m_bAllPages == 0);
    m_editTo.EnableWindow(m_bAllPages == 0);
}

void CRptPropertyPage4::OnAllPages()
{
    UpdateData(TRUE);
    // Clearing the box starts the range at 1 to 1, replacing the -1 that OnPrintSettings passes
    // while no range is set.
    if (m_bAllPages == 0)
        m_nFromPage = m_nToPage = 1;
    EnableRange();
    UpdateData(FALSE);
}

BOOL CRptPropertyPage4::OnApply() { return CPropertyPage::OnApply(); }
