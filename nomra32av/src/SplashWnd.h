// The splash window shown while the plug-in starts: a pop-up with bitmap 151 in
// the middle of the screen that goes away after 700 ms or when asked to.
#pragma once

#include "gdi/Gdi.h"
#include "uictl/ImageList.h"
#include "ui/Wnd.h"

namespace nomra32av {

class CSplashWnd : public CWnd {
public:
    // Whether ShowSplashScreen shows anything (off when the plug-in is loaded).
    static void EnableSplashScreen(BOOL bEnable = TRUE);
    // Shows the splash window when enabled, none is up and windows can be shown.
    static void ShowSplashScreen(CWnd* pParentWnd = nullptr);
    // Takes the window away, if one is up.
    static void HideSplashScreen();
    // The window while it is up, else NULL.
    static CSplashWnd* Current() { return c_pSplashWnd; }

    // The timer that takes the window away, and its period.
    static const UINT_PTR kHideTimer = 1;
    static const UINT kShowMilliseconds = 700;

    CBitmap m_bitmap;

protected:
    CSplashWnd() = default;
    using CWnd::Create;
    BOOL Create(CWnd* pParentWnd);
    void Hide();
    void PostNcDestroy() override;
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    static BOOL c_bShowSplashWnd;
    static CSplashWnd* c_pSplashWnd;
};

} // namespace nomra32av
