// CNomraFrame: the catalog window, the MDI child in which one library is shown:
// the catalog tree on the left, the symbol list on the upper right and the
// description tabs on the lower right. It keeps its placement and pane sizes in
// the profile section "NomraFrame"; one catalog toolbar serves every window.
#pragma once

#include "catalogview/BaseNomraFrame.h"
#include "catalogview/CatalogviewExport.h"
#include "catalogview/NomraSplitWnd.h"
#include "ui/MDIChildWnd.h"

class CCtlgToolBar;

class CATALOGVIEW_API CNomraFrame : public CMDIChildWnd, public CBaseNomraFrame {
    DECLARE_DYNCREATE(CNomraFrame)
public:
    CNomraFrame();
    ~CNomraFrame() override;

    CNomraSplitWnd m_wndSplitter;      // 1 x 2: tree pane | inner splitter
    CNomraSplitWnd m_wndInnerSplitter; // 2 x 1: symbol list over the description tabs
    BOOL m_bTopRowHidden = FALSE;

    // The catalog toolbar of the process, in the main frame; NULL while none.
    static CCtlgToolBar* m_wndToolBar;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    // Deletes the shared toolbar when no catalog window is left to use it.
    static void ReleaseToolBarIfUnused();
    // Catalog windows that exist now.
    static int GetWindowCount() { return s_nWindows; }

protected:
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    // Opens another modeless search window over this window's tree (command 110).
    afx_msg void OnCtlgsearch();
    afx_msg void OnToggleSplitter();
    afx_msg void OnCtlgReport();
    // The tree pane's selected node and its ancestors, nearest first.
    CArray<int, int>* GetParentItems() override;
    int GetReportStartIndex() const;
    afx_msg void OnUpdateSplitter(CCmdUI* pCmdUI);
    afx_msg void OnUpdateCtlgBook(CCmdUI* pCmdUI);
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    // Next and previous pane (F6, Shift+F6) within the active pane's splitter.
    afx_msg BOOL OnNextPaneCmd(UINT nID);

    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateSharedToolBar();
    void SavePlacement();

    static int s_nWindows;
};
