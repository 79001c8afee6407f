// Resource ids of the markup editors.
#pragma once

// Formatted-text editor.
#define IDD_FORMATTEXTEDITOR 1003
#define IDC_RICHEDIT1 1000
#define IDR_FORMATTOOLBAR 1005
#define IDR_SPECIALMENU 1008
#define IDB_SP_P 1009
#define IDB_SP_N 1010
#define IDB_SP_C 1011
#define IDB_SP_CH 1012
#define IDB_SP_Z 1013
#define IDB_SP_SH 1014
#define ID_BUTTON_SAVE 32790
#define ID_SP_P 32791
#define ID_SP_N 32792
#define ID_SP_C 32793
#define ID_SP_Z 32794
#define ID_SP_CH 32795
#define ID_SP_SH 32796

// Markup entry dialog.
#define IDD_RE 1000
#define IDR_RETOOLBAR 1001
#define IDC_RE_EDITOR 1002
#define IDC_PREVIEW 1102

// Commands of both toolbars.
#define ID_BUTTON_ITALIC 33771
#define ID_BUTTON_BOLDFONT 33772
#define ID_BUTTON_GRECH 33773
#define ID_BUTTON_SPECIAL 33774
#define ID_BUTTON_UNDERL 33775
#define ID_BUTTON_UNDERLL 33776
#define ID_BUTTON_UNDERP 33777
#define ID_BUTTON_UPINDEX 33778
#define ID_BUTTON_DOWNINDEX 33779
#define ID_BUTTON_FONT 33780
#define ID_BUTTON_FRACTION 33782

// The toolbar's own window id.
#define IDW_EDITOR_TOOLBAR 0xE800
