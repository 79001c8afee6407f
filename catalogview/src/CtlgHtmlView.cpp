/*
 * Shows the HTML page of the selected catalog item and turns links on such pages into moves in the
 * catalog. View hints reach OnUpdate, which finds the page through FindPage and navigates to it.
 * Catalog links reach OnBeforeNavigate2, which records them in m_LinkHistory and carries out the
 * moveto and file verbs itself instead of letting the browser navigate. A moveto link leaves its
 * target in m_pLinkTarget, so that the selection it causes does not restart the history. Pages and
 * links are resolved with m_pCtlgTree and m_strTreeCaption, which have to follow the own window's
 * tree.
 */
#include "catalogview/CtlgHtmlView.h"

#include <memory>

#include "catalogview/BaseNomraFrame.h"
#include "catalogview/CatalogLink.h"
#include "catalogview/Hints.h"
#include "catalogview/resource.h"
#include "nomralib32/catalogs/CtlgItem.h"
#include "nomralib32/catalogs/CtlgTable.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "ui/CreateContext.h"
#include "ui/Document.h"
#include "ui/FrameWnd.h"
#include "ui/WinApp.h"

IMPLEMENT_DYNCREATE(CCtlgHtmlView, CHtmlView)

BEGIN_MESSAGE_MAP(CCtlgHtmlView, CHtmlView)
    ON_COMMAND(ID_HTML_BACK, &CCtlgHtmlView::OnHistoryBack)
    ON_UPDATE_COMMAND_UI(ID_HTML_BACK, &CCtlgHtmlView::OnUpdateHistoryBack)
END_MESSAGE_MAP()

namespace {

const char kBlank[] = "about:blank";
// No history entry, no read from and no write to the cache.
const DWORD kPageFlags = navNoHistory | navNoReadFromCache | navNoWriteToCache;

} // namespace

CCtlgHtmlView::CCtlgHtmlView()
{
    CWinApp* pApp = AfxGetApp();
    m_nForceReload = pApp ? int(pApp->GetProfileInt("", "ForceHtmlReload", 0)) : 0;
}

CCtlgHtmlView::~CCtlgHtmlView() = default;

BOOL CCtlgHtmlView::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    m_pDoc = pContext ? pContext->m_pCurrentDoc : nullptr;
    return CHtmlView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

// Tries the item's own page, then those of the codes from GetParentItems in array order; the first
// that exists wins. When an input or a page is lacking the answer is the blank page, so the caller
// has something to navigate to in any case.
CString CCtlgHtmlView::FindPage(CDocument* pDoc, Nomra::CCtlgItem* pItem)
{
    if (!pDoc || !pItem)
        return kBlank;
    const CString& library = pDoc->GetPathName();
    CString path = CatalogLink::PagePath(library, m_strTreeCaption, int(pItem->m_nCode));
    if (CatalogLink::PageExists(path))
        return path;
    // The nearest page up the tree pane's selection.
    CBaseNomraFrame* pBase = CBaseNomraFrame::FromWnd(GetParentFrame());
    if (!pBase)
        return kBlank;
    // The array is freed here, and it may be null, which the loop condition checks.
    std::unique_ptr<CArray<int, int>> parents(pBase->GetParentItems());
    for (INT_PTR i = 0; parents && i < parents->GetSize(); ++i) {
        path = CatalogLink::PagePath(library, m_strTreeCaption, parents->GetAt(i));
        if (CatalogLink::PageExists(path))
            return path;
    }
    return kBlank;
}

void CCtlgHtmlView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    if (pSender && IsHintFromOtherFrame(this, pSender))
        return;
    // Items are compared by pointer, so a repeated hint for the same item does nothing here.
    // OnFileLink clears m_pLastShownItem, so that choosing the item again brings its page back.
    if (lHint == HINT_SHOW_DESCRIPTION && pHint != m_pLastShownItem) {
        Nomra::CCtlgItem* pItem = static_cast<Nomra::CCtlgItem*>(pHint);
        CFrameWnd* pSenderFrame = pSender ? pSender->GetParentFrame() : nullptr;
        CDocument* pDoc = pSenderFrame && pSenderFrame->GetActiveDocument() ? pSenderFrame->GetActiveDocument()
                                                                             : GetDocument();
        // A selection in the tree or the list starts the history again.
        if (!m_pLinkTarget) {
            m_LinkHistory.clear();
            if (pItem) {
                CString link;
                // Stored in the form of a link, so that going back to the item takes the same path
                // as a click on a moveto link.
                link.Format("nomralib:moveto?b_code=%d", int(pItem->m_nCode));
                m_LinkHistory.push_back(link);
            }
        }
        // The mark serves for one description hint; the next selection made by hand starts the
        // history again.
        m_pLinkTarget = nullptr;
        m_pLastShownItem = pItem;
        // The tree pane may announce its first selection before this pane has
        // heard of the window's new tree: the page folder follows the own window's tree.
        CBaseNomraFrame* pOwn = CBaseNomraFrame::FromWnd(GetParentFrame());
        if (pOwn && pOwn->m_pCtlgTree && pOwn->m_pCtlgTree != m_pCtlgTree) {
            m_pCtlgTree = pOwn->m_pCtlgTree;
            m_strTreeCaption = m_pCtlgTree->GetCaption();
        }
        const CString target = FindPage(pDoc, pItem);
        if (GetLocationURL().CompareNoCase(target) != 0)
            Navigate2(target, kPageFlags);
    } else if (lHint == HINT_SET_TREE || lHint == HINT_CHANGE_TREE) {
        Nomra::CCtlgTree* pTree = static_cast<Nomra::CCtlgTree*>(pHint);
        // Only the tree of this pane's own window: another window deletes its
        // tree when it closes.
        CBaseNomraFrame* pBase = CBaseNomraFrame::FromWnd(GetParentFrame());
        // HINT_SET_TREE has to carry the tree that the own frame holds, if there is such a frame;
        // HINT_CHANGE_TREE is taken with any tree that is not null.
        if (pTree && (lHint == HINT_CHANGE_TREE || !pBase || pBase->m_pCtlgTree == pTree)) {
            m_pCtlgTree = pTree;
            m_strTreeCaption = pTree->GetCaption();
        }
    }
    CHtmlView::OnUpdate(pSender, lHint, pHint);
    if (m_hWnd) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

void CCtlgHtmlView::OnBeforeNavigate2(LPCSTR lpszURL, DWORD nFlags, LPCSTR lpszTargetFrameName,
                                      const void* lpvPostData, LPCSTR lpszHeaders, BOOL* pbCancel)
{
    const CString url(lpszURL ? lpszURL : "");
    if (!CatalogLink::IsCatalogLink(url)) {
        CHtmlView::OnBeforeNavigate2(lpszURL, nFlags, lpszTargetFrameName, lpvPostData, lpszHeaders, pbCancel);
        return;
    }
    // The link is recorded before it is carried out, and also when its verb is neither of the two
    // below and the navigation goes on.
    m_LinkHistory.push_back(url);
    const CString verb = CatalogLink::VerbOf(url);
    if (verb == "moveto") {
        *pbCancel = TRUE;
        OnMoveToLink(url);
    } else if (verb == "file") {
        *pbCancel = TRUE;
        OnFileLink(url);
    }
}

void CCtlgHtmlView::OnMoveToLink(const CString& url)
{
    const CatalogLink::MoveTo link = CatalogLink::ParseMoveTo(url);
    if (link.nCode <= 0 || !m_pCtlgTree)
        return;
    // An unknown start code gives -1, and the search then begins at the first item.
    int start = m_pCtlgTree->FindIndex(UINT(link.nStart), 0);
    if (start == -1)
        start = 0;
    Nomra::CCtlgItem* pFound = m_pCtlgTree->FindEx(UINT(link.nCode), start);
    if (!pFound)
        return;
    Nomra::CCtlgItem* pTarget = pFound;
    // FindEx may answer with the table that holds the code. For a link to 120 inside table 100,
    // pFound is the table and GetTableItem(120) gives the cell item to select.
    if (pFound->m_nCode != UINT(link.nCode) && pFound->m_nKind == Nomra::CCtlgItem::kindTable)
        pTarget = static_cast<Nomra::CCtlgTable*>(pFound)->GetTableItem(link.nCode);
    // A table that does not hold the code selects nothing.
    if (!pTarget)
        return;
    // Set before the views are told, because the description hint that the new selection causes
    // may arrive while UpdateAllViews is still running.
    m_pLinkTarget = pTarget;
    if (CDocument* pDoc = GetDocument())
        pDoc->UpdateAllViews(nullptr, HINT_GOTO_ITEM, pTarget);
}

void CCtlgHtmlView::OnFileLink(const CString& url)
{
    CString name;
    CDocument* pDoc = GetDocument();
    if (!pDoc || !CatalogLink::FileLinkName(url, name))
        return;
    const CString path = CatalogLink::NamedPagePath(pDoc->GetPathName(), m_strTreeCaption, name);
    // A page name that is a symbolic link could lead out of the page folder.
    if (CatalogLink::IsSymbolicLink(path))
        return;
    Navigate2(CatalogLink::MhtmlURL(path), 0);
    m_pLastShownItem = nullptr;
}

void CCtlgHtmlView::OnHistoryBack()
{
    // The last entry is the place shown now, so going back needs one more before it.
    if (m_LinkHistory.size() < 2)
        return;
    m_LinkHistory.pop_back();
    const CString url = m_LinkHistory.back();
    // The target is taken off too, because navigating to it passes OnBeforeNavigate2, which
    // appends it again. From A, B, C both C and B are removed and B comes back, leaving A, B;
    // otherwise B would stand there twice.
    m_LinkHistory.pop_back();
    Navigate2(url, 0);
}

void CCtlgHtmlView::OnUpdateHistoryBack(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_LinkHistory.size() > 1);
}
