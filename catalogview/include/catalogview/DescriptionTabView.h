// CDescriptionTabView: the description pane of a catalog window, two tabs at
// its bottom: "Описание" (the item's long text, CFullDscView) and "Html" (the
// item's description page, CCtlgHtmlView). It forwards every hint to the text
// tab, which is not a view of the document; the HTML tab is one and hears the
// document's hints itself.
#pragma once

#include "catalogview/CatalogviewExport.h"
#include "uictl/TabCtrl.h"
#include "ui/View.h"

class CCtlgHtmlView;
class CFullDscView;
namespace Nomra {
class CCtlgItem;
}

class CATALOGVIEW_API CDescriptionTabView : public CView {
    DECLARE_DYNCREATE(CDescriptionTabView)
protected:
    CDescriptionTabView();

public:
    ~CDescriptionTabView() override;

    enum : UINT { IDC_TEXT_TAB = 1081, IDC_HTML_TAB = 1082, IDC_TABS = 1083 };

    CTabCtrl* m_pTabCtrl = nullptr;
    DWORD m_dwTabStyle = 0;
    BOOL m_bTabsAtBottom = TRUE;
    BOOL m_bArrows = FALSE;
    BOOL m_bHomeEnd = FALSE;
    BOOL m_bScrollBar = FALSE;
    CCtlgHtmlView* m_pHtmlView = nullptr;
    CDocument* m_pDoc = nullptr;
    CFullDscView* m_pFullDscView = nullptr;
    Nomra::CCtlgItem* m_pCurrentItem = nullptr;

    using CView::Create;
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    virtual int CreateSheet1();
    virtual int CreateSheet2();
    int CreateTabs();
    void OnDraw(CDC* pDC) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    // The tab style from the four switches (tool tips always).
    void UpdateTabsStyle();
    // Places the sheets in the tab control's page area and shows the selected one.
    void LayoutSheets();
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};
