// CNomraAveFrame: the library window, a top-level frame with the catalog
// window's three panes and the catalog toolbar above them. While a selection
// runs it is modal: its close button then only ends the selection.
#pragma once

#include "catalogview/BaseNomraFrame.h"
#include "catalogview/NomraSplitWnd.h"
#include "ui/FrameWnd.h"

class CCtlgToolBar;

class CNomraAveFrame : public CFrameWnd, public CBaseNomraFrame {
    DECLARE_DYNCREATE(CNomraAveFrame)
public:
    CNomraAveFrame();
    ~CNomraAveFrame() override;

    CNomraSplitWnd m_wndSplitter;      // 1 x 2: tree pane | inner splitter
    CNomraSplitWnd m_wndInnerSplitter; // 2 x 1: symbol list over the description tabs
    BOOL m_bModal = FALSE;

    // The catalog toolbar of the process, shown in the window that made it; NULL while none.
    static CCtlgToolBar* m_pSharedToolBar;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL ContinueModal() override;
    CDocument* GetActiveDocument() override;
    void ActivateFrame(int nCmdShow = -1) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

    // Whether this window shows the shared toolbar.
    BOOL OwnsToolBar() const { return m_pOwnToolBar != nullptr; }

protected:
    afx_msg void OnClose();
    // A modeless search window over this window's tree (command 110).
    afx_msg void OnCtlgsearch();

    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateSharedToolBar();
    BOOL CreatePanes(CCreateContext* pContext);

    CCtlgToolBar* m_pOwnToolBar = nullptr;
};
