// Property sheets: a window with a tab per page and OK, Cancel, Apply (and Help)
// buttons. A page's window is made when it is first shown, so only pages the user
// visited take part in OK and Apply: the page being left must give up the focus
// (OnKillActive, its data exchange), then every visited page gets OnApply (which
// calls OnOK) before the sheet closes.
#pragma once

#include <vector>

#include "uictl/Controls.h"
#include "uictl/Dialog.h"
#include "uictl/TabCtrl.h"

#define PSH_HASHELP 0x00000200
#define PSH_NOAPPLYNOW 0x00000080
#define PSP_HASHELP 0x00000020
#define PSP_USETITLE 0x00000008
#define ID_APPLY_NOW 0x3021
#define AFX_IDC_TAB_CONTROL 0x3020

struct PROPSHEETHEADER {
    DWORD dwSize;
    DWORD dwFlags;
    UINT nStartPage;
    LPCSTR pszCaption;
};

struct PROPSHEETPAGE {
    DWORD dwSize;
    DWORD dwFlags;
    LPCSTR pszTitle;
};

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    ~CPropertyPage() override;

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    void OnOK() override;
    void OnCancel() override;
    void SetModified(BOOL bChanged = TRUE) { m_bModified = bChanged; }
    BOOL IsModified() const { return m_bModified; }

    // The tab's text: nIDCaption's string, else the template's caption.
    CString GetCaption() const;

    PROPSHEETPAGE m_psp;

protected:
    friend class CPropertySheet;
    BOOL CreatePage(CWnd* pParent);

    UINT m_nIDCaption;
    CPropertySheet* m_pSheet = nullptr;
    BOOL m_bFirstSetActive = TRUE;
    BOOL m_bModified = FALSE;
};

class CPropertySheetHooks {
public:
    // Called once a modal sheet is up with its first page shown.
    std::function<void(CPropertySheet& sheet)> onModal;
};
CPropertySheetHooks& AfxGetPropertySheetHooks();

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* pPage);
    int GetPageCount() const { return int(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_nActive; }
    // Changes the page as a click on its tab would; FALSE when the current page refuses.
    BOOL SetActivePage(int nPage);
    CTabCtrl* GetTabControl() { return &m_tab; }
    CString GetTitle() const { return m_strCaption; }

    virtual INT_PTR DoModal();
    // Presses IDOK, IDCANCEL, ID_APPLY_NOW or IDHELP.
    BOOL PressButton(int nButton);
    void EndDialog(int nEndID);

    PROPSHEETHEADER m_psh;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL Apply();
    BOOL ShowPage(int nPage);
    CRect PageRect();

    CString m_strCaption;
    CWnd* m_pParentWnd;
    std::vector<CPropertyPage*> m_pages;
    int m_nActive = -1;
    CTabCtrl m_tab;
    CButton m_buttons[4];
    BOOL m_bModal = FALSE;
    int m_nResult = -1;
};
