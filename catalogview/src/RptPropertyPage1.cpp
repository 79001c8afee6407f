/*
 * Edits six report switches as check boxes: opening the page loads them from ReportProfile, and
 * applying it writes them back, where CRptView::LoadSettings reads them once the sheet is closed
 * with OK. Nothing here touches the report itself.
 */
#include "catalogview/RptPropertyPage1.h"

#include "catalogview/ReportProfile.h"
#include "catalogview/resource.h"
#include "uictl/DataExchange.h"

IMPLEMENT_DYNCREATE(CRptPropertyPage1, CPropertyPage)

BEGIN_MESSAGE_MAP(CRptPropertyPage1, CPropertyPage)
    ON_WM_HELPINFO()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CRptPropertyPage1::CRptPropertyPage1()
    : CPropertyPage(IDD_RPT_GENERAL), m_bSymbolBoxes(0), m_bAllIds(0), m_bLevelIndent(0), m_bFollowLinks(0),
      m_bFullDescription(0), m_bAttr(0)
{
}

void CRptPropertyPage1::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_RPT_SYMBOLBOXES, m_bSymbolBoxes);
    DDX_Check(pDX, IDC_RPT_ALLIDS, m_bAllIds);
    DDX_Check(pDX, IDC_RPT_LEVELINDENT, m_bLevelIndent);
    DDX_Check(pDX, IDC_RPT_FOLLOWLINKS, m_bFollowLinks);
    DDX_Check(pDX, IDC_RPT_FULLDESCRIPTION, m_bFullDescription);
    DDX_Check(pDX, IDC_RPT_ATTR, m_bAttr);
}

BOOL CRptPropertyPage1::OnInitDialog()
{
    // The base call already fills the controls, but with the constructor's zeros; the profile's
    // values need the second exchange at UpdateData(FALSE).
    CPropertyPage::OnInitDialog();
    using namespace ReportProfile;
    m_bSymbolBoxes = Get(kSymbolBoxes);
    m_bAllIds = Get(kAllIds);
    m_bLevelIndent = Get(kLevelIndent);
    m_bFollowLinks = Get(kFollowLinks);
    m_bFullDescription = Get(kFullDescription);
    m_bAttr = Get(kAttr);
    UpdateData(FALSE);
    return TRUE;
}

BOOL CRptPropertyPage1::OnApply()
{
    // A failed exchange leaves the profile as it was, and returning FALSE keeps the sheet open.
    if (!UpdateData(TRUE))
        return FALSE;
    using namespace ReportProfile;
    Put(kSymbolBoxes, m_bSymbolBoxes);
    Put(kAllIds, m_bAllIds);
    Put(kLevelIndent, m_bLevelIndent);
    Put(kFollowLinks, m_bFollowLinks);
    Put(kFullDescription, m_bFullDescription);
    Put(kAttr, m_bAttr);
    return CPropertyPage::OnApply();
}

BOOL CRptPropertyPage1::OnHelpInfo(HELPINFO* /*pHelpInfo*/)
{
    ReportProfile::ShowPageHelp(this, HELP_WM_HELP);
    return TRUE;
}

void CRptPropertyPage1::OnContextMenu(CWnd* /*pWnd*/, CPoint /*pos*/)
{
    ReportProfile::ShowPageHelp(this, HELP_CONTEXTMENU);
}
