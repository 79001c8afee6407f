// Driving a web page view in tests: scripts run in the page shown (as the
// embedding program, not the page) and real pointer clicks on the screen.
#pragma once

#include <string>

#include "framework/Types.h"

class CWnd;

namespace wxharness {

// Whether the web page view's widget has finished loading its page.
bool WebLoaded(CWnd* pBrowser);
// Runs a script in the page of a web page view; false when it failed. The
// script's result comes back as text.
bool WebRunScript(CWnd* pBrowser, const char* lpszScript, std::string& result);
// A left click with the system's pointer at a client point of the window.
void PointerClick(CWnd* pWnd, POINT pt);

} // namespace wxharness
