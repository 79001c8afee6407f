// One CWxWnd per real window: it owns the window's wx window and translates
// between the object's state and the toolkit's events.
#pragma once

#include "WxConvert.h"

#include <map>
#include <memory>

#include "uictl/Controls.h"
#include "uictl/WndExtras.h"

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
