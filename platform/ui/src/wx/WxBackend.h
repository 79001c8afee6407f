// The window backends on wxWidgets: one CWxWnd per real window, owning its wx
// window and translating between the object's state and the toolkit's events.
#pragma once

#define WXWIDGETS_CONVERSIONS
#include <wx/wx.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "uictl/Controls.h"
#include "uictl/WndExtras.h"
#include "uiwx/WxSession.h"

// Handlers stop reaching a backend once it is gone.
typedef std::shared_ptr<bool> Alive;

class CWxWnd : public CWndBackend, public CWndBackendEx {
public:
    CWxWnd(CWnd* pWnd, const CREATESTRUCT& cs);
    ~CWxWnd() override;

    // Makes the wx window (after the constructor, so derived kinds can choose it).
    virtual void Build(const CREATESTRUCT& cs);
    wxWindow* Window() const { return m_pWindow; }
    // Where the object's child windows go.
    virtual wxWindow* ClientParent() const { return m_pWindow; }
    CWnd* Object() const;

    void Show(int nCmdShow) override;
    void SetText(const CString& text) override;
    void Move(const RECT& rect) override;
    void SetStyle(DWORD dwStyle, DWORD dwExStyle) override;
    void Enable(BOOL bEnable) override;
    void Invalidate(const RECT* pRect, BOOL bErase) override;
    void Update() override;
    void SetFocus() override;
    void SetMenu(const AFX_MENU_RES* pMenu) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Destroy() override;

    void SetCapture(BOOL bCapture) override;
    void SetCursor(HCURSOR hCursor) override;
    void SetScrollBar(int nBar, const SCROLLINFO& info, BOOL bVisible) override;

    // The last image painted of the client area (0x00RRGGBB, rows top-down).
    std::vector<uint32_t> m_lastPaint;
    int m_nLastPaintW = 0;
    int m_nLastPaintH = 0;

    static CWxWnd* FromObject(const CWnd* pWnd);
    static wxWindow* ParentWindowOf(const CREATESTRUCT& cs);

    // Events from the toolkit, also called by the test harness.
    void OnMouse(wxMouseEvent& e);
    void OnKeyDown(wxKeyEvent& e);
    void OnChar(wxKeyEvent& e);

protected:
    static std::map<const CWxWnd*, Alive>& AliveFlags();
    void Attach(wxWindow* pWindow);
    void BindCommon();
    void OnPaint(wxPaintEvent& e);
    void OnSize(wxSizeEvent& e);
    void OnFocus(wxFocusEvent& e);
    void OnScrollWin(wxScrollWinEvent& e);
    void OnCaptureLost(wxMouseCaptureLostEvent& e);
    // The object's rectangle follows the toolkit's (a top-level resized by the user).
    void SyncRectFromWindow();
    BOOL IsTopLevel() const;
    COLORREF Background() const;

    HWND m_hWnd;
    CWnd* m_pWnd;
    wxWindow* m_pWindow = nullptr;
    bool m_bSyncing = false;
    bool m_bDestroyed = false;
    bool m_bPainted = false;
};

// Frames: a top-level window with a client panel holding the child windows.
class CWxFrame : public CWxWnd {
public:
    using CWxWnd::CWxWnd;
    void Build(const CREATESTRUCT& cs) override;
    wxWindow* ClientParent() const override { return m_pClient ? m_pClient : m_pWindow; }
    void SetText(const CString& text) override;
    void Move(const RECT& rect) override;
    void Show(int nCmdShow) override;
    void SetMenu(const AFX_MENU_RES* pMenu) override;
    void Invalidate(const RECT* pRect, BOOL bErase) override;

    void ApplyAccelerators();
    // An MDI main frame's tabbed document area in the part its bars leave free.
    void PlaceMDIClient();
    void UpdateMenuState(wxMenu* pMenu);

protected:
    void BindFrame();
    void OnClientSize(wxSizeEvent& e);
    void OnMenu(wxCommandEvent& e);
    void OnClose(wxCloseEvent& e);
    void OnMenuOpen(wxMenuEvent& e);
    void OnIdle(wxIdleEvent& e);
    void OnActivate(wxActivateEvent& e);

    wxWindow* m_pClient = nullptr;
};

// Stops the timers of a window that goes.
void AfxWxKillTimersOf(HWND hWnd);

// Creates the backend for a window (the factory installed by CWxSession).
CWndBackend* AfxCreateWxBackend(CWnd* pWnd, const CREATESTRUCT& cs);
// Backends for the controls (WxControls.cpp); NULL when pWnd is no control.
CWxWnd* AfxCreateWxControlBackend(CWnd* pWnd, const CREATESTRUCT& cs);

// The property grid's backend (WxPropertyGrid.cpp); NULL for other windows.
CWxWnd* AfxCreateWxPropertyGridBackend(CWnd* pWnd, const CREATESTRUCT& cs);

// Backends for toolbars and status bars (WxBars.cpp); NULL for other windows.
CWxWnd* AfxCreateWxBarBackend(CWnd* pWnd, const CREATESTRUCT& cs);

// A 0x00RRGGBB image as a toolkit bitmap, and back.
wxBitmap AfxPixelsToBitmap(const std::vector<uint32_t>& px, int w, int h);
// A framework command id as a menu or accelerator id the toolkit takes, and back.
int AfxWxCommandId(UINT nID);
UINT AfxCommandOfWxId(int nWxId);
// A menu built from a menu table (with prompts from the string table as help).
wxMenuBar* AfxBuildMenuBar(const AFX_MENU_RES* pMenu);
// The window's mouse key flags (MK_*) from an event.
UINT AfxMouseFlags(const wxMouseState& e);
// Virtual key code of a toolkit key code; 0 when none.
UINT AfxVirtualKey(int nWxKey);
