// Driving windows in tests: commands, clicks and keys through the same paths the
// toolkit's events take, and screenshots of a window as it is on screen.
#pragma once

#include <vector>

#include "framework/CString.h"
#include "framework/Types.h"

class CWnd;
class wxWindow;

namespace wxharness {

// The toolkit window behind a window; NULL when it has none.
wxWindow* WindowOf(const CWnd* pWnd);
// Lets the windows be shown, laid out and painted.
void Settle(int nMilliseconds = 200);
// WM_COMMAND to the window as a menu or an accelerator sends it.
void Command(CWnd* pWnd, UINT nID);
// A left click (down and up) at a client point, as the mouse would give it.
void Click(CWnd* pWnd, POINT pt, bool bDouble = false);
// A key press (virtual key code, e.g. VK_F6) at the window.
void Key(CWnd* pWnd, UINT nVirtKey);
// Saves what the screen shows of the window (frame included) as a PNG; false on failure.
bool Screenshot(CWnd* pWnd, const char* lpszPath);
// What the screen shows of the window's client area (COLORREF, rows top-down),
// with its top-level window raised first; false on failure.
bool ScreenImage(CWnd* pWnd, std::vector<COLORREF>& pixels, int& width, int& height);
// The colour (COLORREF) the screen shows at a client point of the window.
COLORREF ScreenPixel(CWnd* pWnd, POINT pt);
// The last image the window painted of its client area, as a PNG.
bool SaveLastPaint(CWnd* pWnd, const char* lpszPath);
// The colour at a client point of the window's last painted image; CLR_INVALID when none.
COLORREF LastPaintPixel(CWnd* pWnd, POINT pt);

} // namespace wxharness
