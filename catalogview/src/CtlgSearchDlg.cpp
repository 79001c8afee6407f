/*
 * Runs the search window of a catalog: reads pattern and options, calls the CtlgSearch functions
 * and lists the hits, which a double click shows in the document's views. A search runs inside its
 * button handler as BeginSearch, the search, FinishIfDestroyed and EndSearch, while OnProgress
 * lets waiting messages through. The window can thus be cancelled, closed or destroyed in
 * mid-search; flags record this and FinishIfDestroyed acts on them. The object lives on the heap
 * and is deleted after its window. OpenDialogs lists the living dialogs, so that CloseForTree
 * reaches those that use a tree.
 */
#include "catalogview/CtlgSearchDlg.h"

#include <algorithm>
#include <set>

#include "catalogview/Hints.h"
#include "catalogview/NomraDoc.h"
#include "catalogview/StringHistory.h"
#include "catalogview/resource.h"
#include "nomralib32/catalogs/CtlgItem.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "uictl/DataExchange.h"
#include "uictl/HtmlHelp.h"
#include "ui/UiHooks.h"
#include "ui/WinApp.h"
#include "uictl/WndExtras.h"

BEGIN_MESSAGE_MAP(CCtlgSearchDlg, CDialog)
    ON_BN_CLICKED(IDC_SEARCH_BUTTON, &CCtlgSearchDlg::OnSearch)
    ON_BN_CLICKED(IDC_SEARCH_INRESULTS, &CCtlgSearchDlg::OnSearchres)
    ON_BN_CLICKED(IDC_SEARCH_NOMRALIB, &CCtlgSearchDlg::OnCheckNomralib)
    ON_NOTIFY(NM_DBLCLK, IDC_SEARCH_RESULTLIST, &CCtlgSearchDlg::OnDblclkResultlist)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_HELPINFO()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

const char kHistorySection[] = "Recent Search";
const char kHistoryFormat[] = "Search%d";
const int kHistoryCount = 8;

// How often, at most, a running search lets the window handle its events.
const DWORD kPumpIntervalMs = 50;

std::set<CCtlgSearchDlg*>& OpenDialogs()
{
    // Made at first use, so it is ready whatever the order in which other static objects are set
    // up.
    static std::set<CCtlgSearchDlg*> dialogs;
    return dialogs;
}

} // namespace

// Pairs of control id and help id, closed by a pair of zeros, which is the form WinHelp takes with
// HELP_CONTEXTMENU.
const DWORD CCtlgSearchDlg::m_nHelpIDs[] = {
    IDC_SEARCH_PATTERN,    0x807103EB, IDC_SEARCH_RESULTLIST, 0x807103EF, IDC_SEARCH_MATCHCASE, 0x807103E9,
    IDC_SEARCH_INCOMMENTS, 0x807103EA, IDC_SEARCH_NOMRALIB,   0x80710400, IDC_SEARCH_BUTTON,    0x807103FB,
    IDC_SEARCH_INRESULTS,  0x807103FC, IDCANCEL,              0x80710002, 0,                    0};

CCtlgSearchDlg::CCtlgSearchDlg(CWnd* pParent) : CDialog(IDD_CTLGSEARCH, pParent)
{
    // Listed from construction on, so IsOpen is true even before the window exists.
    OpenDialogs().insert(this);
}

CCtlgSearchDlg::~CCtlgSearchDlg()
{
    OpenDialogs().erase(this);
    delete m_pHistory;
    m_pHistory = nullptr;
}

bool CCtlgSearchDlg::IsOpen(const CCtlgSearchDlg* pDlg)
{
    // The pointer is only compared and not followed, so it may belong to a dialog that is already
    // deleted.
    return OpenDialogs().count(const_cast<CCtlgSearchDlg*>(pDlg)) != 0;
}

void CCtlgSearchDlg::CloseForTree(const Nomra::CCtlgTree* pTree)
{
    if (!pTree)
        return;
    // Collected first, because closing a dialog can run its destructor, which removes it from the
    // set and would upset a loop over that set.
    std::vector<CCtlgSearchDlg*> closing;
    for (CCtlgSearchDlg* pDlg : OpenDialogs())
        if (pDlg->m_pTree == pTree)
            closing.push_back(pDlg);
    for (CCtlgSearchDlg* pDlg : closing) {
        // The hits point into the tree: none of them may be used any more.
        pDlg->m_pTree = nullptr;
        pDlg->m_bCancel = TRUE;
        // Destroying the window leads to PostNcDestroy, which deletes the object at once or leaves
        // that to a running search. Without a window the object is deleted here, unless a search
        // is still running in it and will do so itself.
        if (pDlg->m_hWnd)
            pDlg->DestroyWindow();
        else if (!pDlg->m_bSearching)
            delete pDlg;
    }
}

void CCtlgSearchDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SEARCH_PATTERN, m_wndPattern);
    DDX_Control(pDX, IDC_SEARCH_PROGRESS, m_wndProgress);
    DDX_Control(pDX, IDC_SEARCH_STATUS, m_wndStatus);
    DDX_Control(pDX, IDC_SEARCH_RESULTLIST, m_wndHits);
    DDX_Check(pDX, IDC_SEARCH_MATCHCASE, m_bMatchCase);
    DDX_Check(pDX, IDC_SEARCH_INCOMMENTS, m_bInComments);
    DDX_CBString(pDX, IDC_SEARCH_PATTERN, m_strPattern);
    DDX_Check(pDX, IDC_SEARCH_NOMRALIB, m_bExtended);
}

BOOL CCtlgSearchDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pHistory = new CStringHistory(0, kHistorySection, kHistoryFormat, kHistoryCount);
    m_pHistory->Load();
    RefillHistory();
    CRect rect;
    m_wndHits.GetWindowRect(&rect);
    m_wndHits.InsertColumn(0, "Найденные знаки", LVCFMT_LEFT, rect.Width() * 9 / 10);
    m_wndPattern.SetFocus();
    CWinApp* pApp = AfxGetApp();
    if (!pApp || pApp->GetProfileInt("", "ExtendedControls", 0) == 0)
        if (CWnd* pExtended = GetDlgItem(IDC_SEARCH_NOMRALIB))
            pExtended->ShowWindow(SW_HIDE);
    // A code of 0 means that nothing was selected yet; any other is offered as the pattern.
    if (CNomraDoc::m_nLastSelected != 0) {
        m_strPattern.Format("%u", unsigned(CNomraDoc::m_nLastSelected));
        m_wndPattern.SetWindowText(m_strPattern);
    }
    // FALSE tells the system that the focus has been set here; with TRUE it would set the focus
    // itself.
    return FALSE;
}

void CCtlgSearchDlg::RefillHistory()
{
    // This empties the edit field too, which is why EndSearch puts the pattern back afterwards.
    m_wndPattern.ResetContent();
    for (int i = 0; m_pHistory && i < m_pHistory->GetCount(); ++i)
        if (!m_pHistory->GetAt(i).IsEmpty())
            m_wndPattern.AddString(m_pHistory->GetAt(i));
}

void CCtlgSearchDlg::EnableSearchControls(BOOL bEnable)
{
    for (int nID : {IDC_SEARCH_BUTTON, IDC_SEARCH_INRESULTS, IDC_SEARCH_PATTERN, IDC_SEARCH_NOMRALIB})
        if (CWnd* p = GetDlgItem(nID))
            p->EnableWindow(bEnable);
    // The two text options do nothing in the graphics search, so they stay disabled with it even
    // when the other controls come back.
    const BOOL bTexts = bEnable && !m_bExtended;
    for (int nID : {IDC_SEARCH_MATCHCASE, IDC_SEARCH_INCOMMENTS})
        if (CWnd* p = GetDlgItem(nID))
            p->EnableWindow(bTexts);
}

void CCtlgSearchDlg::BeginSearch(int nSteps)
{
    m_pHistory->Add(m_strPattern);
    m_wndHits.DeleteAllItems();
    m_wndStatus.SetWindowText("Ищем...");
    m_wndProgress.ShowWindow(SW_SHOW);
    m_wndProgress.SetStep(1);
    // The whole 32-bit range: large catalogs do not wrap the bar.
    m_wndProgress.SetRange32(1, std::max(nSteps, 1));
    m_wndProgress.SetPos(1);
    m_bCancel = FALSE;
    // From here until FinishIfDestroyed a second search is refused, Cancel only stops the running
    // one, and PostNcDestroy leaves the object alive.
    m_bSearching = TRUE;
    EnableSearchControls(FALSE);
}

bool CCtlgSearchDlg::OnProgress(int nDone)
{
    if (m_bCancel || !m_pTree)
        return false;
    static DWORD s_dwLastPump = 0;
    const DWORD now = AfxGetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x00000010
    // it is 32, which is below 50.
    if (now - s_dwLastPump < kPumpIntervalMs)
        return true;
    s_dwLastPump = now;
    m_wndProgress.SetPos(nDone);
    AfxGetUiHooks().PumpWaiting();
    // The messages just handled may have cancelled the search, taken the tree away or destroyed
    // the window, so all three are tested again. The members can still be read because the object
    // is not deleted during a search.
    return !m_bCancel && m_pTree && !m_bDestroyedWhileSearching;
}

// True means that the object has been deleted, here or through DestroyWindow; the caller has to
// return without touching a member.
bool CCtlgSearchDlg::FinishIfDestroyed()
{
    // Cleared first, so that PostNcDestroy, reached through DestroyWindow below, deletes the
    // object instead of waiting for a search.
    m_bSearching = FALSE;
    if (m_bDestroyedWhileSearching) {
        delete this;
        return true;
    }
    if (m_bCloseAfterSearch) {
        DestroyWindow();
        return true;
    }
    return false;
}

void CCtlgSearchDlg::EndSearch(const CtlgSearch::Result& result, bool bSayNone)
{
    // The history lives from OnInitDialog to OnDestroy, so null means that there is no window left
    // to show the result in.
    if (!m_pHistory)
        return;
    m_wndProgress.ShowWindow(SW_HIDE);
    EnableSearchControls(TRUE);
    // The hits of a cancelled search are not listed; the list stays as empty as BeginSearch left
    // it.
    if (result.bCancelled) {
        m_wndStatus.SetWindowText("Поиск прерван");
    } else {
        m_wndHits.SetRedraw(FALSE);
        for (Nomra::CCtlgItem* pHit : result.hits) {
            const int nRow = m_wndHits.InsertItem(m_wndHits.GetItemCount(), pHit->m_strName);
            // The row carries the item pointer, which OnSearchres and OnDblclkResultlist read
            // back; it is good only while the tree lives.
            m_wndHits.SetItemData(nRow, DWORD_PTR(pHit));
        }
        m_wndHits.SetRedraw(TRUE);
        CString status;
        if (result.hits.empty() && bSayNone)
            status = "Увы, ничего не найдено";
        else
            status.Format("Найдено знаков: %d ", int(result.hits.size()));
        m_wndStatus.SetWindowText(status);
    }
    m_pHistory->Save();
    RefillHistory();
    if (m_wndPattern.SelectString(-1, m_strPattern) == CB_ERR)
        m_wndPattern.SetWindowText(m_strPattern);
    // The whole pattern is selected, so that typing replaces it.
    m_wndPattern.SetEditSel(0, -1);
}

void CCtlgSearchDlg::OnSearch()
{
    if (m_bSearching || !m_pTree || !UpdateData(TRUE))
        return;
    BeginSearch(int(m_pTree->GetSize()));
    CtlgSearch::Options options{m_strPattern, m_bInComments != 0, m_bMatchCase != 0, m_bExtended != 0};
    // Without a document there is no library: a text search works all the same, and a graphics
    // search finds nothing.
    CtlgSearch::Result result = CtlgSearch::SearchCatalog(*m_pTree, m_pDoc ? &m_pDoc->m_Library : nullptr, options,
                                                          [this](int n) { return OnProgress(n); });
    if (FinishIfDestroyed())
        return;
    EndSearch(result, true);
}

void CCtlgSearchDlg::OnSearchres()
{
    if (m_bSearching || !m_pTree)
        return;
    // The earlier hits are read out now because BeginSearch empties the list.
    std::vector<Nomra::CCtlgItem*> items;
    for (int i = 0; i < m_wndHits.GetItemCount(); ++i)
        items.push_back(reinterpret_cast<Nomra::CCtlgItem*>(m_wndHits.GetItemData(i)));
    if (!UpdateData(TRUE))
        return;
    BeginSearch(int(items.size()));
    CtlgSearch::Options options{m_strPattern, m_bInComments != 0, m_bMatchCase != 0, m_bExtended != 0};
    CtlgSearch::Result result = CtlgSearch::SearchWithinHits(items, m_pDoc ? &m_pDoc->m_Library : nullptr, options,
                                                             [this](int n) { return OnProgress(n); });
    if (FinishIfDestroyed())
        return;
    // With false, an empty result is shown as a count of 0 and not as the message that nothing was
    // found.
    EndSearch(result, false);
}

void CCtlgSearchDlg::OnSearchNomralib()
{
    if (m_bSearching || !m_pTree || !m_pDoc || !UpdateData(TRUE))
        return;
    // The bar counts library symbols here, since SearchGraphics makes one step for each of them.
    BeginSearch(int(m_pDoc->m_Library.m_symbols.size()));
    CtlgSearch::Result result = CtlgSearch::SearchGraphics(*m_pTree, &m_pDoc->m_Library, m_strPattern,
                                                           [this](int n) { return OnProgress(n); });
    if (FinishIfDestroyed())
        return;
    EndSearch(result, true);
}

void CCtlgSearchDlg::OnSearchresNomralib()
{
}

void CCtlgSearchDlg::OnCheckNomralib()
{
    UpdateData(TRUE);
    for (int nID : {IDC_SEARCH_INCOMMENTS, IDC_SEARCH_MATCHCASE})
        if (CWnd* p = GetDlgItem(nID))
            p->EnableWindow(!m_bExtended);
}

void CCtlgSearchDlg::OnDblclkResultlist(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    int nRow = pNMHDR ? reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iItem : -1;
    // A double click beside the rows gives -1; the selected row is taken then, if there is one.
    if (nRow < 0)
        nRow = m_wndHits.GetNextItem(-1, LVNI_SELECTED);
    if (nRow < 0 || nRow >= m_wndHits.GetItemCount() || !m_pDoc || !m_pTree)
        return;
    auto* pItem = reinterpret_cast<Nomra::CCtlgItem*>(m_wndHits.GetItemData(nRow));
    m_pDoc->UpdateAllViews(nullptr, HINT_GOTO_ITEM, pItem);
}

void CCtlgSearchDlg::OnOK()
{
    // Enter in the pattern box searches (the default button).
    OnSearch();
}

void CCtlgSearchDlg::OnCancel()
{
    // "Отмена" during a search stops the search; otherwise it closes the window.
    if (m_bSearching) {
        // OnProgress reads the flag the next time it is called, and the window stays open with its
        // status set by EndSearch.
        m_bCancel = TRUE;
        return;
    }
    // The base class would call EndDialog, which only hides a modeless dialog; destroying the
    // window also frees the object through PostNcDestroy.
    DestroyWindow();
}

void CCtlgSearchDlg::OnClose()
{
    // The close box during a search stops it and closes the window after it.
    if (m_bSearching) {
        m_bCancel = TRUE;
        m_bCloseAfterSearch = TRUE;
        return;
    }
    DestroyWindow();
}

void CCtlgSearchDlg::OnDestroy()
{
    delete m_pHistory;
    // Set to null because the object can outlive its window during a search, and EndSearch and
    // RefillHistory test the pointer.
    m_pHistory = nullptr;
    m_bCancel = TRUE;
    CDialog::OnDestroy();
}

void CCtlgSearchDlg::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    // The object goes with its window once the window is fully gone; while a
    // search runs below us, its handler deletes the object when it returns.
    if (m_bSearching) {
        m_bDestroyedWhileSearching = TRUE;
        return;
    }
    delete this;
}

BOOL CCtlgSearchDlg::OnHelpInfo(HELPINFO* pHelpInfo)
{
    if (!pHelpInfo)
        return TRUE;
    CWnd* pCtrl = CWnd::FromHandle(HWND(pHelpInfo->hItemHandle));
    ShowContextHelp(pCtrl, pHelpInfo->MousePos, pHelpInfo->iCtrlId);
    return TRUE;
}

void CCtlgSearchDlg::OnContextMenu(CWnd* pWnd, CPoint)
{
    if (pWnd)
        pWnd->WinHelp(reinterpret_cast<DWORD_PTR>(m_nHelpIDs), HELP_CONTEXTMENU);
}

void CCtlgSearchDlg::ShowContextHelp(CWnd* pWnd, POINT pt, int nID)
{
    CWinApp* pApp = AfxGetApp();
    CString file = pApp && pApp->m_pszHelpFilePath ? pApp->m_pszHelpFilePath : "";
    // The part after the colons names a text file inside the compiled help file, and idString
    // picks the topic in it.
    file += "::/popups.txt";
    HH_POPUP popup{};
    popup.cbStruct = sizeof popup;
    popup.idString = UINT(nID);
    popup.pt = pt;
    popup.clrForeground = COLORREF(-1);
    popup.clrBackground = 0x00D0FFFF;
    popup.rcMargins = RECT{5, 5, 5, 5};
    HtmlHelp(pWnd ? pWnd->m_hWnd : nullptr, file, HH_DISPLAY_TEXT_POPUP, DWORD_PTR(&popup));
}

int CCtlgSearchDlg::IsAlDigits(CString text)
{
    // An empty text passes as well, since the loop finds nothing to refuse. "12" gives 1, while
    // "-12" and "1 2" give 0.
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return 0;
    return 1;
}
