// Resource and command ids of the catalog browser.
#pragma once

// Document string and template of library windows.
#define IDR_NOMRATYPE 105
// The catalog toolbar and its bitmap.
#define IDR_CTLGTOOLBAR 103
// The search dialog and its controls.
#define IDD_CTLGSEARCH 113
#define IDC_SEARCH_MATCHCASE 1001
#define IDC_SEARCH_INCOMMENTS 1002
#define IDC_SEARCH_PATTERN 1003
#define IDC_SEARCH_STATUS 1004
#define IDC_SEARCH_PROGRESS 1006
#define IDC_SEARCH_RESULTLIST 1007
#define IDC_SEARCH_BUTTON 1019
#define IDC_SEARCH_INRESULTS 1020
#define IDC_SEARCH_NOMRALIB 1024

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

// The report settings sheet: caption, pages and their controls.
#define IDS_RPT_CAPTION 208
#define IDD_RPT_GENERAL 114
#define IDD_RPT_MARGINS 115
#define IDD_RPT_PAGENUM 116
#define IDD_RPT_PAGES 214
#define IDC_RPT_VPOS 1008
#define IDC_RPT_HPOS 1009
#define IDC_RPT_FIRSTPAGE 1010
#define IDC_RPT_TOP 1011
#define IDC_RPT_BOTTOM 1012
#define IDC_RPT_LEFT 1013
#define IDC_RPT_RIGHT 1014
#define IDC_RPT_SPIN_TOP 1015
#define IDC_RPT_SPIN_BOTTOM 1016
#define IDC_RPT_SPIN_LEFT 1017
#define IDC_RPT_SPIN_RIGHT 1018
#define IDC_RPT_PAGENUMBERS 1021
#define IDC_RPT_SYMBOLBOXES 1022
#define IDC_RPT_ALLIDS 1023
#define IDC_RPT_LEVELINDENT 1024
#define IDC_RPT_FOLLOWLINKS 1025
#define IDC_RPT_FULLDESCRIPTION 1026
#define IDC_RPT_ATTR 1027
#define IDC_RPT_ALLPAGES 1047
#define IDC_RPT_FROMPAGE 1048
#define IDC_RPT_TOPAGE 1049

// The report window: its toolbar and commands.
#define IDR_RPTTOOLBAR 104
#define ID_RPT_NEXTPAGE 32776
#define ID_RPT_PREVPAGE 32777
#define ID_RPT_SETTINGS 32778

// The new-catalog dialog.
#define IDD_NEWCTLG 181
#define IDC_NEWCTLG_NAME 1049

// Status-bar prompts of the symbol list and the table axis box.
#define IDS_DBLCLICK_PROMPT 32512
#define IDS_AXIS_PROMPT 32513
// Pictures of the panes: item kinds, node icons, placeholders; the list's cursor.
#define IDB_ITEMKINDS 106
#define IDB_TREEICONS 113
#define IDB_PLACEHOLDERS 114
#define IDC_SYMBOL_CURSOR 1005
// The symbol properties dialog: its structure tree and the grids' placeholder.
#define IDD_SYMBOL_PROPERTIES 124
#define IDC_GRID_PLACEHOLDER 1079
#define IDC_STRUCTURE_TREE 1080
