// CFrameWnd: a frame window holding views. It routes commands to its active view
// first, then takes them itself, then hands them on (the application, or for an
// MDI child its MDI frame and then the application).
#pragma once

#include "ui/AfxRes.h"
#include "ui/CreateContext.h"
#include "ui/Wnd.h"

class CView;
class CDocument;
class CControlBar;
class CDockState;

#define MAKEINTRESOURCE(i) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    static const CRect rectDefault;

    CFrameWnd();
    ~CFrameWnd() override;

    using CWnd::Create;
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    // Title from the first field of string nIDResource, menu and accelerators nIDResource.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

    virtual CFrameWnd* GetActiveFrame();
    virtual CDocument* GetActiveDocument();
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);

    virtual void ActivateFrame(int nCmdShow = -1);
    // Views get their initial update (when made visible), the frame is activated
    // and its title refreshed.
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void UpdateFrameTitleForDocument(LPCSTR lpszDocName);
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    CString GetTitle() const { return m_strTitle; }
    void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle; }

    // Status-bar text (recorded headless; the status bar shows it when there is one).
    virtual void SetMessageText(LPCSTR lpszText);
    void SetMessageText(UINT nID);
    CString m_strMessageText;

    // Control bars: the child bar with that id, docking (the bar keeps its edge), shown state.
    CControlBar* GetControlBar(UINT nID);
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    void GetDockState(CDockState& state) const;
    void SetDockState(const CDockState& state);
    void SaveBarState(LPCSTR lpszProfileName) const;
    void LoadBarState(LPCSTR lpszProfileName);
    // Asks every visible bar for its strip; the pane nIDLeftOver gets the rest.
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver);
    DWORD m_dwDockStyle = 0;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CString m_strTitle;
    UINT m_nIDHelp = 0;
    UINT m_nWindow = 0;            // window number shown as ":n" when a document has several
    BOOL m_bAutoMenuEnable = TRUE; // commands without handlers are disabled
    const AFX_ACCEL_RES* m_hAccelTable = nullptr;

protected:
    // Where a command goes after this frame's own map.
    virtual BOOL RouteCmdBeyondFrame(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    int OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // Lays out the visible bars with ids in the range; the part of the client area they leave.
    CRect LayoutBars(UINT nIDFirst, UINT nIDLast);
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHelp();

    CView* m_pViewActive = nullptr;

    DECLARE_MESSAGE_MAP()
};
