/*
 * Edits the two symbol scales and the Html reload switch in a property grid. OnInitDialog loads
 * the profile values into members and gives the grid their addresses; OnOK writes the members
 * back, so Cancel leaves the profile as it was.
 */
#include "viewer/SettingsDialog.h"

#include "catalogview/Catalogview.h"
#include "ui/WinApp.h"
#include "viewer/resource.h"

namespace {

const UINT kGridId = 2009;

} // namespace

CSettingsDialog::CSettingsDialog(CWnd* pParent) : CDialog(IDD_SETTINGS, pParent)
{
}

BOOL CSettingsDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect rc;
    // The template's frame control marks the place of the grid. Its rectangle comes in screen
    // coordinates and must be turned into the dialog's own before Create uses it.
    if (CWnd* pFrame = GetDlgItem(IDC_GRID_FRAME)) {
        pFrame->GetWindowRect(&rc);
        ScreenToClient(&rc);
    }
    CWinApp* pApp = AfxGetApp();
    // Scales outside what drawing can use come in as the nearest usable value.
    m_nScale = GetProfileScale();
    m_nMagnify = GetProfileMagnify();
    // Any non-zero profile value counts as on and is held as 1.
    m_nForceHtmlReload = pApp && pApp->GetProfileInt("", "ForceHtmlReload", 0) != 0 ? 1 : 0;
    m_wndGrid.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, this, kGridId);
    int scales = m_wndGrid.AddCategory("Масштаб знаков");
    m_wndGrid.AddNumber(scales, "Нормальный", &m_nScale, "Масштаб условного знака в списке или в таблице, x100");
    m_wndGrid.AddNumber(scales, "Просмотр", &m_nMagnify, "Масштаб условного знака в окне просмотра, x100");
    int ui = m_wndGrid.AddCategory("Интерфейс");
    m_wndGrid.AddBool(ui, "Повторное обновление окна Html", &m_nForceHtmlReload,
                      "Посылать окну Html описания повторную команду обновления. Используется при проблемах "
                      "отображения иллюстрация в описаниях условных знаков.");
    m_wndGrid.ExpandAll();
    return TRUE;
}

void CSettingsDialog::OnOK()
{
    if (CWinApp* pApp = AfxGetApp()) {
        // The grid may hold a number out of range, so both scales are clamped again before they
        // are stored.
        pApp->WriteProfileInt("", "Scale", ClampScale(m_nScale));
        pApp->WriteProfileInt("", "Magnify", ClampMagnify(m_nMagnify));
        pApp->WriteProfileInt("", "ForceHtmlReload", m_nForceHtmlReload);
    }
    CDialog::OnOK();
}
