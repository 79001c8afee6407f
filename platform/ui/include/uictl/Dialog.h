// CDialog: a dialog window built from a dialog template of the resource tables
// (positions in dialog units), modal (DoModal) or modeless (Create), with data
// exchange between members and controls (DoDataExchange, UpdateData).
//
// DoModal shows the dialog and then asks the dialog hook (tests answer there: set
// the controls, press buttons with PressButton); a dialog the hook did not end
// runs a modal loop on the system's messages (headless: until nothing is queued,
// which cancels it).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/CString.h"
#include "ui/ResourceTables.h"
#include "ui/Wnd.h"

class CDataExchange;

#define WM_INITDIALOG 0x0110
#define DS_MODALFRAME 0x80L
#define DS_SETFONT 0x40L
#define DS_CENTER 0x0800L
#define DS_CONTROL 0x0400L

class CDialog;

class CDialogHooks {
public:
    // Called once a modal dialog is up (after OnInitDialog).
    std::function<void(CDialog& dialog)> onModal;
    // Dialog base units in pixels (average character width, height); the windowing
    // layer sets them from its dialog font. Default 6 x 13 at 8 points.
    std::function<CSize(LPCSTR lpszFace, WORD wPointSize)> baseUnits;
};
CDialogHooks& AfxGetDialogHooks();

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    virtual INT_PTR DoModal();
    // Modeless: the dialog window from template nIDTemplate.
    using CWnd::Create;
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    void EndDialog(int nResult);
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    // Presses a button of the dialog as a click would (BN_CLICKED from the control).
    BOOL PressButton(int nID);
    INT_PTR GetResult() const { return m_nResult; }

    // Dialog units to pixels with this dialog's font.
    void MapDialogRect(LPRECT lpRect) const;
    void SetDlgItemText(int nID, LPCSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    UINT IsDlgButtonChecked(int nIDButton) const;
    void NextDlgCtrl();

    // Replaces the dialog's own object for control nID by rControl (DDX_Control).
    BOOL SubclassDlgItem(UINT nID, CWnd* pControl);

    UINT m_nIDHelp = 0;
    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    // Builds the window and its controls from the template; FALSE on failure.
    BOOL CreateFromTemplate(const AFX_DLGTEMPLATE* pTemplate, CWnd* pParentWnd, BOOL bChild);
    BOOL CreateControls(const AFX_DLGTEMPLATE* pTemplate);
    afx_msg LRESULT HandleInitDialog(WPARAM, LPARAM);
    afx_msg void OnClose();

    const AFX_DLGTEMPLATE* m_pTemplate = nullptr;
    BOOL m_bModal = FALSE;
    INT_PTR m_nResult = -1;
    BOOL m_bEnded = FALSE;
    std::vector<std::unique_ptr<CWnd>> m_ownControls;

    DECLARE_MESSAGE_MAP()
};
