/*
 * Runs a tabbed dialog whose pages are plain pointers that the sheet uses but does not delete.
 * DoModal sizes the sheet from the page templates, builds tabs and buttons, shows the start page
 * and loops until EndDialog stores a result. A page gets its window only when ShowPage first needs
 * it, so the later steps skip pages without one. Leaving a page goes through OnKillActive, which
 * moves control values into members and may refuse; arriving goes through OnSetActive, which moves
 * them back.
 */
#include "uictl/PropertySheet.h"

#include <algorithm>

#include "ui/AfxRes.h"
#include "uictl/Controls.h"
#include "ui/ResourceLoad.h"
#include "ui/WinApp.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

CPropertySheetHooks& AfxGetPropertySheetHooks()
{
    // Constructed on first call and shared by all callers, so a hook set through the returned
    // reference is seen by DoModal.
    static CPropertySheetHooks hooks;
    return hooks;
}

// ---- Page ---------------------------------------------------------------------------------------

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate), m_nIDCaption(nIDCaption)
{
    // The flags start at zero, so GetCaption ignores pszTitle until PSP_USETITLE is set.
    m_psp = PROPSHEETPAGE{sizeof(PROPSHEETPAGE), 0, nullptr};
}

CPropertyPage::~CPropertyPage() = default;

// Tries the caption string resource, then the title in m_psp, then the caption of the dialog
// template. Gives an empty string when none of them exists.
CString CPropertyPage::GetCaption() const
{
    CString s;
    if (m_nIDCaption && AfxLoadString(m_nIDCaption, s))
        return s;
    if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle)
        return m_psp.pszTitle;
    const AFX_DLGTEMPLATE* t = AfxFindDialogResource(m_nIDTemplate);
    return t && t->lpszCaption ? CString(t->lpszCaption) : CString();
}

BOOL CPropertyPage::CreatePage(CWnd* pParent)
{
    const AFX_DLGTEMPLATE* t = AfxFindDialogResource(m_nIDTemplate);
    // A failed creation can still leave a window behind, which is destroyed here so that m_hWnd
    // does not make the page look created.
    if (!CreateFromTemplate(t, pParent, TRUE)) {
        if (m_hWnd)
            DestroyWindow();
        return FALSE;
    }
    // The WM_INITDIALOG handler may destroy the window, so the handle is copied first and looked
    // up afterwards. The page counts as created only if that handle still maps to this object.
    HWND hWnd = m_hWnd;
    SendMessage(WM_INITDIALOG);
    return FromHandle(hWnd) == this;
}

BOOL CPropertyPage::OnSetActive()
{
    // The first time OnInitDialog has shown the members already.
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    // Reads and validates the controls; FALSE means invalid input, and callers then keep the user
    // on this page.
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    // Goes through OnOK, so a page that overrides only OnOK still takes part in Apply. An override
    // that returns FALSE stops Apply at this page.
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

BOOL CPropertyPage::OnQueryCancel()
{
    // An override returning FALSE keeps the sheet open when Cancel is pressed.
    return TRUE;
}

void CPropertyPage::OnOK()
{
}

void CPropertyPage::OnCancel()
{
}

// ---- Sheet --------------------------------------------------------------------------------------

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(AfxGetResourceString(nIDCaption)), m_pParentWnd(pParentWnd)
{
    // nStartPage holds the first page until DoModal reads it. Zero flags mean an Apply button and
    // no Help button.
    m_psh = PROPSHEETHEADER{sizeof(PROPSHEETHEADER), 0, iSelectPage, nullptr};
}

CPropertySheet::CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption), m_pParentWnd(pParentWnd)
{
    m_psh = PROPSHEETHEADER{sizeof(PROPSHEETHEADER), 0, iSelectPage, nullptr};
}

CPropertySheet::~CPropertySheet()
{
    if (m_hWnd)
        DestroyWindow();
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    // The page must outlive its use by the sheet. With the tab control already there, a tab is
    // added too; the push comes first, so GetPageCount() - 1 is the new page's index.
    if (!pPage)
        return;
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
    if (m_tab.m_hWnd)
        m_tab.InsertItem(GetPageCount() - 1, pPage->GetCaption());
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    // The range check also covers m_nActive == -1, which makes GetActivePage return null while no
    // page is shown.
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[size_t(nPage)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(m_nActive);
}

CRect CPropertySheet::PageRect()
{
    CRect r;
    // Goes from screen to sheet coordinates, then AdjustRect cuts the tab row off, and 4 pixels
    // are left free on each side.
    m_tab.GetWindowRect(&r);
    ScreenToClient(&r);
    m_tab.AdjustRect(FALSE, &r);
    r.DeflateRect(4, 4);
    return r;
}

BOOL CPropertySheet::ShowPage(int nPage)
{
    // Does not ask the old page for consent; callers run OnKillActive first where it matters. The
    // new page is created before the old one is hidden, so a failure leaves the old page visible
    // and active.
    CPropertyPage* pPage = GetPage(nPage);
    if (!pPage)
        return FALSE;
    if (!pPage->m_hWnd && !pPage->CreatePage(this))
        return FALSE;
    CRect r = PageRect();
    pPage->MoveWindow(&r, FALSE);
    if (CPropertyPage* pOld = GetActivePage())
        if (pOld != pPage && pOld->m_hWnd)
            pOld->ShowWindow(SW_HIDE);
    // Set before OnSetActive, so that a handler calling GetActivePage already gets the new page.
    // The controls are refreshed while the page is still hidden.
    m_nActive = nPage;
    m_tab.SetCurSel(nPage);
    pPage->OnSetActive();
    pPage->ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    // Without a window the index is only remembered as the start page for DoModal.
    if (!m_hWnd) {
        m_psh.nStartPage = UINT(nPage);
        return TRUE;
    }
    if (nPage == m_nActive)
        return TRUE;
    CPropertyPage* pOld = GetActivePage();
    if (pOld && pOld->m_hWnd && !pOld->OnKillActive())
        return FALSE;
    return ShowPage(nPage);
}

BOOL CPropertySheet::Apply()
{
    // Validates the active page, then applies the created pages in order. The first refusal brings
    // that page to the front and stops: if page 1 of three refuses, page 0 stays applied and page
    // 2 is not asked.
    CPropertyPage* pActive = GetActivePage();
    if (pActive && pActive->m_hWnd && !pActive->OnKillActive())
        return FALSE;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* p = m_pages[size_t(i)];
        if (!p->m_hWnd)
            continue; // never shown: takes no part
        if (!p->OnApply()) {
            ShowPage(i);
            return FALSE;
        }
        p->SetModified(FALSE);
    }
    return TRUE;
}

void CPropertySheet::EndDialog(int nEndID)
{
    // Stored before the loop is ended, so DoModal also sees a result given before its loop began
    // and then skips the loop.
    m_nResult = nEndID;
    if (m_bModal)
        EndModalLoop(nEndID);
}

BOOL CPropertySheet::PressButton(int nButton)
{
    // TRUE means the id belongs to the sheet, even when a page refused, so OnCommand does not pass
    // it on.
    switch (nButton) {
    case IDOK:
        if (Apply())
            EndDialog(IDOK);
        return TRUE;
    case IDCANCEL:
        // Two passes: the created pages are all asked before one is reset, so a refusal leaves
        // them untouched.
        for (CPropertyPage* p : m_pages)
            if (p->m_hWnd && !p->OnQueryCancel())
                return TRUE;
        for (CPropertyPage* p : m_pages)
            if (p->m_hWnd)
                p->OnReset();
        EndDialog(IDCANCEL);
        return TRUE;
    case ID_APPLY_NOW:
        Apply();
        return TRUE;
    case IDHELP:
        if (CPropertyPage* p = GetActivePage())
            p->SendMessage(WM_COMMAND, ID_HELP, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // BN_CLICKED is 0, so commands with no notification code also get here.
    if (HIWORD(wParam) == BN_CLICKED && PressButton(LOWORD(wParam)))
        return TRUE;
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (pNMHDR && pNMHDR->hwndFrom == m_tab.m_hWnd) {
        // A nonzero result forbids the tab change: when OnKillActive fails, the result is 1 and
        // the old tab stays selected.
        if (pNMHDR->code == TCN_SELCHANGING) {
            CPropertyPage* pOld = GetActivePage();
            *pResult = pOld && pOld->m_hWnd && !pOld->OnKillActive();
            return TRUE;
        }
        // The old page has already agreed during TCN_SELCHANGING, so ShowPage is called directly
        // instead of validating again through SetActivePage.
        if (pNMHDR->code == TCN_SELCHANGE) {
            ShowPage(m_tab.GetCurSel());
            *pResult = 0;
            return TRUE;
        }
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

INT_PTR CPropertySheet::DoModal()
{
    // Returns the id given to EndDialog, or -1 when there are no pages, the sheet is already open,
    // or a template or window cannot be had.
    if (m_pages.empty() || m_hWnd)
        return -1;
    // Size: the largest page plus the tab row and the button row.
    CSize page(0, 0);
    for (CPropertyPage* p : m_pages) {
        const AFX_DLGTEMPLATE* t = AfxFindDialogResource(p->m_nIDTemplate);
        if (!t)
            return -1;
        p->m_pTemplate = t;
        // Template sizes are in dialog units, which MapDialogRect turns into pixels. Width and
        // height are maximised apart: 200x100 and 150x180 give 200x180.
        CRect r(0, 0, t->cx, t->cy);
        p->MapDialogRect(&r);
        page.cx = std::max(page.cx, r.Width());
        page.cy = std::max(page.cy, r.Height());
    }
    const int margin = 8, buttonW = 80, buttonH = 28;
    // The extra 8 pays for the 4-pixel inset on both sides in PageRect. A 300-pixel page gives
    // 324; the tab control then runs from 8 to 316, and 308 less 8 is 300 again.
    int cx = page.cx + 2 * margin + 8;
    int cy = page.cy + 2 * margin + 8 + m_tab.m_nTabHeight + buttonH + margin;
    CWnd* pParent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    if (!CreateEx(0, "#32770", m_strCaption, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, cx, cy,
                  pParent ? pParent->m_hWnd : nullptr, 0, nullptr))
        return -1;
    m_bModal = TRUE;
    // -1 stands for "no answer yet". The handle is copied because handlers may destroy the window
    // before the checks below.
    m_nResult = -1;
    HWND hWnd = m_hWnd;
    m_tab.Create(WS_CHILD | WS_VISIBLE, CRect(margin, margin, cx - margin, cy - 2 * margin - buttonH), this,
                 AFX_IDC_TAB_CONTROL);
    for (int i = 0; i < GetPageCount(); ++i)
        m_tab.InsertItem(i, m_pages[size_t(i)]->GetCaption());
    struct ButtonDef {
        int id;
        LPCSTR text;
        bool shown;
    } defs[4] = {{IDOK, "OK", true},
                 {IDCANCEL, "Cancel", true},
                 {ID_APPLY_NOW, "Apply", !(m_psh.dwFlags & PSH_NOAPPLYNOW)},
                 {IDHELP, "Help", (m_psh.dwFlags & PSH_HASHELP) != 0}};
    // Placed from the right edge leftwards, so a hidden button leaves no gap. With cx 400 and no
    // Help, Apply spans 312 to 392, Cancel 226 to 306 and OK 140 to 220.
    int x = cx - margin;
    for (int i = 3; i >= 0; --i) {
        if (!defs[i].shown)
            continue;
        x -= buttonW;
        m_buttons[i].Create(defs[i].text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON : 0),
                            CRect(x, cy - margin - buttonH, x + buttonW, cy - margin), this, UINT(defs[i].id));
        x -= 6;
    }
    CWnd* pTop = pParent ? pParent->GetTopLevelParent() : nullptr;
    // Remembered so that an owner that was already disabled is not enabled at the end.
    BOOL bTopEnabled = pTop && pTop->IsWindowEnabled();
    if (bTopEnabled)
        pTop->EnableWindow(FALSE);
    // Start page 5 of three pages becomes index 2.
    int start = std::min(int(m_psh.nStartPage), GetPageCount() - 1);
    if (ShowPage(start)) {
        ShowWindow(SW_SHOW);
        if (AfxGetPropertySheetHooks().onModal)
            AfxGetPropertySheetHooks().onModal(*this);
        // Page initialisation or the hook may already have ended or destroyed the sheet; the loop
        // must not start then.
        if (FromHandle(hWnd) == this && m_nResult == -1) {
            int r = RunModalLoop(0);
            // The loop ended without EndDialog: its own value is taken, and -1 counts as Cancel.
            if (m_nResult == -1)
                m_nResult = r == -1 ? IDCANCEL : r;
        }
    }
    // The owner is enabled before the sheet goes away, otherwise Windows could activate some other
    // window.
    if (bTopEnabled)
        pTop->EnableWindow(TRUE);
    if (FromHandle(hWnd) == this)
        DestroyWindow();
    m_bModal = FALSE;
    // With no active page, the next DoModal starts afresh.
    m_nActive = -1;
    return m_nResult;
}
