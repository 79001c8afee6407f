/*
 * Gives the viewer its main window, from restoring its last placement to saving it again on close.
 * PreCreateWindow reads the five profile entries that OnClose writes, so section, names and
 * meaning must stay the same in both. OnCreate adds the toolbar and status bar in between. While
 * the window lives, it passes the help shortcut on to the active child frame, opens the help file
 * through ShowHelpFile and hands dropped files to the application object.
 */
#include "viewer/MainFrame.h"

#include <algorithm>

#include "catalogview/NomraFrame.h"
#include "framework/MessageBox.h"
#include "ui/AfxRes.h"
#include "ui/SystemMetrics.h"
#include "ui/WinApp.h"
#include "uictl/WndExtras.h"
#include "viewer/Help.h"
#include "viewer/resource.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_TCARD()
    ON_WM_DROPFILES()
    ON_COMMAND(ID_HELP, &CMainFrame::OnHelp)
END_MESSAGE_MAP()

namespace {

const char kSection[] = "MainFrame";

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

} // namespace

CMainFrame::CMainFrame() = default;

const char* CMainFrame::WindowClassName()
{
    // Registered once per process and kept.
    static const char* const name = "NomralibMainFrame";
    return name;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    CWinApp* pApp = AfxGetApp();
    static const char* const kEntries[] = {"Status", "Top", "Left", "Bottom", "Right"};
    int values[5];
    bool bComplete = pApp != nullptr;
    // A missing entry reads as -1 and ends the loop. The later values are then never filled in, so
    // bComplete must be tested before any of them is used.
    for (int i = 0; i < 5 && bComplete; ++i) {
        values[i] = int(pApp->GetProfileInt(kSection, kEntries[i], -1));
        bComplete = values[i] != -1;
    }
    // A rectangle without area is no placement.
    if (bComplete && values[4] > values[2] && values[3] > values[1]) {
        RECT work{};
        SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
        // InitInstance passes this to ShowWindow after LoadFrame, so a window closed maximized
        // comes back maximized.
        pApp->m_nCmdShow = values[0];
        cs.cx = values[4] - values[2];
        cs.cy = values[3] - values[1];
        // Saved coordinates count from the work area's corner, so its origin is added back. The
        // cap leaves room for an icon on the screen: with a width of 1920, an icon of 32 and a
        // saved left of 1900, x becomes 1888.
        cs.x = std::min(values[2] + int(work.left), GetSystemMetrics(SM_CXSCREEN) - GetSystemMetrics(SM_CXICON));
        cs.y = std::min(values[1] + int(work.top), GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYICON));
    }
    if (!CMDIFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // Set after the base call, so that a class chosen there does not replace it.
    cs.lpszClass = WindowClassName();
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0),
                               AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, int(sizeof kIndicators / sizeof kIndicators[0])))
        return -1;
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    // Both the bar and the frame have to allow docking before DockControlBar is called.
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    return 0;
}

void CMainFrame::OnClose()
{
    // Read before the base handler, which may destroy the window. The normal rectangle is the
    // restored one even while the window is maximized, and length must be filled in before the
    // call.
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    CWinApp* pApp = AfxGetApp();
    if (pApp && GetWindowPlacement(&wp)) {
        pApp->WriteProfileInt(kSection, "Status", int(wp.showCmd));
        pApp->WriteProfileInt(kSection, "Top", wp.rcNormalPosition.top);
        pApp->WriteProfileInt(kSection, "Left", wp.rcNormalPosition.left);
        pApp->WriteProfileInt(kSection, "Bottom", wp.rcNormalPosition.bottom);
        pApp->WriteProfileInt(kSection, "Right", wp.rcNormalPosition.right);
    }
    CMDIFrameWnd::OnClose();
}

void CMainFrame::WinHelp(DWORD_PTR, UINT)
{
    // Both arguments are ignored. Without a help path ShowHelpFile gets an empty one and reports
    // the file as not found.
    CWinApp* pApp = AfxGetApp();
    ShowHelpFile(pApp && pApp->m_pszHelpFilePath ? pApp->m_pszHelpFilePath : "");
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_HELP_SHORTCUT && pMsg->wParam == 3) {
        // With no child window active GetActiveFrame returns the main frame itself, hence the
        // comparison.
        CFrameWnd* pActive = GetActiveFrame();
        if (pActive == this)
            AfxMessageBox("Для работы со справкой откройте файл эталонной базы", MB_OK);
        else
            pActive->SendMessage(WM_TCARD, 0, pMsg->lParam);
    }
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

void CMainFrame::OnTCard(UINT, DWORD)
{
}

void CMainFrame::OnDropFiles(HDROP hDropInfo)
{
    CWinApp* pApp = AfxGetApp();
    // The index 0xFFFFFFFF asks for the number of files, not for a name.
    UINT nFiles = DragQueryFile(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < nFiles && pApp; ++i) {
        char path[4096];
        DragQueryFile(hDropInfo, i, path, sizeof path);
        pApp->OpenDocumentFile(path);
    }
    // Frees the drop handle, so it has to follow the last DragQueryFile.
    DragFinish(hDropInfo);
}
