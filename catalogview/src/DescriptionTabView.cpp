/*
 * Hosts a text sheet and an HTML sheet inside a tab control and shows the one whose tab is
 * selected. Create stores the document, and OnCreate then builds the tab control and both sheets
 * as its children. The HTML sheet is attached to the document, while the text sheet is not and
 * gets its updates by hand from this view. The last described item is remembered so that a tab
 * change can pass it to the HTML sheet.
 */
#include "catalogview/DescriptionTabView.h"

#include "catalogview/BaseNomraFrame.h"
#include "catalogview/CtlgHtmlView.h"
#include "catalogview/FullDscView.h"
#include "catalogview/Hints.h"
#include "nomralib32/catalogs/CtlgItem.h"
#include "ui/CreateContext.h"
#include "ui/FrameWnd.h"

IMPLEMENT_DYNCREATE(CDescriptionTabView, CView)

BEGIN_MESSAGE_MAP(CDescriptionTabView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// A sheet view by run-time class, a child of the tab control.
CView* CreateSheet(CRuntimeClass* pClass, CWnd* pParent, UINT nID, CDocument* pDoc)
{
    CView* pView = static_cast<CView*>(pClass->CreateObject());
    if (!pView)
        return nullptr;
    CCreateContext context;
    context.m_pCurrentDoc = pDoc;
    // The sheet starts hidden and without size; LayoutSheets places and shows it later. A view
    // created with a document in the context joins that document's list of views, and one with
    // null does not.
    if (!pView->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), pParent, nID, &context)) {
        delete pView;
        return nullptr;
    }
    return pView;
}

} // namespace

CDescriptionTabView::CDescriptionTabView()
{
    UpdateTabsStyle();
}

CDescriptionTabView::~CDescriptionTabView()
{
    // Only the tab control object is deleted here. The sheets are views, which delete themselves
    // when their windows are destroyed.
    delete m_pTabCtrl;
}

void CDescriptionTabView::UpdateTabsStyle()
{
    // Home and End extend the arrow keys, so they switch the arrows on too. With only m_bHomeEnd
    // set the style is 8 + 2 + 4 = 14.
    if (m_bHomeEnd)
        m_bArrows = TRUE;
    m_dwTabStyle = 8 | (m_bTabsAtBottom ? 1 : 0) | (m_bArrows ? 2 : 0) | (m_bHomeEnd ? 4 : 0) | (m_bScrollBar ? 16 : 0);
}

BOOL CDescriptionTabView::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                 CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // Must precede the base call: WM_CREATE arrives inside it, and CreateSheet2 already needs the
    // document then.
    m_pDoc = pContext ? pContext->m_pCurrentDoc : nullptr;
    return CView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

int CDescriptionTabView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 makes Windows abandon the new window, so a view without its tabs never opens.
    if (CView::OnCreate(lpCreateStruct) == -1 || !CreateTabs())
        return -1;
    return 0;
}

int CDescriptionTabView::CreateTabs()
{
    m_pTabCtrl = new CTabCtrl;
    // The kit's bottom bit is our tab control's TCS_BOTTOM.
    const DWORD style = (m_dwTabStyle & 1) ? TCS_BOTTOM : 0;
    if (!m_pTabCtrl->Create(style | WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_TABS))
        return 0;
    if (!CreateSheet1() || !CreateSheet2())
        return 0;
    m_pTabCtrl->InsertItem(0, "Описание");
    m_pTabCtrl->InsertItem(1, "Html");
    m_pTabCtrl->SetCurSel(0);
    // The layout asks the control for its selected tab, so it has to follow SetCurSel.
    LayoutSheets();
    return 1;
}

int CDescriptionTabView::CreateSheet1()
{
    m_pFullDscView = static_cast<CFullDscView*>(
        CreateSheet(RUNTIME_CLASS(CFullDscView), m_pTabCtrl, IDC_TEXT_TAB, nullptr));
    if (!m_pFullDscView)
        return 0;
    // The text tab is not a view of the document: its initial update comes from here.
    m_pFullDscView->OnInitialUpdate();
    // The frame gets the pointer too, so other code can reach the text sheet through it.
    if (CBaseNomraFrame* pBase = CBaseNomraFrame::FromWnd(GetParentFrame()))
        pBase->m_pFullDscView = m_pFullDscView;
    return 1;
}

int CDescriptionTabView::CreateSheet2()
{
    m_pHtmlView = static_cast<CCtlgHtmlView*>(CreateSheet(RUNTIME_CLASS(CCtlgHtmlView), m_pTabCtrl, IDC_HTML_TAB, m_pDoc));
    return m_pHtmlView ? 1 : 0;
}

void CDescriptionTabView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // The first size message can come before the tab control exists.
    if (m_pTabCtrl && m_pTabCtrl->m_hWnd) {
        m_pTabCtrl->MoveWindow(0, 0, cx, cy);
        LayoutSheets();
    }
}

void CDescriptionTabView::LayoutSheets()
{
    if (!m_pTabCtrl || !m_pTabCtrl->m_hWnd)
        return;
    CRect page;
    m_pTabCtrl->GetClientRect(&page);
    // Shrinks the client rectangle to the area left beside the tabs, where the sheets belong.
    m_pTabCtrl->AdjustRect(FALSE, &page);
    const int selected = m_pTabCtrl->GetCurSel();
    // Must be in the order of the tabs, as the index is compared with the selected tab.
    CView* sheets[] = {m_pFullDscView, m_pHtmlView};
    for (int i = 0; i < 2; ++i) {
        if (!sheets[i] || !sheets[i]->m_hWnd)
            continue;
        sheets[i]->MoveWindow(&page);
        sheets[i]->ShowWindow(i == selected ? SW_SHOW : SW_HIDE);
    }
}

void CDescriptionTabView::OnDraw(CDC*) {}

void CDescriptionTabView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    if (lHint == HINT_SHOW_DESCRIPTION) {
        m_pCurrentItem = static_cast<Nomra::CCtlgItem*>(pHint);
        Invalidate(TRUE);
    }
    // The document does not know the text sheet, so each hint is passed on here.
    if (m_pFullDscView && m_pFullDscView->m_hWnd)
        m_pFullDscView->OnUpdate(pSender, lHint, pHint);
}

BOOL CDescriptionTabView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pNm = reinterpret_cast<const NMHDR*>(lParam);
    // TCN_SELCHANGE is sent after the switch, so LayoutSheets already sees the new tab.
    if (pNm && pNm->idFrom == IDC_TABS && pNm->code == TCN_SELCHANGE) {
        LayoutSheets();
        // Brings the HTML sheet up to the last described item, which is null if none was
        // announced.
        if (m_pHtmlView)
            m_pHtmlView->OnUpdate(this, HINT_SHOW_DESCRIPTION, m_pCurrentItem);
    }
    return CView::OnNotify(wParam, lParam, pResult);
}
