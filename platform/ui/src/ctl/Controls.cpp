#include "uictl/Controls.h"

#include <algorithm>
#include <cstring>

#include "uictl/ListCtrl.h"
#include "uictl/TabCtrl.h"
#include "uictl/TreeCtrl.h"
#include "uictl/WndExtras.h"

// The second argument names the base class, and this chain is what IsKindOf follows. TextFromUser,
// the radio group walk and the dialog data exchange rely on it before they downcast.
IMPLEMENT_DYNAMIC(CControlWnd, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CControlWnd)
IMPLEMENT_DYNAMIC(CButton, CControlWnd)
IMPLEMENT_DYNAMIC(CEdit, CControlWnd)
IMPLEMENT_DYNAMIC(CComboBox, CControlWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CControlWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CControlWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CControlWnd)

// ---- Base ----------------------------------------------------------------------------

void CControlWnd::SetRedraw(BOOL bRedraw)
{
    m_bRedraw = bRedraw;
    if (bRedraw)
        Sync();
}

void CControlWnd::Sync()
{
    if (!m_bRedraw)
        return;
    if (CControlBackend* b = m_pBackend ? dynamic_cast<CControlBackend*>(m_pBackend) : nullptr)
        b->SyncFromModel();
}

void CControlWnd::TextFromUser(const CString& text)
{
    CString old;
    GetWindowText(old);
    if (old == text)
        return;
    SetWindowText(text);
    if (IsKindOf(RUNTIME_CLASS(CEdit))) {
        AfxSendControlCommand(this, EN_UPDATE);
        AfxSendControlCommand(this, EN_CHANGE);
    } else if (IsKindOf(RUNTIME_CLASS(CComboBox))) {
        // Typing leaves the caret after the text.
        static_cast<CComboBox*>(this)->SetEditSel(-1, -1);
        AfxSendControlCommand(this, CBN_EDITUPDATE);
        AfxSendControlCommand(this, CBN_EDITCHANGE);
    }
}

// ---- Static ----------------------------------------------------------------------------

// ---- Button ----------------------------------------------------------------------------

BOOL CButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

BOOL CButton::IsCheckBox() const
{
    // The style must be one of these exact values, so it is compared as a whole and not tested bit
    // by bit.
    UINT s = GetButtonStyle();
    return s == BS_CHECKBOX || s == BS_AUTOCHECKBOX || s == BS_3STATE || s == BS_AUTO3STATE;
}

BOOL CButton::IsRadio() const
{
    UINT s = GetButtonStyle();
    return s == BS_RADIOBUTTON || s == BS_AUTORADIOBUTTON;
}

void CButton::SetCheck(int nCheck)
{
    // Push buttons and other styles have no check state; the call is ignored and m_nCheck stays as
    // it was.
    if (!IsCheckBox() && !IsRadio())
        return;
    m_nCheck = nCheck;
    Sync();
}

// Only the AUTO styles change their own state on a click. The plain check box and radio styles
// just send BN_CLICKED and leave SetCheck to the program.
void CButton::ClickFromUser()
{
    // Kept in a local because the object may be gone by the time the handle is needed below.
    HWND hWnd = m_hWnd;
    UINT s = GetButtonStyle();
    if (s == BS_AUTOCHECKBOX) {
        SetCheck(m_nCheck == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    } else if (s == BS_AUTO3STATE) {
        // Steps through 0, 1, 2 and back to 0: unchecked, checked, indeterminate.
        SetCheck((m_nCheck + 1) % 3);
    } else if (s == BS_AUTORADIOBUTTON) {
        // The other radio buttons of the group (up to the next WS_GROUP) go off.
        if (CWnd* pParent = GetParent()) {
            const std::vector<CWnd*>& all = pParent->GetChildren();
            auto self = std::find(all.begin(), all.end(), static_cast<CWnd*>(this));
            auto first = self;
            // Walks back to the button that opens the group, or to the first child if no WS_GROUP
            // is met. With children A (WS_GROUP), B, C and D (WS_GROUP), a click on C goes back to
            // A; the loop below then clears A and B and stops at D.
            while (first != all.begin() && !((*first)->GetStyle() & WS_GROUP))
                --first;
            for (auto it = first; it != all.end(); ++it) {
                // The first button normally carries WS_GROUP itself, so it must not end the loop.
                if (it != first && ((*it)->GetStyle() & WS_GROUP))
                    break;
                if (*it != this && (*it)->IsKindOf(RUNTIME_CLASS(CButton)) && static_cast<CButton*>(*it)->IsRadio())
                    static_cast<CButton*>(*it)->SetCheck(BST_UNCHECKED);
            }
        }
        SetCheck(BST_CHECKED);
    }
    // Compares only the pointer value and the saved handle, so no member is read if the control
    // was destroyed meanwhile.
    if (FromHandle(hWnd) == this)
        AfxSendControlCommand(this, BN_CLICKED);
}

// ---- Edit ------------------------------------------------------------------------------

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL)
{
    // Positions are limited to the text length. A negative start puts the caret at the end with
    // nothing selected; a negative end selects to the end. For "hello", (1, -1) gives 1 to 5 and
    // (-1, 0) gives 5 to 5.
    int len = GetWindowTextLength();
    if (nStartChar < 0) {
        m_nSelStart = m_nSelEnd = len;
    } else {
        m_nSelStart = std::min(nStartChar, len);
        m_nSelEnd = nEndChar < 0 ? len : std::min(nEndChar, len);
    }
    Sync();
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    // SetSel accepts a start beyond the end and stores it so; callers get the two in ascending
    // order here.
    nStartChar = std::min(m_nSelStart, m_nSelEnd);
    nEndChar = std::max(m_nSelStart, m_nSelEnd);
}

// ---- Combo box -----------------------------------------------------------------------------

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CComboBox::AddString(LPCSTR lpszString)
{
    int at = GetCount();
    if (GetStyle() & CBS_SORT) {
        at = 0;
        // Passing over equal entries puts a new string behind those that differ only in case or
        // not at all, so duplicates keep the order in which they were added.
        while (at < GetCount() && m_items[size_t(at)].text.CompareNoCase(lpszString) <= 0)
            ++at;
    }
    return InsertString(at, lpszString);
}

int CComboBox::InsertString(int nIndex, LPCSTR lpszString)
{
    // Any index outside the list appends. CBS_SORT isn't looked at here; only AddString sorts.
    if (nIndex < 0 || nIndex > GetCount())
        nIndex = GetCount();
    m_items.insert(m_items.begin() + nIndex, Item{lpszString ? lpszString : "", 0});
    // Keeps the same item selected when it moves down: with item 2 selected, an insert at 1 makes
    // it 3. No selection is -1, which is below every valid index and stays.
    if (m_nCurSel >= nIndex)
        ++m_nCurSel;
    Sync();
    return nIndex;
}

void CComboBox::ResetContent()
{
    m_items.clear();
    m_nCurSel = CB_ERR;
    if (IsDropDownList())
        SetWindowText("");
    Sync();
}

int CComboBox::SetCurSel(int nSelect)
{
    // Any index outside the list, -1 included, removes the selection and returns CB_ERR.
    if (nSelect < 0 || nSelect >= GetCount()) {
        m_nCurSel = CB_ERR;
        if (!IsDropDownList())
            SetWindowText("");
        Sync();
        return nSelect == -1 ? CB_ERR : CB_ERR;
    }
    m_nCurSel = nSelect;
    // The chosen item's text becomes the window text, so GetWindowText returns the selection.
    SetWindowText(m_items[size_t(nSelect)].text);
    Sync();
    return nSelect;
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    rString = nIndex >= 0 && nIndex < GetCount() ? m_items[size_t(nIndex)].text : CString();
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const
{
    // The error value is a possible item value too; a caller that stores all-bits-set data can't
    // tell the two apart.
    return nIndex >= 0 && nIndex < GetCount() ? m_items[size_t(nIndex)].data : DWORD_PTR(CB_ERR);
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return CB_ERR;
    m_items[size_t(nIndex)].data = dwItemData;
    return 0;
}

// Finds an item that begins with the string, ignoring case. The search starts behind nStartAfter
// and wraps, looking at the start item last: with three items and nStartAfter 1 the order is 2, 0,
// 1. A negative start means 0, 1, 2. An empty list skips the loop, so the modulo never sees zero.
int CComboBox::FindString(int nStartAfter, LPCSTR lpszString) const
{
    CString prefix = lpszString ? lpszString : "";
    int n = GetCount();
    for (int k = 1; k <= n; ++k) {
        int i = (nStartAfter + k + n) % n;
        if (nStartAfter < 0)
            i = k - 1;
        if (m_items[size_t(i)].text.Left(prefix.GetLength()).CompareNoCase(prefix) == 0)
            return i;
    }
    return CB_ERR;
}

DWORD CComboBox::GetEditSel() const
{
    if (IsDropDownList())
        return DWORD(CB_ERR);
    return DWORD(MAKELONG(m_nEditSelStart, m_nEditSelEnd));
}

BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar)
{
    if (IsDropDownList())
        return FALSE;
    CString text;
    GetWindowText(text);
    const int n = text.GetLength();
    m_nEditSelStart = nStartChar < 0 ? n : std::min(nStartChar, n);
    m_nEditSelEnd = nEndChar < 0 ? n : std::min(nEndChar, n);
    Sync();
    return TRUE;
}

int CComboBox::SelectString(int nStartAfter, LPCSTR lpszString)
{
    // FindString matches by prefix, so "Ap" can select "Apple". Without a match the present
    // selection stays.
    int i = FindString(nStartAfter, lpszString);
    if (i != CB_ERR)
        SetCurSel(i);
    return i;
}

int CComboBox::GetItemHeight(int) const
{
    return m_nItemHeight;
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // By default the parent draws the item; a derived class can override this to draw it itself.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_DRAWITEM, WPARAM(GetDlgCtrlID()), reinterpret_cast<LPARAM>(lpDrawItemStruct));
}

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_MEASUREITEM, WPARAM(GetDlgCtrlID()), reinterpret_cast<LPARAM>(lpMeasureItemStruct));
}

void CComboBox::SelectFromUser(int nIndex)
{
    // Choosing the selected item again sends no notification.
    if (nIndex == m_nCurSel)
        return;
    HWND hWnd = m_hWnd;
    SetCurSel(nIndex);
    AfxSendControlCommand(this, CBN_SELCHANGE);
    // The CBN_SELCHANGE handler may have destroyed the control, so it is looked up by handle
    // before the second notification.
    if (FromHandle(hWnd) == this)
        AfxSendControlCommand(this, CBN_SELENDOK);
}

// ---- Spin button -----------------------------------------------------------------------------

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper)
{
    m_nLower = nLower;
    m_nUpper = nUpper;
    Sync();
}

int CSpinButtonCtrl::SetPos(int nPos)
{
    int old = m_nPos;
    // The range may be given reversed, and std::clamp needs its lower bound first. With a range of
    // 10 to 0, SetPos(12) stores 10.
    int lo = std::min(m_nLower, m_nUpper), hi = std::max(m_nLower, m_nUpper);
    m_nPos = std::clamp(nPos, lo, hi);
    if ((GetStyle() & UDS_SETBUDDYINT))
        if (CWnd* pBuddy = GetBuddy()) {
            CString s;
            s.Format("%d", m_nPos);
            pBuddy->SetWindowText(s);
        }
    Sync();
    return old;
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    return FromHandle(m_hWndBuddy);
}

void CSpinButtonCtrl::DeltaFromUser(int nDelta)
{
    // Up-down controls count up from the lower end: with the range reversed, up lowers.
    if (m_nLower > m_nUpper)
        nDelta = -nDelta;
    // The parent sees the change before it happens: a nonzero result cancels it, and a changed
    // iDelta is used below in place of the original.
    NMUPDOWN nm{};
    nm.iPos = m_nPos;
    nm.iDelta = nDelta;
    HWND hWnd = m_hWnd;
    if (AfxSendNotify(this, &nm.hdr, UDN_DELTAPOS))
        return;
    if (FromHandle(hWnd) != this)
        return;
    int lo = std::min(m_nLower, m_nUpper), hi = std::max(m_nLower, m_nUpper);
    int next = m_nPos + nm.iDelta;
    // Wrapping jumps to the opposite end and drops the excess: in 0 to 10, 9 plus 3 gives 0, not
    // 1. Without UDS_WRAP the result would be 10.
    if (GetStyle() & UDS_WRAP)
        next = next > hi ? lo : next < lo ? hi : next;
    SetPos(std::clamp(next, lo, hi));
    if (CWnd* pParent = GetParent())
        pParent->SendMessage((GetStyle() & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                             MAKELONG(SB_THUMBPOSITION, WORD(m_nPos)), reinterpret_cast<LPARAM>(m_hWnd));
}

// ---- Slider ----------------------------------------------------------------------------------

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL)
{
    m_nMin = nMin;
    // A maximum below the minimum is raised to it, so the range is never reversed and std::clamp
    // stays valid here and in SetPos.
    m_nMax = std::max(nMin, nMax);
    m_nPos = std::clamp(m_nPos, m_nMin, m_nMax);
    Sync();
}

void CSliderCtrl::SetPos(int nPos)
{
    m_nPos = std::clamp(nPos, m_nMin, m_nMax);
    Sync();
}

void CSliderCtrl::PosFromUser(int nPos)
{
    // Stored before the messages go out, since the message carries only the low 16 bits; a handler
    // that needs the full value reads it from the control.
    SetPos(nPos);
    if (CWnd* pParent = GetParent()) {
        UINT msg = (GetStyle() & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
        pParent->SendMessage(msg, MAKELONG(TB_THUMBPOSITION, WORD(m_nPos)), reinterpret_cast<LPARAM>(m_hWnd));
        pParent->SendMessage(msg, MAKELONG(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(m_hWnd));
    }
}

// ---- Progress ----------------------------------------------------------------------------------

void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    m_nLower = nLower;
    m_nUpper = nUpper;
    Sync();
}

int CProgressCtrl::SetPos(int nPos)
{
    int old = m_nPos;
    m_nPos = std::clamp(nPos, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
    Sync();
    return old;
}

int CProgressCtrl::SetStep(int nStep)
{
    int old = m_nStep;
    m_nStep = nStep;
    return old;
}

// ---- Dialog items --------------------------------------------------------------------------------

CWnd* AfxNewControlForClass(LPCSTR lpszClass)
{
    // Class names compare without regard to case. The caller gets a new object to own, or null for
    // an unknown class.
    CString c = lpszClass ? lpszClass : "";
    if (c.CompareNoCase("BUTTON") == 0)
        return new CButton;
    if (c.CompareNoCase("STATIC") == 0)
        return new CStatic;
    if (c.CompareNoCase("EDIT") == 0)
        return new CEdit;
    if (c.CompareNoCase("COMBOBOX") == 0)
        return new CComboBox;
    if (c.CompareNoCase("msctls_updown32") == 0)
        return new CSpinButtonCtrl;
    if (c.CompareNoCase("msctls_trackbar32") == 0)
        return new CSliderCtrl;
    if (c.CompareNoCase("msctls_progress32") == 0)
        return new CProgressCtrl;
    if (c.CompareNoCase("SysTreeView32") == 0)
        return new CTreeCtrl;
    if (c.CompareNoCase("SysListView32") == 0)
        return new CListCtrl;
    if (c.CompareNoCase("SysTabControl32") == 0)
        return new CTabCtrl;
    return nullptr;
}
