// CMDIFrameWnd: the main frame of a multi-document program. Its MDI children are
// its child windows; one of them is active. Commands go to the active child first.
#pragma once

#include "ui/FrameWnd.h"

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd();

    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDICascade() {}
    void MDITile() {}
    void MDIIconArrange() {}
    // The MDI children in the order they were created.
    std::vector<CMDIChildWnd*> GetMDIChildren() const;

    CFrameWnd* GetActiveFrame() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // Bars take their strips first; the document area (the MDI client) gets the rest.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // The document area in client coordinates, as the last layout left it.
    const CRect& GetMDIClientRect() const { return m_rectMDIClient; }

protected:
    void OnChildRemoved(CWnd* pChild) override;

    afx_msg void OnWindowNew();
    afx_msg BOOL OnMDIWindowCmd(UINT nID);
    afx_msg void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);

    HWND m_hWndActiveChild = nullptr;
    CRect m_rectMDIClient;

    DECLARE_MESSAGE_MAP()
};
