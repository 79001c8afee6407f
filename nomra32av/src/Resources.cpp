/*
 * Holds the module's strings, dialog layouts and splash picture as constant tables and registers
 * them with a resource module. Each dialog is an array of controls, which a template record wraps
 * with its caption, style and size. AddModuleResources hands over strings, dialogs and bitmap; the
 * records point into static data, so they stay valid after it returns.
 */
#include "Resources.h"

#include <iterator>

#include "uictl/Controls.h"
#include "uictl/Dialog.h"
#include "ui/ResourceTables.h"

#include "SplashBitmap.h"

#ifndef TBS_BOTH
// Fallback for control headers that lack the trackbar styles; the guard keeps an existing
// definition.
#define TBS_BOTH 0x0008
#endif
#ifndef TBS_NOTICKS
#define TBS_NOTICKS 0x0010
#endif

namespace nomra32av {

namespace {

const DWORD kLabel = WS_VISIBLE;
const DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// CBS_DROPDOWNLIST lets the user pick an entry but not type one, so the selection always comes
// from the list.
const DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
const DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
const DWORD kButton = WS_VISIBLE | WS_TABSTOP;
const DWORD kGroup = WS_VISIBLE | BS_GROUPBOX;
// A page is a child window inside the sheet; its caption supplies the tab's text.
const DWORD kPage = WS_CHILD | WS_CAPTION;
// DS_CENTER places the dialog, which is why its template can leave the position at 0, 0.
const DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
// Shared by labels and group boxes. One id for many controls means that none of them can be looked
// up by it; a control that code must reach needs its own id.
const UINT kNoId = 0xFFFF;

const AFX_STRING_ENTRY kStrings[] = {
    {IDS_OPEN_LIBRARY_FIRST, "Для выполнения операции необходимо открыть библиотеку."},
    {IDS_PROPSHEET_CAPTION, "Параметры модуля Nomra32av"},
};

// The four numbers after the style are x, y, width and height in dialog units. For a combo box the
// height includes the dropped list, hence 80 or 100 where an edit field has 14.
const AFX_DLGITEM kGeneral[] = {
    {WC_STATIC, "Каталог ЭБ:", kNoId, kLabel, 7, 9, 60, 8, 0},
    {WC_EDIT, "", IDC_LIBRARY, kEdit, 70, 7, 120, 14, 0},
    {WC_BUTTON, "Обзор...", IDC_BROWSE_LIBRARY, kButton, 194, 7, 50, 14, 0},
    {WC_STATIC, "Поле связи с легендой:", kNoId, kLabel, 7, 29, 100, 8, 0},
    {WC_EDIT, "", IDC_LEGEND_FIELD, kEdit, 110, 27, 60, 14, 0},
    {WC_STATIC, "Поле связи с ЭБ:", kNoId, kLabel, 7, 49, 100, 8, 0},
    {WC_EDIT, "", IDC_SYMBOL_FIELD, kEdit, 110, 47, 60, 14, 0},
    {WC_STATIC, "Единицы:", kNoId, kLabel, 7, 71, 100, 8, 0},
    {WC_COMBOBOX, "", IDC_UNITS, kList, 110, 69, 100, 80, 0},
    {WC_STATIC, "Масштаб:", kNoId, kLabel, 7, 93, 100, 8, 0},
    {WC_COMBOBOX, "", IDC_SCALE, kList, 110, 91, 100, 100, 0},
};

// The slider is vertical, with the lighter end at the top and the darker end at the bottom. It
// spans 18 to 104, so the lower label at 106 clears it.
const AFX_DLGITEM kColors[] = {
    {WC_STATIC, "Светлее", kNoId, kLabel, 100, 7, 50, 8, 0},
    {"msctls_trackbar32", "", IDC_COLOR_RANGE, WS_VISIBLE | WS_TABSTOP | TBS_VERT | TBS_BOTH | TBS_NOTICKS, 113, 18,
     24, 86, 0},
    {WC_STATIC, "Темнее", kNoId, kLabel, 100, 106, 50, 8, 0},
};

// The face lists are sorted by the control, so an entry's index need not match the order in which
// it was added. Ids here repeat those of other dialogs, for example 1002 for both the base size
// and the library path; they need to be unique only within one dialog.
const AFX_DLGITEM kIndex[] = {
    {WC_STATIC, "Обычный текст:", kNoId, kLabel, 7, 9, 90, 8, 0},
    {WC_COMBOBOX, "", IDC_FONT0, kList | CBS_SORT, 100, 7, 143, 120, 0},
    {WC_STATIC, "Греческие символы:", kNoId, kLabel, 7, 27, 90, 8, 0},
    {WC_COMBOBOX, "", IDC_FONT1, kList | CBS_SORT, 100, 25, 143, 120, 0},
    {WC_STATIC, "Специальные символы:", kNoId, kLabel, 7, 45, 90, 8, 0},
    {WC_COMBOBOX, "", IDC_FONT2, kList | CBS_SORT, 100, 43, 143, 120, 0},
    {WC_STATIC, "Базовый размер, пт", kNoId, kLabel, 7, 67, 90, 8, 0},
    {WC_EDIT, "", IDC_BASE_SIZE, kEdit, 100, 65, 40, 14, 0},
    {WC_STATIC, "Изменение размера при переходе на другой уровень, %", kNoId, kLabel, 7, 87, 180, 16, 0},
    {WC_EDIT, "", IDC_CHILD_SCALE, kEdit, 196, 87, 40, 14, 0},
};

// Group boxes are of the button class and only draw a frame. The first spans 7 to 57 vertically
// and holds edit fields ending at 34 and 51; the second starts at 62.
const AFX_DLGITEM kFrame[] = {
    {WC_BUTTON, "Верхний левый угол листа:", kNoId, kGroup, 7, 7, 130, 50, 0},
    {WC_STATIC, "Широта", kNoId, kLabel, 14, 22, 50, 8, 0},
    {WC_EDIT, "", IDC_LATITUDE, kEdit, 70, 20, 60, 14, 0},
    {WC_STATIC, "Долгота", kNoId, kLabel, 14, 39, 50, 8, 0},
    {WC_EDIT, "", IDC_LONGITUDE, kEdit, 70, 37, 60, 14, 0},
    {WC_BUTTON, "Размеры листа:", kNoId, kGroup, 7, 62, 130, 50, 0},
    {WC_STATIC, "По широте", kNoId, kLabel, 14, 77, 50, 8, 0},
    {WC_EDIT, "", IDC_SIZE_LATITUDE, kEdit, 70, 75, 60, 14, 0},
    {WC_STATIC, "По долготе", kNoId, kLabel, 14, 94, 50, 8, 0},
    {WC_EDIT, "", IDC_SIZE_LONGITUDE, kEdit, 70, 92, 60, 14, 0},
    {WC_BUTTON, "OK", IDOK, kButton | BS_DEFPUSHBUTTON, 145, 7, 50, 14, 0},
    {WC_BUTTON, "Отмена", IDCANCEL, kButton, 145, 24, 50, 14, 0},
};

// Each table name row is indented to 19 under its check box at 7, showing which flag it belongs
// to. The buttons end at 215 + 50 = 265, leaving a margin of 7 in the width of 272.
const AFX_DLGITEM kLayer[] = {
    {WC_STATIC, "Поле связи с легендой:", kNoId, kLabel, 7, 9, 100, 8, 0},
    {WC_EDIT, "", IDC_LAYER_LEGEND_FIELD, kEdit, 110, 7, 70, 14, 0},
    {WC_STATIC, "Поле связи с ЭБ:", kNoId, kLabel, 7, 27, 100, 8, 0},
    {WC_EDIT, "", IDC_LAYER_SYMBOL_FIELD, kEdit, 110, 25, 70, 14, 0},
    {WC_BUTTON, "Пересчитывать угол поворота по полю Azimut", IDC_ROTATE, kCheck, 7, 45, 200, 10, 0},
    {WC_BUTTON, "Использовать таблицу составных месторождений", IDC_COMPOSITE, kCheck, 7, 61, 200, 10, 0},
    {WC_STATIC, "Имя таблицы:", kNoId, kLabel, 19, 77, 60, 8, 0},
    {WC_EDIT, "", IDC_COMPOSITE_TABLE, kEdit, 80, 75, 127, 14, 0},
    {WC_BUTTON, "Использовать таблицу комплексных месторождений", IDC_COMPLEX, kCheck, 7, 95, 200, 10, 0},
    {WC_STATIC, "Имя таблицы:", kNoId, kLabel, 19, 111, 60, 8, 0},
    {WC_EDIT, "", IDC_COMPLEX_TABLE, kEdit, 80, 109, 127, 14, 0},
    {WC_BUTTON, "OK", IDOK, kButton | BS_DEFPUSHBUTTON, 215, 7, 50, 14, 0},
    {WC_BUTTON, "Отмена", IDCANCEL, kButton, 215, 24, 50, 14, 0},
};

// N is deduced from the array, so the item count follows when a control is added or removed. The
// template keeps a pointer to the items, so they must outlive it; the arrays passed here are
// static.
template <size_t N>
AFX_DLGTEMPLATE Dialog(UINT nID, LPCSTR caption, DWORD style, short cx, short cy, const AFX_DLGITEM (&items)[N])
{
    return AFX_DLGTEMPLATE{nID, caption, style, 0, 0, cx, cy, "MS Sans Serif", 8, items, int(N), 0};
}

// The three pages share one size, 250 by 122, so that they fit the same sheet; a control added to
// a page has to stay within it.
const AFX_DLGTEMPLATE kTemplates[] = {
    Dialog(IDD_PROPPAGE_GENERAL, "Общие ", kPage, 250, 122, kGeneral),
    Dialog(IDD_PROPPAGE_COLORS, "Цветовой диапазон", kPage, 250, 122, kColors),
    Dialog(IDD_PROPPAGE_INDEX, "Индексы", kPage, 250, 122, kIndex),
    Dialog(IDD_FRAME_PROPERTIES, "Параметры рамки", kModal, 202, 119, kFrame),
    Dialog(IDD_LAYER_PROPERTIES, "Параметры слоя", kModal, 272, 130, kLayer),
};

} // namespace

void AddModuleResources(CResourceModule& module)
{
    module.AddStrings(kStrings);
    for (const AFX_DLGTEMPLATE& dialog : kTemplates)
        module.AddDialog(dialog);
    // The module keeps the record's address: it lives as long as the process.
    static const AFX_BINARY_RES splash{AFX_RES_BITMAP, IDB_SPLASH, SplashBitmapBytes().data(),
                                       SplashBitmapBytes().size()};
    // The bitmap's bytes live in a static vector, so the pointer and size taken from it remain
    // valid.
    module.AddBinary(splash);
}

} // namespace nomra32av
