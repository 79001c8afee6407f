/*
 * Fills a combo box with one branch of a catalog tree, draws its entries and keeps track of which
 * of them may be picked. Initialize walks the tree, lets OnAddItem accept or refuse an item, and
 * stores the item pointer as the entry's data; DrawCtlgItem, FindId and GetSelectedItem read that
 * pointer back. The entries point into the tree, so the tree has to outlive them. Text typed into
 * the edit field is completed from the list, except after Delete or Backspace.
 */
#include "catalogview/CtlgComboBox.h"

#include "gdi/DC.h"
#include "nomralib32/catalogs/CtlgItem.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "uictl/PaintDC.h"

IMPLEMENT_DYNAMIC(CCtlgComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CCtlgComboBox, CComboBox)
    ON_CBN_EDITUPDATE_REFLECT(&CCtlgComboBox::OnEditupdate)
    ON_CBN_SELCHANGE_REFLECT(&CCtlgComboBox::OnSelchange)
END_MESSAGE_MAP()

namespace {
const int kIndentPerLevel = 5;
const COLORREF kGrey = 0x00808080;
} // namespace

CCtlgComboBox::CCtlgComboBox()
    : m_clrHilight(GetSysColor(COLOR_HIGHLIGHT)), m_clrNormalText(GetSysColor(COLOR_WINDOWTEXT)),
      m_clrHilightText(GetSysColor(COLOR_HIGHLIGHTTEXT)), m_clrBkgnd(GetSysColor(COLOR_WINDOW))
{
}

bool CCtlgComboBox::OnSelectItem(UINT, CString, UINT, Nomra::CCtlgItem*) { return true; }

bool CCtlgComboBox::OnAddItem(_ctlgcombo_add_item* pAdd)
{
    // As long as this stays false, an entry is listed and drawn grey, but GetSelectedItem answers
    // null for it.
    pAdd->bCanPick = false;
    return true;
}

void CCtlgComboBox::Initialize(Nomra::CCtlgTree* pTree, UINT nCode, bool, bool)
{
    if (!pTree)
        return;
    const int found = pTree->FindIndex(nCode, 0);
    if (found < 0 || found + 1 >= int(pTree->GetSize()))
        return;
    // The level of the item right after the found one bounds the branch. With levels 1, 2, 3, 2, 1
    // and nCode at the first, the loop lists the items of levels 2, 3 and 2 and stops at the last
    // 1.
    const int branchLevel = pTree->GetAt(found + 1)->m_nLevel;
    for (int i = found + 1; i < int(pTree->GetSize()); ++i) {
        Nomra::CCtlgItem* pItem = pTree->GetAt(i);
        if (pItem->m_nLevel < branchLevel)
            break;
        _ctlgcombo_add_item add{i, pItem, false};
        if (!OnAddItem(&add))
            continue;
        m_pickable[pItem] = add.bCanPick;
        const int entry = AddString(pItem->m_strName);
        // AddString returns the position the entry really got, which in a sorted box need not be
        // the last one.
        SetItemData(entry, reinterpret_cast<DWORD_PTR>(pItem));
    }
}

bool CCtlgComboBox::IsPickable(const Nomra::CCtlgItem* pItem) const
{
    auto it = m_pickable.find(pItem);
    return it != m_pickable.end() && it->second;
}

Nomra::CCtlgItem* CCtlgComboBox::GetSelectedItem()
{
    const int sel = GetCurSel();
    Nomra::CCtlgItem* pItem = nullptr;
    if (sel >= 0) {
        auto* pEntry = reinterpret_cast<Nomra::CCtlgItem*>(GetItemData(sel));
        if (IsPickable(pEntry))
            pItem = pEntry;
    }
    m_pLastSelected = pItem;
    return pItem;
}

void CCtlgComboBox::FindId(UINT nCode)
{
    for (int i = 0; i < GetCount(); ++i) {
        const auto* pItem = reinterpret_cast<const Nomra::CCtlgItem*>(GetItemData(i));
        // The loop goes on after a match, so of several entries with the same code the last is
        // selected; without a match the selection stays.
        if (pItem && pItem->m_nCode == nCode)
            SetCurSel(i);
    }
}

BOOL CCtlgComboBox::PreTranslateMessage(MSG* pMsg)
{
    // This runs before the key reaches the edit field, so the flag is up to date when OnEditupdate
    // follows. Otherwise text just deleted would be completed again at once.
    if (pMsg->message == WM_KEYDOWN)
        m_bAutoComplete = !(pMsg->wParam == VK_DELETE || pMsg->wParam == VK_BACK);
    return CComboBox::PreTranslateMessage(pMsg);
}

void CCtlgComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) { DrawCtlgItem(lpDrawItemStruct); }

void CCtlgComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

void CCtlgComboBox::DrawCtlgItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    if (!pDC)
        return;
    CRect rc(lpDIS->rcItem);
    const bool selected = (lpDIS->itemState & ODS_SELECTED) != 0;
    pDC->SetBkMode(TRANSPARENT);
    if (IsWindowEnabled()) {
        if (selected) {
            pDC->FillSolidRect(&rc, m_clrHilight);
            pDC->DrawFocusRect(&rc);
            pDC->SetTextColor(m_clrHilightText);
        } else {
            pDC->FillSolidRect(&rc, m_clrBkgnd);
            pDC->SetTextColor(m_clrNormalText);
        }
        if (lpDIS->itemAction & ODA_FOCUS)
            pDC->DrawFocusRect(&rc);
    } else {
        pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
        pDC->DrawFocusRect(&rc);
        pDC->SetTextColor(m_clrNormalText);
    }
    // The item number is -1 when the list is empty; only the background is drawn then.
    if (int(lpDIS->itemID) < 0)
        return;
    const auto* pItem = reinterpret_cast<const Nomra::CCtlgItem*>(lpDIS->itemData);
    if (!pItem)
        return;
    // The background is filled already, so only the text moves: an item two levels below
    // m_nBaseLevel starts 2 * 5 = 10 further right.
    rc.OffsetRect((int(pItem->m_nLevel) - m_nBaseLevel) * kIndentPerLevel, 0);
    if (!selected)
        pDC->SetTextColor(IsPickable(pItem) ? RGB(0, 0, 0) : kGrey);
    CString text;
    GetLBText(int(lpDIS->itemID), text);
    pDC->DrawText(text, &rc, DT_BOTTOM | DT_SINGLELINE);
}

void CCtlgComboBox::OnEditupdate()
{
    if (!m_bAutoComplete)
        return;
    CString typed;
    GetWindowText(typed);
    const int length = typed.GetLength();
    // Read before SelectString, which replaces the edit text and its selection.
    const DWORD sel = GetEditSel();
    const bool selValid = sel != DWORD(CB_ERR);
    const int start = selValid ? int(LOWORD(sel)) : -1;
    const int end = selValid ? int(HIWORD(sel)) : -1;
    if (SelectString(-1, typed) == CB_ERR) {
        SetWindowText(typed);
        if (selValid)
            SetEditSel(start, end);
        return;
    }
    // With the caret at the end, the completed tail is selected and the next key overwrites it:
    // "ro" completed to "road" leaves "ad" selected. An edit in the middle keeps its caret.
    if (!selValid || end >= length)
        SetEditSel(length, -1);
    else
        SetEditSel(start, end);
}

void CCtlgComboBox::OnSelchange() {}
