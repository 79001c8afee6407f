// Resource and command ids of the viewer program.
#pragma once

#include "ui/WinDefs.h"

#define IDR_MAINFRAME 128
#define IDD_ABOUTBOX 100
#define IDD_SETTINGS 103
#define IDC_VERSIONS 2003
#define IDC_GRID_FRAME 2008
#define ID_SETTINGS 32793

// A help-page shortcut for the main frame (wParam 3, lParam the shortcut's number).
#define WM_HELP_SHORTCUT (WM_USER + 18)

// Controls that no code addresses.
#define IDC_STATIC 0xFFFF
