// Resource and command ids of the catalog browser.
#pragma once

// Document string and template of library windows.
#define IDR_NOMRATYPE 105
// The catalog toolbar and its bitmap.
#define IDR_CTLGTOOLBAR 103
// The search dialog.
#define IDD_CTLGSEARCH 113

// Commands.
#define ID_CTLG_BOOK 107
#define ID_CTLGSEARCH 110
#define ID_CTLGUPLEVEL 111
#define ID_MENU_ALLIDS 32775
#define ID_COLLAPSE 32788
#define ID_TOGGLE_SPLITTER 32790
#define ID_HTML_BACK 32791
#define ID_SELECT_SYMBOL 32794

// Control id of the shared catalog toolbar in the main frame.
#define IDW_CTLGTOOLBAR 0xE8F0

// Status-bar prompts of the symbol list and the table axis box.
#define IDS_DBLCLICK_PROMPT 32512
#define IDS_AXIS_PROMPT 32513
// Pictures of the panes: item kinds, node icons, placeholders; the list's cursor.
#define IDB_ITEMKINDS 106
#define IDB_TREEICONS 113
#define IDB_PLACEHOLDERS 114
#define IDC_SYMBOL_CURSOR 1005
