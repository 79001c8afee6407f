// Resource ids of the nomra32av module and its resource set.
#pragma once

#include "ui/ResourceModule.h"

#define IDS_OPEN_LIBRARY_FIRST 1
#define IDS_PROPSHEET_CAPTION 103

// The settings sheet's pages.
#define IDD_PROPPAGE_GENERAL 104
#define IDD_PROPPAGE_COLORS 105
#define IDD_PROPPAGE_INDEX 152
// The layer and frame dialogs.
#define IDD_LAYER_PROPERTIES 154
#define IDD_FRAME_PROPERTIES 155
// The splash window's picture.
#define IDB_SPLASH 151

// Page "Общие".
#define IDC_LIBRARY 1002
#define IDC_BROWSE_LIBRARY 1003
#define IDC_LEGEND_FIELD 1004
#define IDC_SYMBOL_FIELD 1005
#define IDC_UNITS 1009
#define IDC_SCALE 1011
// Page "Цветовой диапазон".
#define IDC_COLOR_RANGE 1001
// Page "Индексы".
#define IDC_BASE_SIZE 1002
#define IDC_CHILD_SCALE 1004
#define IDC_FONT0 1013
#define IDC_FONT1 1014
#define IDC_FONT2 1015
// The frame dialog.
#define IDC_LATITUDE 1004
#define IDC_LONGITUDE 1005
#define IDC_SIZE_LATITUDE 1006
#define IDC_SIZE_LONGITUDE 1007
// The layer dialog.
#define IDC_COMPOSITE_TABLE 1002
#define IDC_COMPLEX_TABLE 1003
#define IDC_LAYER_LEGEND_FIELD 1004
#define IDC_LAYER_SYMBOL_FIELD 1005
#define IDC_ROTATE 1014
#define IDC_COMPOSITE 1015
#define IDC_COMPLEX 1016

namespace nomra32av {

// Adds the module's tables to its resource set.
void AddModuleResources(CResourceModule& module);

} // namespace nomra32av
