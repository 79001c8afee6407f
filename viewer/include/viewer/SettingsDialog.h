// CSettingsDialog: the viewer's settings ("Параметры"): symbol scales and the
// HTML reload flag, edited in a property grid and kept in the profile.
#pragma once

#include "uictl/Dialog.h"
#include "uictl/PropertyGrid.h"

class CSettingsDialog : public CDialog {
public:
    explicit CSettingsDialog(CWnd* pParent = nullptr);

    int m_nScale = 100;
    int m_nMagnify = 280;
    int m_nForceHtmlReload = 0;
    CPropertyGridCtrl m_wndGrid;

    BOOL OnInitDialog() override;
    void OnOK() override;
};
