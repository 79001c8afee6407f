/*
 * Edits whether pages are numbered, the first number and where it stands, moving the values
 * between ReportProfile and the controls. The lists' indices are the stored values, and
 * CRptView::DrawPageNumber reads 0 and 1 as top and bottom, and 0, 1 and 2 as left, centre and
 * right, so the order of the entries matters.
 */
#include "catalogview/RptPropertyPage3.h"

#include "catalogview/ReportProfile.h"
#include "catalogview/resource.h"
#include "uictl/DataExchange.h"

IMPLEMENT_DYNCREATE(CRptPropertyPage3, CPropertyPage)

BEGIN_MESSAGE_MAP(CRptPropertyPage3, CPropertyPage)
    ON_BN_CLICKED(IDC_RPT_PAGENUMBERS, &CRptPropertyPage3::OnPageNumbers)
    ON_WM_HELPINFO()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CRptPropertyPage3::CRptPropertyPage3()
    : CPropertyPage(IDD_RPT_PAGENUM), m_nFirstPageNum(0), m_nVPos(-1), m_nHPos(-1), m_bPageNumbers(0)
{
}

void CRptPropertyPage3::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RPT_FIRSTPAGE, m_editFirst);
    DDX_Control(pDX, IDC_RPT_HPOS, m_listHPos);
    DDX_Control(pDX, IDC_RPT_VPOS, m_listVPos);
    DDX_Text(pDX, IDC_RPT_FIRSTPAGE, m_nFirstPageNum);
    DDV_MinMaxInt(pDX, m_nFirstPageNum, 0, 999);
    DDX_CBIndex(pDX, IDC_RPT_VPOS, m_nVPos);
    DDX_CBIndex(pDX, IDC_RPT_HPOS, m_nHPos);
    DDX_Check(pDX, IDC_RPT_PAGENUMBERS, m_bPageNumbers);
}

BOOL CRptPropertyPage3::OnInitDialog()
{
    // The controls are attached by the base call's exchange, so the lists can be filled only after
    // it.
    CPropertyPage::OnInitDialog();
    // The lists' entries, as the dialog's initialisation data gives them.
    if (m_listVPos.GetCount() == 0) {
        m_listVPos.AddString("Вверху страницы");
        m_listVPos.AddString("Внизу страницы");
    }
    if (m_listHPos.GetCount() == 0) {
        m_listHPos.AddString("Слева");
        m_listHPos.AddString("От центра");
        m_listHPos.AddString("Справа");
    }
    using namespace ReportProfile;
    m_nFirstPageNum = Get(kFirstPageNum);
    m_nVPos = Get(kPageNumVPos);
    m_nHPos = Get(kPageNumHPos);
    m_bPageNumbers = Get(kPageNumbers);
    // Comes after the lists are filled, since an index can select only an entry that exists.
    UpdateData(FALSE);
    EnableNumbering();
    return TRUE;
}

void CRptPropertyPage3::EnableNumbering()
{
    // Any value but 1 leaves the other three controls disabled.
    const BOOL bEnable = m_bPageNumbers == 1;
    m_listVPos.EnableWindow(bEnable);
    m_listHPos.EnableWindow(bEnable);
    m_editFirst.EnableWindow(bEnable);
}

void CRptPropertyPage3::OnPageNumbers()
{
    // Takes the new state of the check box into m_bPageNumbers, which EnableNumbering goes by.
    UpdateData(TRUE);
    EnableNumbering();
}

BOOL CRptPropertyPage3::OnApply()
{
    if (!UpdateData(TRUE))
        return FALSE;
    using namespace ReportProfile;
    Put(kFirstPageNum, m_nFirstPageNum);
    Put(kPageNumVPos, m_nVPos);
    Put(kPageNumHPos, m_nHPos);
    Put(kPageNumbers, m_bPageNumbers);
    return CPropertyPage::OnApply();
}

BOOL CRptPropertyPage3::OnHelpInfo(HELPINFO* /*pHelpInfo*/)
{
    ReportProfile::ShowPageHelp(this, HELP_WM_HELP);
    return TRUE;
}

void CRptPropertyPage3::OnContextMenu(CWnd* /*pWnd*/, CPoint /*pos*/)
{
    ReportProfile::ShowPageHelp(this, HELP_CONTEXTMENU);
}
