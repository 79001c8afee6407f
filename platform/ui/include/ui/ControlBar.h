// CControlBar: a bar along an edge of its frame (toolbar, status bar). The frame's
// layout asks each visible bar for its strip (WM_SIZEPARENT) before the view pane
// takes what is left. CDockState keeps which bars are shown under a profile name.
#pragma once

#include <vector>

#include "ui/AfxRes.h"
#include "ui/Wnd.h"

#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_BORDER_3D 0x0080L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_FLOATING 0x0001L
#define CBRS_NOALIGN 0x00000000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#define CBRS_ALL 0x0040FFFFL

#define WM_SIZEPARENT 0x0361

// What WM_SIZEPARENT carries: the part of the frame's client still free.
struct AFX_SIZEPARENTPARAMS {
    RECT rect;
    SIZE sizeTotal;
    BOOL bStretch;
};

class CFrameWnd;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    DWORD GetBarStyle() const { return m_dwBarStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwBarStyle = dwStyle; }
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }
    DWORD GetDockStyle() const { return m_dwDockStyle; }
    CFrameWnd* GetDockingFrame() const;
    // Height (horizontal bars) or width (vertical) the bar needs.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // Brings buttons and panes up to date through the frame's command routing.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;

protected:
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    DWORD m_dwBarStyle = 0;
    DWORD m_dwDockStyle = 0;
};

// Placement of one bar as the frame saved it.
struct CControlBarInfo {
    UINT m_nBarID = 0;
    BOOL m_bVisible = TRUE;
    DWORD m_dwStyle = 0;
};

class CDockState : public CObject {
public:
    std::vector<CControlBarInfo> m_arrBarInfo;
    // Profile sections "<name>-Summary" ("Bars") and "<name>-Bar<i>" ("BarID",
    // "Visible", "Style") of the application's profile.
    void SaveState(LPCSTR lpszProfileName) const;
    void LoadState(LPCSTR lpszProfileName);
    void Clear() { m_arrBarInfo.clear(); }
};
