// CMainFrame: the viewer's MDI main frame with its toolbar and status bar; it
// keeps its placement in the profile section "MainFrame" and hands help
// requests to the desktop's viewer of the help file.
#pragma once

#include "ui/MDIFrameWnd.h"
#include "uictl/StatusBar.h"
#include "uictl/ToolBar.h"
#include "uictl/WndExtras.h"

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The window class the frame is registered under.
    static const char* WindowClassName();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnTCard(UINT idAction, DWORD dwActionData);
    afx_msg void OnDropFiles(HDROP hDropInfo);

    DECLARE_MESSAGE_MAP()
};
