// The seam between a CWnd object and a real window. The windowing layer installs a
// factory; every window created while it is installed gets a backend that mirrors
// the object's state on screen and feeds input back as messages (CWnd::SendMessage).
// Without a factory a window is headless: its backend pointer stays NULL and the
// object keeps all of its state itself.
#pragma once

#include "framework/CString.h"
#include "ui/ResourceTables.h"

class CWnd;

class CWndBackend {
public:
    virtual ~CWndBackend() = default;
    virtual void Show(int nCmdShow) = 0;
    virtual void SetText(const CString& text) = 0;
    // The window rectangle in its parent's client coordinates (screen for top-level windows).
    virtual void Move(const RECT& rect) = 0;
    virtual void SetStyle(DWORD dwStyle, DWORD dwExStyle) = 0;
    virtual void Enable(BOOL bEnable) = 0;
    virtual void Invalidate(const RECT* pRect, BOOL bErase) = 0;
    virtual void Update() = 0;
    virtual void SetFocus() = 0;
    // The frame's menu bar from its menu table; NULL takes the menu bar off.
    virtual void SetMenu(const AFX_MENU_RES* pMenu) = 0;
    // What Windows would do with a message no handler took (WM_CLOSE: destroy).
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The window goes; called once while the object is being destroyed.
    virtual void Destroy() = 0;
};

class CWndBackendFactory {
public:
    virtual ~CWndBackendFactory() = default;
    // A backend for a window being created (after PreCreateWindow, before WM_CREATE);
    // NULL keeps this one headless.
    virtual CWndBackend* CreateBackend(CWnd* pWnd, const CREATESTRUCT& cs) = 0;
};

void AfxSetWndBackendFactory(CWndBackendFactory* pFactory);
CWndBackendFactory* AfxGetWndBackendFactory();
