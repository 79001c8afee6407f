// The window backends on wxWidgets: CWxWnd (WxWnd.h) for plain windows,
// CWxFrame (WxFrame.h) for frames and dialogs, the backends of the controls,
// and the conversions they share (WxConvert.h).
#pragma once

#include "WxConvert.h"
#include "WxFrame.h"
#include "WxWnd.h"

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
