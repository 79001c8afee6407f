// The HTML Help stand-in: text popups (HH_DISPLAY_TEXT_POPUP). A help file's
// inner text file "file.chm::/popups.txt" is read as the plain file popups.txt
// beside the help file, in the popup text format (".topic N" lines, each
// followed by its text). The windowing layer shows the popup as a tip window;
// headless, the last popup is kept for the caller to look at.
#pragma once

#include <functional>

#include "framework/CString.h"
#include "ui/WinDefs.h"

#define HH_DISPLAY_TEXT_POPUP 0x000E

struct HH_POPUP {
    int cbStruct;
    HINSTANCE hinst;
    UINT idString;
    LPCSTR pszText;
    POINT pt;
    COLORREF clrForeground;  // (COLORREF)-1: the default colour
    COLORREF clrBackground;
    RECT rcMargins;
    LPCSTR pszFont;
};

// A popup as it is to be shown: its text resolved.
struct AFX_HELP_POPUP {
    HWND hwndCaller = nullptr;
    CString file;
    UINT idString = 0;
    CString text;
    POINT pt{0, 0};
    COLORREF clrForeground = COLORREF(-1);
    COLORREF clrBackground = COLORREF(-1);
    RECT rcMargins{-1, -1, -1, -1};
};

class CHtmlHelpHooks {
public:
    std::function<void(const AFX_HELP_POPUP& popup)> showPopup;
};
CHtmlHelpHooks& AfxGetHtmlHelpHooks();

// HH_DISPLAY_TEXT_POPUP with an HH_POPUP* in dwData; other commands do nothing.
// The caller's window (NULL for none) is returned for a popup shown, else NULL.
HWND HtmlHelp(HWND hwndCaller, LPCSTR pszFile, UINT uCommand, DWORD_PTR dwData);
// The last popup shown (idString 0 and empty text before the first).
const AFX_HELP_POPUP& AfxGetLastHelpPopup();
// The text of topic nTopic in a popup text file's contents; empty when missing.
CString AfxFindPopupTopic(const CString& contents, UINT nTopic);
