// CAboutDlg: the About box ("О программе") with the versions of the modules.
#pragma once

#include "uictl/Dialog.h"
#include "uictl/ListCtrl.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

    CListCtrl m_wndVersions;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
