// Resources as plain tables in code. A deliverable writes its string table, menus,
// toolbars, accelerators, dialog templates and binary resources (bitmaps, icons,
// cursors) as static arrays of these records and hands them to its CResourceModule.
// Texts are cp1251 literals; ids come from the deliverable's resource.h.
#pragma once

#include <cstddef>

#include "ui/WinDefs.h"

// One entry of a string table.
struct AFX_STRING_ENTRY {
    UINT nID;
    LPCSTR lpszText;
};

// One line of a menu in script order. An item with MF_POPUP opens a pop-up whose
// items follow; an item with MF_END closes the innermost open pop-up (it carries
// no text of its own). MF_SEPARATOR lines have no id or text.
struct AFX_MENU_ITEM {
    UINT nFlags;
    UINT nID;
    LPCSTR lpszText;
};

struct AFX_MENU_RES {
    UINT nID;
    const AFX_MENU_ITEM* pItems;
    int nCount;
};

// A toolbar: button size and the command of each button in order (ID_SEPARATOR
// for a gap); the images come from the bitmap resource nBitmapID in button order.
struct AFX_TOOLBAR_RES {
    UINT nID;
    int cxButton;
    int cyButton;
    const UINT* pButtons;
    int nCount;
    UINT nBitmapID;
};

struct AFX_ACCEL_RES {
    UINT nID;
    const ACCEL* pEntries;
    int nCount;
};

// Dialog templates in dialog units.
struct AFX_DLGITEM {
    LPCSTR lpszClass;     // "BUTTON", "STATIC", "EDIT", "COMBOBOX", "SysListView32", ...
    LPCSTR lpszText;
    UINT nID;
    DWORD dwStyle;
    short x, y, cx, cy;
    DWORD dwExStyle;
};

struct AFX_DLGTEMPLATE {
    UINT nID;
    LPCSTR lpszCaption;
    DWORD dwStyle;
    short x, y, cx, cy;
    LPCSTR lpszFont;
    WORD wPointSize;
    const AFX_DLGITEM* pItems;
    int nCount;
    DWORD dwExStyle;
};

// Resource kinds for binary resources and lookups.
enum AFX_RESOURCE_KIND {
    AFX_RES_STRING = 1,
    AFX_RES_MENU,
    AFX_RES_TOOLBAR,
    AFX_RES_ACCELERATOR,
    AFX_RES_DIALOG,
    AFX_RES_BITMAP,
    AFX_RES_ICON,
    AFX_RES_CURSOR,
    AFX_RES_HTML,
    AFX_RES_DATA
};

// Bytes of a bitmap, icon, cursor or other binary resource (for instance a PNG or BMP file image).
struct AFX_BINARY_RES {
    AFX_RESOURCE_KIND nKind;
    UINT nID;
    const BYTE* pData;
    size_t nSize;
};

// A common-control class name for dialog items.
#define WC_BUTTON "BUTTON"
#define WC_STATIC "STATIC"
#define WC_EDIT "EDIT"
#define WC_COMBOBOX "COMBOBOX"
#define WC_LISTBOX "LISTBOX"
#define WC_LISTVIEW "SysListView32"
#define WC_TREEVIEW "SysTreeView32"
#define WC_TABCONTROL "SysTabControl32"
#define UPDOWN_CLASS "msctls_updown32"
