/*
 * Runs the child window that holds a report preview: it builds the toolbar, gives the window a
 * fixed title, and closes the previews of a document or just those of one catalog tree.
 */
#include "catalogview/RptFrame.h"

#include "catalogview/resource.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "ui/Document.h"
#include "ui/MDIFrameWnd.h"
#include "ui/View.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CRptFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CRptFrame, CMDIChildWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {
const char kTitle[] = "Предварительный просмотр";
}

CRptFrame::CRptFrame() = default;

CRptFrame::~CRptFrame() = default;

int CRptFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0),
                               AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_RPTTOOLBAR))
        return -1;
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    return 0;
}

void CRptFrame::OnUpdateFrameTitle(BOOL)
{
    // A window with neither a catalog copy nor a tree keeps the title it has.
    if (!m_pCtlgTree && !m_pTree)
        return;
    SetWindowText(kTitle);
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->OnUpdateFrameTitle(TRUE);
}

void CRptFrame::CloseReports(CDocument* pDoc, const Nomra::CCtlgTree* pTree)
{
    if (!pDoc)
        return;
    // DestroyWindow takes a window's views off the document's list, so the frames are gathered
    // first and destroyed after the walk; a frame holding two views is gathered once. A null pTree
    // matches every preview of the document.
    std::vector<CRptFrame*> reports;
    for (CView* pView : pDoc->GetViews()) {
        auto* pFrame = dynamic_cast<CRptFrame*>(pView->GetParentFrame());
        if (pFrame && (!pTree || pFrame->m_pTree == pTree) &&
            std::find(reports.begin(), reports.end(), pFrame) == reports.end())
            reports.push_back(pFrame);
    }
    for (CRptFrame* pFrame : reports)
        pFrame->DestroyWindow();
}
