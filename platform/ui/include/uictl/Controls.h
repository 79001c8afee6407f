// The common controls as objects: buttons, check boxes and radio buttons, static
// texts, edits, combo boxes (also owner-drawn), spin buttons, sliders and progress
// bars. Each keeps its state itself; a windowing layer's backend implements
// CControlBackend and shows the state again whenever SyncFromModel is called, and
// reports the user's input through the From* members, which notify the parent as
// Windows controls do (WM_COMMAND codes, WM_NOTIFY, WM_HSCROLL).
#pragma once

#include <vector>

#include "framework/CString.h"
#include "gdi/DC.h"
#include "ui/Wnd.h"

// Button styles and states.
#define BS_PUSHBUTTON 0x0000
#define BS_DEFPUSHBUTTON 0x0001
#define BS_CHECKBOX 0x0002
#define BS_AUTOCHECKBOX 0x0003
#define BS_RADIOBUTTON 0x0004
#define BS_3STATE 0x0005
#define BS_AUTO3STATE 0x0006
#define BS_GROUPBOX 0x0007
#define BS_AUTORADIOBUTTON 0x0009
#define BS_OWNERDRAW 0x000B
#define BS_TYPEMASK 0x000F
#define BST_UNCHECKED 0
#define BST_CHECKED 1
#define BST_INDETERMINATE 2

// Static styles.
#define SS_LEFT 0x0000
#define SS_CENTER 0x0001
#define SS_RIGHT 0x0002
#define SS_BLACKFRAME 0x0007
#define SS_ETCHEDHORZ 0x0010
#define SS_TYPEMASK 0x001F

// Edit styles.
#define ES_LEFT 0x0000
#define ES_MULTILINE 0x0004
#define ES_PASSWORD 0x0020
#define ES_AUTOVSCROLL 0x0040
#define ES_AUTOHSCROLL 0x0080
#define ES_READONLY 0x0800
#define ES_NUMBER 0x2000

// Combo box styles and results.
#define CBS_SIMPLE 0x0001
#define CBS_DROPDOWN 0x0002
#define CBS_DROPDOWNLIST 0x0003
#define CBS_OWNERDRAWFIXED 0x0010
#define CBS_OWNERDRAWVARIABLE 0x0020
#define CBS_AUTOHSCROLL 0x0040
#define CBS_SORT 0x0100
#define CBS_HASSTRINGS 0x0200
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)

// Up-down styles and notification.
#define UDS_WRAP 0x0001
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT 0x0004
#define UDS_ALIGNLEFT 0x0008
#define UDS_AUTOBUDDY 0x0010
#define UDS_ARROWKEYS 0x0020
#define UDS_HORZ 0x0040
#define UDN_FIRST (0U - 721U)
#define UDN_DELTAPOS (UDN_FIRST - 1)

struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
};
typedef NMUPDOWN* LPNMUPDOWN;

// Trackbar styles.
#define TBS_HORZ 0x0000
#define TBS_VERT 0x0002
#define TB_THUMBPOSITION 4
#define TB_ENDTRACK 8

// Owner drawing.
#define ODT_COMBOBOX 3
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
#define ODS_SELECTED 0x0001
#define ODS_FOCUS 0x0010
#define ODS_COMBOBOXEDIT 0x1000
#define WM_MEASUREITEM 0x002C

struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
};
typedef DRAWITEMSTRUCT* LPDRAWITEMSTRUCT;

struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    ULONG_PTR itemData;
};
typedef MEASUREITEMSTRUCT* LPMEASUREITEMSTRUCT;

// What a windowing layer implements for a control: show the object's state again.
class CControlBackend {
public:
    virtual ~CControlBackend() = default;
    virtual void SyncFromModel() = 0;
};

// A control: a window whose state is mirrored by its backend.
class CControlWnd : public CWnd {
    DECLARE_DYNAMIC(CControlWnd)
public:
    // The window's text changed by the user (edits, editable combos): no mirror back.
    void TextFromUser(const CString& text);
    // While redraw is off, changes are not shown; turning it on shows them at once.
    void SetRedraw(BOOL bRedraw = TRUE);

protected:
    void Sync();

private:
    BOOL m_bRedraw = TRUE;
};

class CStatic : public CControlWnd {
    DECLARE_DYNAMIC(CStatic)
public:
};

class CButton : public CControlWnd {
    DECLARE_DYNAMIC(CButton)
public:
    using CWnd::Create;
    BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCheck() const { return m_nCheck; }
    void SetCheck(int nCheck);
    UINT GetButtonStyle() const { return GetStyle() & BS_TYPEMASK; }
    BOOL IsCheckBox() const;
    BOOL IsRadio() const;
    // The user clicked: automatic check boxes and radio buttons change, BN_CLICKED goes out.
    void ClickFromUser();

private:
    int m_nCheck = BST_UNCHECKED;
};

class CEdit : public CControlWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void GetSel(int& nStartChar, int& nEndChar) const;
    void LimitText(int nChars = 0) { m_nLimit = UINT(nChars); }
    void SetLimitText(UINT nMax) { m_nLimit = nMax; }
    UINT GetLimitText() const { return m_nLimit; }

private:
    int m_nSelStart = 0;
    int m_nSelEnd = 0;
    UINT m_nLimit = 30000;
};

class CComboBox : public CControlWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    using CWnd::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int AddString(LPCSTR lpszString);
    int InsertString(int nIndex, LPCSTR lpszString);
    void ResetContent();
    int GetCount() const { return int(m_items.size()); }
    int GetCurSel() const { return m_nCurSel; }
    int SetCurSel(int nSelect);
    void GetLBText(int nIndex, CString& rString) const;
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    int FindString(int nStartAfter, LPCSTR lpszString) const;
    int SelectString(int nStartAfter, LPCSTR lpszString);
    BOOL IsDropDownList() const { return (GetStyle() & 3) == CBS_DROPDOWNLIST; }
    int GetItemHeight(int nIndex) const;

    // Owner-drawn combos: the default sends WM_DRAWITEM / WM_MEASUREITEM to the parent.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

    // The user picked an item: CBN_SELCHANGE (and CBN_SELENDOK) go out.
    void SelectFromUser(int nIndex);

    // The selection in the edit part: MAKELONG(start, end), CB_ERR for a drop-down list.
    DWORD GetEditSel() const;
    // Selects characters start to end of the edit part (end -1: to the end of the text).
    BOOL SetEditSel(int nStartChar, int nEndChar);

private:
    int m_nEditSelStart = 0;
    int m_nEditSelEnd = 0;
    struct Item {
        CString text;
        DWORD_PTR data;
    };
    std::vector<Item> m_items;
    int m_nCurSel = CB_ERR;
    int m_nItemHeight = 18;
};

class CSpinButtonCtrl : public CControlWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    void SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
    void SetRange32(int nLower, int nUpper);
    int SetPos(int nPos);
    int GetPos() const { return m_nPos; }
    CWnd* GetBuddy() const;
    // The user pressed an arrow: UDN_DELTAPOS, then the position moves unless vetoed.
    void DeltaFromUser(int nDelta);

private:
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nPos = 0;
    HWND m_hWndBuddy = nullptr;
};

class CSliderCtrl : public CControlWnd {
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    void GetRange(int& nMin, int& nMax) const { nMin = m_nMin; nMax = m_nMax; }
    int GetPos() const { return m_nPos; }
    void SetPos(int nPos);
    // The user moved the thumb: WM_HSCROLL (or WM_VSCROLL) to the parent.
    void PosFromUser(int nPos);

private:
    int m_nMin = 0;
    int m_nMax = 100;
    int m_nPos = 0;
};

class CProgressCtrl : public CControlWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    void SetRange32(int nLower, int nUpper);
    void SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
    void GetRange(int& nLower, int& nUpper) const { nLower = m_nLower; nUpper = m_nUpper; }
    int SetPos(int nPos);
    int GetPos() const { return m_nPos; }
    int SetStep(int nStep);

private:
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nPos = 0;
    int m_nStep = 10;
};

// A control object for a dialog item's class name ("BUTTON", "EDIT", ...); NULL for unknown ones.
CWnd* AfxNewControlForClass(LPCSTR lpszClass);
