/*
 * Fills a list with one row per program module when the dialog opens; the row texts come from
 * ModuleVersionRow.
 */
#include "viewer/AboutDlg.h"

#include "uictl/DataExchange.h"
#include "viewer/ModuleVersions.h"
#include "viewer/resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX)
{
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VERSIONS, m_wndVersions);
}

BOOL CAboutDlg::OnInitDialog()
{
    // As in MFC, the base call runs DoDataExchange, which attaches m_wndVersions to its control,
    // so it must precede any use of the list.
    CDialog::OnInitDialog();
    CRect rc;
    m_wndVersions.GetWindowRect(&rc);
    m_wndVersions.InsertColumn(0, "Версии модулей", LVCFMT_LEFT, int(rc.Width() * 0.98));
    // Each row goes on top, so the last module is shown first.
    for (const char* name : {"nomralib.exe", "nomralib32.dll", "catalogview.dll", "rendercore.dll", "xtp8700lib.dll"})
        m_wndVersions.InsertItem(0, ModuleVersionRow(name));
    return TRUE;
}
