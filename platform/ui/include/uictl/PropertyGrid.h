// CPropertyGridCtrl: a grid of named values in collapsible categories, each value
// bound to a member of its owner and edited in place (numbers, yes/no, text). The
// model works without a window; the windowing layer shows it as a property grid.
// A value the user changes is written to its member at once, and the parent gets
// WM_COMMAND with the notification code PGN_ITEMCHANGED (GetChangedItem names it).
#pragma once

#include <vector>

#include "framework/CString.h"
#include "uictl/Controls.h"

// Notification code of WM_COMMAND: a value was changed by the user.
#define PGN_ITEMCHANGED 0x0501

// Item flag: the value is typed in place (without it a text shows read-only).
#define PGF_HASEDIT 0x0001

// An item that keeps its own value text: the grid shows GetValue and hands the
// user's text to SetValue, which a derived item overrides to read it its own way.
class CPropertyGridItem : public CObject {
    DECLARE_DYNAMIC(CPropertyGridItem)
public:
    explicit CPropertyGridItem(LPCSTR lpszCaption, LPCSTR lpszValue = nullptr);
    // The caption and description from string nID ("caption\ndescription").
    explicit CPropertyGridItem(UINT nID, LPCSTR lpszValue = nullptr);
    ~CPropertyGridItem() override = default;

    virtual void SetValue(CString strValue);
    const CString& GetValue() const { return m_strValue; }
    const CString& GetCaption() const { return m_strCaption; }
    const CString& GetDescription() const { return m_strDescription; }
    void SetDescription(LPCSTR lpszDescription) { m_strDescription = lpszDescription ? lpszDescription : ""; }
    void SetID(UINT nID) { m_nID = nID; }
    UINT GetID() const { return m_nID; }

protected:
    CString m_strCaption;
    CString m_strDescription;
    CString m_strValue;
    UINT m_nID = 0;
};

class CPropertyGridCtrl : public CControlWnd {
    DECLARE_DYNAMIC(CPropertyGridCtrl)
public:
    enum Kind { kindNumber, kindBool, kindText, kindColor, kindItem };
    struct Item {
        int nCategory;
        CString strName;
        CString strDescription;
        Kind nKind;
        int* pInt;        // numbers and yes/no values (0 or 1)
        CString* pText;   // text values
        BOOL bReadOnly;
        COLORREF* pColor = nullptr;           // colour values
        CPropertyGridItem* pObject = nullptr; // item objects, owned by the grid
        UINT nFlags = PGF_HASEDIT;            // PGF_* (colours: 0)
        CString strTrue = "Да";               // how yes/no values read
        CString strFalse = "Нет";
    };
    ~CPropertyGridCtrl() override;

    using CWnd::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // A category; items added with its index are shown below it. -1 when the name is empty.
    int AddCategory(LPCSTR lpszName);
    // Items bound to the caller's members, which must outlive the control; the
    // item's index, or -1 for a category that does not exist or a NULL member.
    int AddNumber(int nCategory, LPCSTR lpszName, int* pValue, LPCSTR lpszDescription = nullptr);
    int AddBool(int nCategory, LPCSTR lpszName, int* pValue, LPCSTR lpszDescription = nullptr);
    int AddText(int nCategory, LPCSTR lpszName, CString* pValue, LPCSTR lpszDescription = nullptr);
    int AddColor(int nCategory, LPCSTR lpszName, COLORREF* pValue, LPCSTR lpszDescription = nullptr);
    // An item object with its caption and description; the grid takes it over
    // (deleted even when it cannot be added).
    int AddItem(int nCategory, CPropertyGridItem* pItem);
    // The texts a yes/no value reads as.
    void SetBoolTexts(int nItem, LPCSTR lpszTrue, LPCSTR lpszFalse);
    void SetItemFlags(int nItem, UINT nFlags);
    void SetReadOnly(int nItem, BOOL bReadOnly = TRUE);
    void Expand(int nCategory, BOOL bExpand = TRUE);
    void ExpandAll();
    // Shows the members' current values again (after the owner changed them).
    void Refresh();

    int GetCategoryCount() const { return int(m_categories.size()); }
    const CString& GetCategoryName(int nCategory) const { return m_categories[size_t(nCategory)].strName; }
    BOOL IsExpanded(int nCategory) const { return m_categories[size_t(nCategory)].bExpanded; }
    int GetItemCount() const { return int(m_items.size()); }
    const Item& GetItem(int nItem) const { return m_items[size_t(nItem)]; }
    // The item's value as the grid shows it ("Да"/"Нет" for yes/no values).
    CString GetValueText(int nItem) const;
    unsigned GetVersion() const { return m_nVersion; }
    // The item of the last PGN_ITEMCHANGED; -1 before any.
    int GetChangedItem() const { return m_nChanged; }

    // From the windowing layer (or a test): the user set a value. A read-only
    // item, an index out of range or a wrong kind changes nothing (FALSE).
    BOOL NumberFromUser(int nItem, int nValue);
    BOOL TextValueFromUser(int nItem, const CString& text);
    BOOL ColorFromUser(int nItem, COLORREF color);

private:
    struct Category {
        CString strName;
        BOOL bExpanded;
    };
    int AddItem(int nCategory, LPCSTR lpszName, Kind nKind, int* pInt, CString* pText, LPCSTR lpszDescription,
                COLORREF* pColor = nullptr, CPropertyGridItem* pObject = nullptr);
    void DeleteObjects();
    void Changed();
    void Notify(int nItem);

    std::vector<Category> m_categories;
    std::vector<Item> m_items;
    unsigned m_nVersion = 0;
    int m_nChanged = -1;
};
