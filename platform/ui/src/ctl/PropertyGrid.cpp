/*
 * Keeps named values in categories and writes user edits straight into the caller's variables. The
 * Add methods bind a row to a pointer, GetValueText reads through it on each call, and the
 * FromUser methods check kind and read-only state, store the new value and then call Notify.
 * Changes to rows, categories or their settings go through Changed, which raises a version number
 * and calls Sync. Bound variables must outlive the grid's use of them, while CPropertyGridItem
 * objects belong to the grid.
 */
#include "uictl/PropertyGrid.h"

#include "ui/ResourceLoad.h"

IMPLEMENT_DYNAMIC(CPropertyGridItem, CObject)
IMPLEMENT_DYNAMIC(CPropertyGridCtrl, CControlWnd)

CPropertyGridItem::CPropertyGridItem(LPCSTR lpszCaption, LPCSTR lpszValue)
    : m_strCaption(lpszCaption ? lpszCaption : ""), m_strValue(lpszValue ? lpszValue : "")
{
}

CPropertyGridItem::CPropertyGridItem(UINT nID, LPCSTR lpszValue) : m_strValue(lpszValue ? lpszValue : ""), m_nID(nID)
{
    CString text;
    if (AfxLoadString(nID, text)) {
        // The text up to the first newline is the caption and the next line the description; with
        // no newline the description stays empty.
        AfxExtractSubString(m_strCaption, text, 0);
        AfxExtractSubString(m_strDescription, text, 1);
    }
}

void CPropertyGridItem::SetValue(CString strValue)
{
    m_strValue = strValue;
}

CPropertyGridCtrl::~CPropertyGridCtrl()
{
    DeleteObjects();
}

void CPropertyGridCtrl::DeleteObjects()
{
    for (Item& item : m_items) {
        // Rows of other kinds hold null here, which delete ignores.
        delete item.pObject;
        item.pObject = nullptr;
    }
}

BOOL CPropertyGridCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("NomraPropertyGrid", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CPropertyGridCtrl::AddCategory(LPCSTR lpszName)
{
    if (!lpszName || !*lpszName)
        return -1;
    // A new category starts collapsed; the index returned for it is what the Add methods expect as
    // nCategory.
    m_categories.push_back(Category{lpszName, FALSE});
    Changed();
    return int(m_categories.size()) - 1;
}

int CPropertyGridCtrl::AddItem(int nCategory, LPCSTR lpszName, Kind nKind, int* pInt, CString* pText,
                               LPCSTR lpszDescription, COLORREF* pColor, CPropertyGridItem* pObject)
{
    // A row needs at least one bound pointer, since GetValueText dereferences it later without a
    // test.
    if (nCategory < 0 || nCategory >= GetCategoryCount() || (!pInt && !pText && !pColor && !pObject))
        return -1;
    Item item{nCategory, lpszName ? lpszName : "", lpszDescription ? lpszDescription : "", nKind, pInt, pText, FALSE};
    item.pColor = pColor;
    item.pObject = pObject;
    if (pColor)
        item.nFlags = 0;
    m_items.push_back(item);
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

int CPropertyGridCtrl::AddColor(int nCategory, LPCSTR lpszName, COLORREF* pValue, LPCSTR lpszDescription)
{
    // A null pValue is refused inside AddItem, because the other three pointers are null as well.
    return AddItem(nCategory, lpszName, kindColor, nullptr, nullptr, lpszDescription, pValue, nullptr);
}

int CPropertyGridCtrl::AddItem(int nCategory, CPropertyGridItem* pItem)
{
    int nItem = pItem ? AddItem(nCategory, pItem->GetCaption(), kindItem, nullptr, nullptr, pItem->GetDescription(),
                                nullptr, pItem)
                      : -1;
    // Ownership passes to the grid even when the row is refused, so after -1 the caller's pointer
    // must not be used.
    if (nItem < 0)
        delete pItem;
    return nItem;
}

void CPropertyGridCtrl::SetBoolTexts(int nItem, LPCSTR lpszTrue, LPCSTR lpszFalse)
{
    if (nItem < 0 || nItem >= GetItemCount())
        return;
    m_items[size_t(nItem)].strTrue = lpszTrue ? lpszTrue : "";
    m_items[size_t(nItem)].strFalse = lpszFalse ? lpszFalse : "";
    Changed();
}

void CPropertyGridCtrl::SetItemFlags(int nItem, UINT nFlags)
{
    if (nItem < 0 || nItem >= GetItemCount())
        return;
    m_items[size_t(nItem)].nFlags = nFlags;
    Changed();
}

void CPropertyGridCtrl::SetReadOnly(int nItem, BOOL bReadOnly)
{
    if (nItem < 0 || nItem >= GetItemCount())
        return;
    // This blocks the FromUser methods; the program can still change the bound variable itself.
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
    // Needed after the program changes a bound variable directly, since the grid holds just a
    // pointer and cannot notice.
    Changed();
}

CString CPropertyGridCtrl::GetValueText(int nItem) const
{
    if (nItem < 0 || nItem >= GetItemCount())
        return CString();
    const Item& item = m_items[size_t(nItem)];
    // The kind decides which pointer is valid: the Add methods pair number and bool with pInt,
    // text with pText, colour with pColor and item with pObject.
    switch (item.nKind) {
    case kindNumber: {
        CString s;
        s.Format("%d", *item.pInt);
        return s;
    }
    case kindBool:
        return *item.pInt ? item.strTrue : item.strFalse;
    case kindText:
        return *item.pText;
    case kindColor: {
        CString s;
        s.Format("(%d,%d,%d)", GetRValue(*item.pColor), GetGValue(*item.pColor), GetBValue(*item.pColor));
        return s;
    }
    case kindItem:
        return item.pObject->GetValue();
    }
    return CString();
}

BOOL CPropertyGridCtrl::NumberFromUser(int nItem, int nValue)
{
    if (nItem < 0 || nItem >= GetItemCount())
        return FALSE;
    Item& item = m_items[size_t(nItem)];
    // Numbers and bools share pInt. A bool is stored as 0 or 1, so an nValue of 5 becomes 1.
    if (item.bReadOnly || (item.nKind != kindNumber && item.nKind != kindBool))
        return FALSE;
    *item.pInt = item.nKind == kindBool ? (nValue != 0 ? 1 : 0) : nValue;
    // Called after the value is stored, so the parent's handler reads the new one.
    Notify(nItem);
    return TRUE;
}

BOOL CPropertyGridCtrl::TextValueFromUser(int nItem, const CString& text)
{
    if (nItem < 0 || nItem >= GetItemCount())
        return FALSE;
    Item& item = m_items[size_t(nItem)];
    if (item.bReadOnly || (item.nKind != kindText && item.nKind != kindItem))
        return FALSE;
    if (item.nKind == kindItem) {
        // The item reads the text its own way; the grid shows what it made of it.
        item.pObject->SetValue(text);
        Changed();
    } else {
        *item.pText = text;
    }
    Notify(nItem);
    return TRUE;
}

BOOL CPropertyGridCtrl::ColorFromUser(int nItem, COLORREF color)
{
    if (nItem < 0 || nItem >= GetItemCount())
        return FALSE;
    Item& item = m_items[size_t(nItem)];
    if (item.bReadOnly || item.nKind != kindColor)
        return FALSE;
    *item.pColor = color;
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
    // Set before the message, because SendMessage returns only after the parent has handled it,
    // and by then the handler must be able to tell which row changed.
    m_nChanged = nItem;
    // Without a parent the change is just recorded.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKELONG(WORD(GetDlgCtrlID()), WORD(PGN_ITEMCHANGED)),
                             reinterpret_cast<LPARAM>(m_hWnd));
}
