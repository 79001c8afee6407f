#include "uictl/Dialog.h"

#include <cstdlib>

#include "uictl/Controls.h"
#include "uictl/DataExchange.h"
#include "ui/ResourceLoad.h"
#include "ui/WinApp.h"
#include "uictl/WndExtras.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CDialogHooks& AfxGetDialogHooks()
{
    // Constructed on first use and shared by every dialog, so a hook set once affects dialogs
    // created afterwards as well as running ones.
    static CDialogHooks hooks;
    return hooks;
}

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDHelp(nIDTemplate), m_nIDTemplate(nIDTemplate),
                                                       m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    // The window has to go while the CDialog part still exists. Overrides in derived classes no
    // longer run at this point, because their part of the object is already destroyed.
    if (m_hWnd)
        DestroyWindow();
}

void CDialog::PostNcDestroy()
{
    // The control objects are released only after the window is gone, which leaves the dialog
    // object ready to be created again.
    m_ownControls.clear();
}

// ---- Building ------------------------------------------------------------------------------

void CDialog::MapDialogRect(LPRECT lpRect) const
{
    // Converts dialog units to pixels: four horizontal units make one base width and eight
    // vertical units one base height. Without a hook, an 8 point font gives a base of 6 by 13, so
    // an item 100 units wide and 40 high becomes 150 by 65 pixels. A missing template or a zero
    // point size counts as 8 points.
    LPCSTR face = m_pTemplate ? m_pTemplate->lpszFont : nullptr;
    WORD pt = m_pTemplate && m_pTemplate->wPointSize ? m_pTemplate->wPointSize : 8;
    CSize base = AfxGetDialogHooks().baseUnits ? AfxGetDialogHooks().baseUnits(face, pt)
                                               : CSize(6 * pt / 8, 13 * pt / 8);
    lpRect->left = MulDiv(lpRect->left, base.cx, 4);
    lpRect->right = MulDiv(lpRect->right, base.cx, 4);
    lpRect->top = MulDiv(lpRect->top, base.cy, 8);
    lpRect->bottom = MulDiv(lpRect->bottom, base.cy, 8);
}

BOOL CDialog::CreateFromTemplate(const AFX_DLGTEMPLATE* pTemplate, CWnd* pParentWnd, BOOL bChild)
{
    if (!pTemplate || m_hWnd)
        return FALSE;
    // Stored before MapDialogRect, which takes the font from it. Only the pointer is kept, and
    // SubclassDlgItem reads it again later, so the template must outlive the window.
    m_pTemplate = pTemplate;
    CRect rect(pTemplate->x, pTemplate->y, pTemplate->x + pTemplate->cx, pTemplate->y + pTemplate->cy);
    MapDialogRect(&rect);
    // Visibility is held back so that the user doesn't see the dialog before its controls exist
    // and are filled; the callers show it afterwards.
    DWORD style = pTemplate->dwStyle & ~DWORD(WS_VISIBLE);
    // WS_CHILD and WS_POPUP exclude each other, so the caller's choice overrides the template. An
    // embedded child also loses its caption.
    if (bChild)
        style = (style & ~DWORD(WS_POPUP | WS_CAPTION)) | WS_CHILD;
    else
        style = (style & ~DWORD(WS_CHILD)) | WS_POPUP;
    if (!CreateEx(pTemplate->dwExStyle, "#32770", pTemplate->lpszCaption, style, rect.left, rect.top, rect.Width(),
                  rect.Height(), pParentWnd ? pParentWnd->m_hWnd : nullptr, 0, nullptr))
        return FALSE;
    return CreateControls(pTemplate);
}

BOOL CDialog::CreateControls(const AFX_DLGTEMPLATE* pTemplate)
{
    for (int i = 0; i < pTemplate->nCount; ++i) {
        const AFX_DLGITEM& item = pTemplate->pItems[i];
        std::unique_ptr<CWnd> pCtrl(AfxNewControlForClass(item.lpszClass));
        // A class with no wrapper of its own still gets a window of that class, driven through a
        // plain CStatic object.
        if (!pCtrl)
            pCtrl.reset(new CStatic);
        CRect r(item.x, item.y, item.x + item.cx, item.y + item.cy);
        MapDialogRect(&r);
        // On failure the controls made so far stay in m_ownControls, and the caller destroys the
        // half-built dialog.
        if (!pCtrl->CreateEx(item.dwExStyle, item.lpszClass, item.lpszText, item.dwStyle | WS_CHILD, r, this,
                             item.nID))
            return FALSE;
        m_ownControls.push_back(std::move(pCtrl));
    }
    return TRUE;
}

// Replaces the control built from the template with the caller's object, keeping its position,
// text and styles. The caller keeps ownership of pControl.
BOOL CDialog::SubclassDlgItem(UINT nID, CWnd* pControl)
{
    if (!pControl)
        return FALSE;
    for (auto it = m_ownControls.begin(); it != m_ownControls.end(); ++it) {
        CWnd* pOld = it->get();
        if (UINT(pOld->GetDlgCtrlID()) != nID)
            continue;
        if (pOld == pControl)
            return TRUE;
        // An object that already has a window can't take over a second one.
        if (pControl->m_hWnd)
            return FALSE;
        // The member object takes the control's place with the same template item.
        const AFX_DLGITEM* pItem = nullptr;
        for (int i = 0; m_pTemplate && i < m_pTemplate->nCount; ++i)
            if (m_pTemplate->pItems[i].nID == nID)
                pItem = &m_pTemplate->pItems[i];
        CRect r;
        // Everything needed from the old control is read before the erase below, which deletes it
        // and leaves both pOld and the iterator invalid. The rectangle arrives in screen
        // coordinates, while a child is placed in client coordinates.
        pOld->GetWindowRect(&r);
        ScreenToClient(&r);
        CString text;
        pOld->GetWindowText(text);
        DWORD style = pOld->GetStyle(), exStyle = pOld->GetExStyle();
        m_ownControls.erase(it);
        return pControl->CreateEx(exStyle, pItem ? pItem->lpszClass : nullptr, text, style, r, this, nID);
    }
    // After a successful swap the ID is no longer in m_ownControls, so a repeated call ends here
    // and succeeds if the same object already holds the ID.
    return GetDlgItem(int(nID)) == pControl;
}

// ---- Running ---------------------------------------------------------------------------------

INT_PTR CDialog::DoModal()
{
    const AFX_DLGTEMPLATE* pTemplate = AfxFindDialogResource(m_nIDTemplate);
    if (!pTemplate)
        return -1;
    // Without an explicit parent the main window serves. The top-level window above it is the one
    // disabled, since the parent itself may be a child.
    CWnd* pParent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    CWnd* pTop = pParent ? pParent->GetTopLevelParent() : nullptr;
    HWND hTop = pTop ? pTop->m_hWnd : nullptr;
    BOOL bTopEnabled = pTop && pTop->IsWindowEnabled();
    m_bModal = TRUE;
    m_bEnded = FALSE;
    m_nResult = -1;
    if (!CreateFromTemplate(pTemplate, pParent, FALSE)) {
        // Creation can fail on a control after the frame already exists, so the frame is removed
        // here.
        if (m_hWnd)
            DestroyWindow();
        m_bModal = FALSE;
        return -1;
    }
    if (bTopEnabled)
        pTop->EnableWindow(FALSE);
    // The handle is remembered because handlers may destroy the window. Comparing FromHandle with
    // this after each callback shows whether it still exists.
    HWND hWnd = m_hWnd;
    SendMessage(WM_INITDIALOG);
    // EndDialog may already have been called during initialization; the dialog is then never shown
    // and the result it stored is returned.
    if (FromHandle(hWnd) == this && !m_bEnded) {
        ShowWindow(SW_SHOW);
        if (AfxGetDialogHooks().onModal)
            AfxGetDialogHooks().onModal(*this);
        if (FromHandle(hWnd) == this && !m_bEnded) {
            int r = RunModalLoop(0);
            // If the loop stopped without EndDialog, its own value is used, with -1 turned into
            // IDCANCEL because DoModal reserves -1 for a dialog that couldn't be created.
            if (!m_bEnded)
                m_nResult = r == -1 ? IDCANCEL : r;
        }
    }
    // Enabled again only if it was enabled at the start, so a nested dialog doesn't wake a window
    // that an outer one disabled. The handle lookup guards against an owner destroyed in the
    // meantime.
    if (bTopEnabled && CWnd::FromHandle(hTop) == pTop)
        pTop->EnableWindow(TRUE);
    if (FromHandle(hWnd) == this) {
        ShowWindow(SW_HIDE);
        DestroyWindow();
    }
    m_bModal = FALSE;
    return m_nResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    if (!m_nIDHelp)
        m_nIDHelp = nIDTemplate;
    m_pParentWnd = pParentWnd;
    const AFX_DLGTEMPLATE* pTemplate = AfxFindDialogResource(nIDTemplate);
    // A missing template is passed on as null and rejected there, so pTemplate is valid from here
    // on.
    if (!CreateFromTemplate(pTemplate, pParentWnd, (pTemplate && (pTemplate->dwStyle & WS_CHILD)) ? TRUE : FALSE)) {
        if (m_hWnd)
            DestroyWindow();
        return FALSE;
    }
    HWND hWnd = m_hWnd;
    SendMessage(WM_INITDIALOG);
    if (FromHandle(hWnd) != this)
        return FALSE;
    if (pTemplate->dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

void CDialog::EndDialog(int nResult)
{
    m_nResult = nResult;
    m_bEnded = TRUE;
    // DoModal destroys the window once its loop returns. A modeless dialog is merely hidden and
    // lives until it is destroyed separately.
    if (m_bModal)
        EndModalLoop(nResult);
    else
        ShowWindow(SW_HIDE);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    BOOL bFocus = OnInitDialog();
    // FALSE from OnInitDialog means the override has placed the focus itself. The handle is tested
    // because the override may have destroyed the window.
    if (bFocus && m_hWnd)
        NextDlgCtrl();
    return bFocus;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // Failed validation keeps the dialog open with the user's input intact.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnClose()
{
    OnCancel();
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    // OK and Cancel without handlers of their own (buttons, Enter and Esc).
    UINT nCode = HIWORD(wParam);
    // A nonzero lParam means a control sent this, and only a click counts then, so a text change
    // in an edit box numbered IDOK doesn't close the dialog. With lParam zero the code is ignored.
    if (nCode != BN_CLICKED && lParam)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CDialog::PressButton(int nID)
{
    CWnd* pCtrl = GetDlgItem(nID);
    // A disabled button blocks the key as well. If no button has the ID, OK and Cancel are still
    // sent as commands, so Esc works in a dialog without a Cancel button.
    if (pCtrl && pCtrl->IsKindOf(RUNTIME_CLASS(CButton))) {
        if (!pCtrl->IsWindowEnabled())
            return FALSE;
        static_cast<CButton*>(pCtrl)->ClickFromUser();
        return TRUE;
    }
    if (nID == IDOK || nID == IDCANCEL) {
        SendMessage(WM_COMMAND, MAKELONG(WORD(nID), BN_CLICKED), 0);
        return TRUE;
    }
    return FALSE;
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CException* e) {
        // A validation failure arrives as a thrown exception. Values transferred before the throw
        // are not rolled back.
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

// ---- Item helpers --------------------------------------------------------------------------------

void CDialog::SetDlgItemText(int nID, LPCSTR lpszString)
{
    if (CWnd* p = GetDlgItem(nID))
        p->SetWindowText(lpszString);
}

int CDialog::GetDlgItemText(int nID, CString& rString) const
{
    rString.Empty();
    if (CWnd* p = GetDlgItem(nID))
        p->GetWindowText(rString);
    return rString.GetLength();
}

UINT CDialog::IsDlgButtonChecked(int nIDButton) const
{
    CWnd* p = GetDlgItem(nIDButton);
    return p && p->IsKindOf(RUNTIME_CLASS(CButton)) ? UINT(static_cast<CButton*>(p)->GetCheck()) : 0;
}

void CDialog::NextDlgCtrl()
{
    CWnd* pFocus = GetFocus();
    const std::vector<CWnd*>& all = GetChildren();
    // The search begins after the focused child and wraps round: with four children and focus on
    // index 2 it tries 3, 0, 1, 2. If no child has the focus it starts at the first.
    size_t start = 0;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == pFocus)
            start = i + 1;
    for (size_t k = 0; k < all.size(); ++k) {
        CWnd* p = all[(start + k) % all.size()];
        // The style bit is tested rather than real visibility, since the dialog is still hidden
        // when this runs during WM_INITDIALOG.
        if ((p->GetStyle() & WS_TABSTOP) && p->IsWindowEnabled() && (p->GetStyle() & WS_VISIBLE)) {
            p->SetFocus();
            return;
        }
    }
}
