// CTabCtrl: a row of tabs, drawn by this object itself (so it looks the same
// headless, in pictures and on screen). TCS_BOTTOM puts the tabs at the bottom
// edge, as a notebook with tabs at the bottom. A click selects a tab with
// TCN_SELCHANGING / TCN_SELCHANGE to the parent.
#pragma once

#include <vector>

#include "framework/CString.h"
#include "gdi/DC.h"
#include "ui/Wnd.h"

#define TCS_BOTTOM 0x0002
#define TCIF_TEXT 0x0001
#define TCIF_IMAGE 0x0002
#define TCIF_PARAM 0x0008

struct TCITEM {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};

class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    using CWnd::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    LONG InsertItem(int nItem, LPCSTR lpszItem);
    LONG InsertItem(int nItem, TCITEM* pTabCtrlItem);
    int GetItemCount() const { return int(m_items.size()); }
    CString GetItemText(int nItem) const;
    int GetCurSel() const { return m_nCurSel; }
    int SetCurSel(int nItem);
    BOOL GetItemRect(int nItem, LPRECT lpRect) const;
    // Client rectangle less the tab row (bLarger FALSE), or the reverse.
    void AdjustRect(BOOL bLarger, LPRECT lpRect) const;
    int HitTest(CPoint pt) const;

    // Height of the tab row in pixels.
    int m_nTabHeight = 22;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    static int TabWidth(CDC& dc, const CString& text);
    struct Item {
        CString text;
        int nImage;
        LPARAM lParam;
    };
    std::vector<Item> m_items;
    int m_nCurSel = -1;
};
