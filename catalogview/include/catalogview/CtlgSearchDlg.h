// CCtlgSearchDlg: the modeless search window of a catalog window. The user
// types a pattern (or picks one of the eight last ones), searches the catalog
// tree of the window that opened the dialog or the current hits, and a double
// click on a hit sends it to the document's views with HINT_GOTO_ITEM.
#pragma once

#include <vector>

#include "catalogview/CatalogviewExport.h"
#include "catalogview/CtlgSearch.h"
#include "framework/CString.h"
#include "uictl/Controls.h"
#include "uictl/Dialog.h"
#include "uictl/ListCtrl.h"

class CNomraDoc;
class CStringHistory;
struct HELPINFO;

namespace Nomra {
class CCtlgTree;
}

class CATALOGVIEW_API CCtlgSearchDlg : public CDialog {
public:
    explicit CCtlgSearchDlg(CWnd* pParent = nullptr);
    ~CCtlgSearchDlg() override;

    Nomra::CCtlgTree* m_pTree = nullptr;  // borrowed from the catalog window
    CNomraDoc* m_pDoc = nullptr;          // borrowed
    CComboBox m_wndPattern;
    CProgressCtrl m_wndProgress;
    CStatic m_wndStatus;
    CListCtrl m_wndHits;
    BOOL m_bMatchCase = FALSE;
    BOOL m_bInComments = FALSE;
    CString m_strPattern;
    BOOL m_bExtended = FALSE;
    CStringHistory* m_pHistory = nullptr;  // owned while the window lives

    // Control id / help id pairs, ended by a pair of zeros.
    static const DWORD m_nHelpIDs[];

    BOOL OnInitDialog() override;
    void ShowContextHelp(CWnd* pWnd, POINT pt, int nID);
    // Searches the symbol table by graphics (no control is bound to it).
    void OnSearchNomralib();
    void OnSearchresNomralib();
    static int IsAlDigits(CString text);

    // Closes every search window that searches this tree (its window is going).
    static void CloseForTree(const Nomra::CCtlgTree* pTree);
    // Whether the object still exists (it deletes itself with its window).
    static bool IsOpen(const CCtlgSearchDlg* pDlg);
    // Whether a search is running (the window stays live meanwhile).
    BOOL IsSearching() const { return m_bSearching; }

    afx_msg void OnSearch();
    afx_msg void OnSearchres();
    afx_msg void OnCheckNomralib();
    afx_msg void OnDblclkResultlist(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;
    void OnOK() override;
    void PostNcDestroy() override;

private:
    // Status, progress and list before a search over nSteps steps.
    void BeginSearch(int nSteps);
    // Lists the hits, says how many there are and keeps the pattern in the history.
    void EndSearch(const CtlgSearch::Result& result, bool bSayNone);
    // The progress of a running search: the bar moves and the window's events
    // are handled, so the search can be cancelled; false once it should stop.
    bool OnProgress(int nDone);
    void RefillHistory();
    void EnableSearchControls(BOOL bEnable);
    // True when the window went away while searching, or is to close now that
    // the search is over (the object is then deleted).
    bool FinishIfDestroyed();

    BOOL m_bSearching = FALSE;
    BOOL m_bCancel = FALSE;
    BOOL m_bDestroyedWhileSearching = FALSE;
    BOOL m_bCloseAfterSearch = FALSE;

    DECLARE_MESSAGE_MAP()
};
