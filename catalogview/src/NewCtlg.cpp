/*
 * Carries text between the IDC_NEWCTLG_NAME control and m_strName, in the direction that pDX sets.
 */
#include "catalogview/NewCtlg.h"

#include "catalogview/resource.h"
#include "uictl/DataExchange.h"

IMPLEMENT_DYNAMIC(CNewCtlg, CDialog)

CNewCtlg::CNewCtlg(CWnd* pParent) : CDialog(IDD_NEWCTLG, pParent) {}

void CNewCtlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NEWCTLG_NAME, m_strName);
}
