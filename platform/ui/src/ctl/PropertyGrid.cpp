#include "ui/PropertyGrid.h"

IMPLEMENT_DYNAMIC(CPropertyGridCtrl, CControlWnd)

BOOL CPropertyGridCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("NomraPropertyGrid", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CPropertyGridCtrl::AddCategory(LPCSTR lpszName)
{
    if (!lpszName || !*lpszName)
        return -1;
    m_categories.push_back(Category{lpszName, FALSE});
    Changed();
    return int(m_categories.size()) - 1;
}

int CPropertyGridCtrl::AddItem(int nCategory, LPCSTR lpszName, Kind nKind, int* pInt, CString* pText,
                               LPCSTR lpszDescription)
{
    if (nCategory < 0 || nCategory >= GetCategoryCount() || (!pInt && !pText))
        return -1;
    m_items.push_back(Item{nCategory, lpszName ? lpszName : "", lpszDescription ? lpszDescription : "", nKind, pInt,
                           pText, FALSE});
    Changed();
    return int(m_items.size()) - 1;
}

int CPropertyGridCtrl::AddNumber(int nCategory, LPCSTR lpszName, int* pValue, LPCSTR lpszDescription)
{
    return pValue ? AddItem(nCategory, lpszName, kindNumber, pValue, nullptr, lpszDescription) : -1;
}

int CPropertyGridCtrl::AddBool(int nCategory, LPCSTR lpszName, int* pValue, LPCSTR lpszDescription)
{
    return pValue ? AddItem(nCategory, lpszName, kindBool, pValue, nullptr, lpszDescription) : -1;
}

int CPropertyGridCtrl::AddText(int nCategory, LPCSTR lpszName, CString* pValue, LPCSTR lpszDescription)
{
    return pValue ? AddItem(nCategory, lpszName, kindText, nullptr, pValue, lpszDescription) : -1;
}

void CPropertyGridCtrl::SetReadOnly(int nItem, BOOL bReadOnly)
{
    if (nItem < 0 || nItem >= GetItemCount())
        return;
    m_items[size_t(nItem)].bReadOnly = bReadOnly;
    Changed();
}

void CPropertyGridCtrl::Expand(int nCategory, BOOL bExpand)
{
    if (nCategory < 0 || nCategory >= GetCategoryCount())
        return;
    m_categories[size_t(nCategory)].bExpanded = bExpand;
    Changed();
}

void CPropertyGridCtrl::ExpandAll()
{
    for (Category& c : m_categories)
        c.bExpanded = TRUE;
    Changed();
}

void CPropertyGridCtrl::Refresh()
{
    Changed();
}

void CPropertyGridCtrl::RemoveAll()
{
    m_items.clear();
    m_categories.clear();
    m_nChanged = -1;
    Changed();
}

CString CPropertyGridCtrl::GetValueText(int nItem) const
{
    if (nItem < 0 || nItem >= GetItemCount())
        return CString();
    const Item& item = m_items[size_t(nItem)];
    switch (item.nKind) {
    case kindNumber: {
        CString s;
        s.Format("%d", *item.pInt);
        return s;
    }
    case kindBool:
        return *item.pInt ? "Да" : "Нет";
    case kindText:
        return *item.pText;
    }
    return CString();
}

BOOL CPropertyGridCtrl::NumberFromUser(int nItem, int nValue)
{
    if (nItem < 0 || nItem >= GetItemCount())
        return FALSE;
    Item& item = m_items[size_t(nItem)];
    if (item.bReadOnly || item.nKind == kindText)
        return FALSE;
    *item.pInt = item.nKind == kindBool ? (nValue != 0 ? 1 : 0) : nValue;
    Notify(nItem);
    return TRUE;
}

BOOL CPropertyGridCtrl::TextValueFromUser(int nItem, const CString& text)
{
    if (nItem < 0 || nItem >= GetItemCount())
        return FALSE;
    Item& item = m_items[size_t(nItem)];
    if (item.bReadOnly || item.nKind != kindText)
        return FALSE;
    *item.pText = text;
    Notify(nItem);
    return TRUE;
}

void CPropertyGridCtrl::Changed()
{
    ++m_nVersion;
    Sync();
}

void CPropertyGridCtrl::Notify(int nItem)
{
    m_nChanged = nItem;
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKELONG(WORD(GetDlgCtrlID()), WORD(PGN_ITEMCHANGED)),
                             reinterpret_cast<LPARAM>(m_hWnd));
}
