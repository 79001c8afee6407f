#pragma once

#include "WxWnd.h"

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
