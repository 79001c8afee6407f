// CRptFrame: the report window, with its own toolbar and one CRptView. It
// borrows the catalog window's tree and the index of the report's start item.
#pragma once

#include "catalogview/BaseNomraFrame.h"
#include "catalogview/CatalogviewExport.h"
#include "ui/MDIChildWnd.h"
#include "uictl/ToolBar.h"

class CDocument;

class CATALOGVIEW_API CRptFrame : public CMDIChildWnd, public CBaseNomraFrame {
    DECLARE_DYNCREATE(CRptFrame)
public:
    CRptFrame();
    ~CRptFrame() override;

    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // Closes the report windows of pDoc that walk pTree (every one when pTree
    // is NULL): their entries point into the tree and the document's library.
    static void CloseReports(CDocument* pDoc, const Nomra::CCtlgTree* pTree);

    CToolBar m_wndToolBar;
    int m_nStartIndex = 0;
    Nomra::CCtlgTree* m_pTree = nullptr;  // the catalog window's, borrowed

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

    DECLARE_MESSAGE_MAP()
};
