/*
 * Holds the catalog browser's dialog layouts as constant tables and hands them to the resource
 * module in one call. Control arrays describe the new-catalog dialog and the report settings
 * pages; kTemplates joins them to their captions, sizes and fonts, and AddDialogResources walks
 * that table after adding the strings. Positions and sizes are in dialog units, so they scale with
 * the dialog's font.
 */
#include "DialogResources.h"

#include <iterator>

#include "catalogview/resource.h"
#include "uictl/Controls.h"
#include "ui/ResourceModule.h"
#include "ui/ResourceTables.h"

namespace {

const DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
const DWORD kLabel = WS_VISIBLE;
const DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// UDS_SETBUDDYINT is not among the styles, so the arrows do not write a number into the edit by
// themselves.
const DWORD kUpDown = WS_VISIBLE | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS;
const DWORD kList = WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST;
const DWORD kPage = WS_CHILD | WS_CAPTION;

const AFX_STRING_ENTRY kStrings[] = {
    {IDS_RPT_CAPTION, "Параметры печати"},
};

const AFX_DLGITEM kGeneral[] = {
    {WC_BUTTON, "Печать условных знаков", IDC_RPT_SYMBOLBOXES, kCheck, 12, 12, 190, 10, 0},
    {WC_BUTTON, "Печать комментариев к УЗ", IDC_RPT_FULLDESCRIPTION, kCheck, 12, 28, 190, 10, 0},
    {WC_BUTTON, "Выделение уровнем", IDC_RPT_LEVELINDENT, kCheck, 12, 44, 190, 10, 0},
    {WC_BUTTON, "Печать все идентификаторов", IDC_RPT_ALLIDS, kCheck, 12, 60, 190, 10, 0},
    {WC_BUTTON, "Разворачивать ссылки", IDC_RPT_FOLLOWLINKS, kCheck, 12, 76, 190, 10, 0},
    {WC_BUTTON, "Печать атрибутики", IDC_RPT_ATTR, kCheck, 12, 92, 190, 10, 0},
};

// Each up-down control follows its edit, which it takes as buddy.
const AFX_DLGITEM kMargins[] = {
    {WC_STATIC, "Верхнее:", 0xFFFF, kLabel, 12, 14, 50, 8, 0},
    {WC_EDIT, "", IDC_RPT_TOP, kEdit, 66, 12, 50, 14, 0},
    {UPDOWN_CLASS, "", IDC_RPT_SPIN_TOP, kUpDown, 116, 12, 11, 14, 0},
    {WC_STATIC, "Нижнее:", 0xFFFF, kLabel, 12, 34, 50, 8, 0},
    {WC_EDIT, "", IDC_RPT_BOTTOM, kEdit, 66, 32, 50, 14, 0},
    {UPDOWN_CLASS, "", IDC_RPT_SPIN_BOTTOM, kUpDown, 116, 32, 11, 14, 0},
    {WC_STATIC, "Левое:", 0xFFFF, kLabel, 12, 54, 50, 8, 0},
    {WC_EDIT, "", IDC_RPT_LEFT, kEdit, 66, 52, 50, 14, 0},
    {UPDOWN_CLASS, "", IDC_RPT_SPIN_LEFT, kUpDown, 116, 52, 11, 14, 0},
    {WC_STATIC, "Правое:", 0xFFFF, kLabel, 12, 74, 50, 8, 0},
    {WC_EDIT, "", IDC_RPT_RIGHT, kEdit, 66, 72, 50, 14, 0},
    {UPDOWN_CLASS, "", IDC_RPT_SPIN_RIGHT, kUpDown, 116, 72, 11, 14, 0},
};

// The height of 60 given to a combo box includes its dropped list. That is why the box at y 52 may
// reach past the next one at y 72: closed, it takes a single line.
const AFX_DLGITEM kPageNumbers[] = {
    {WC_BUTTON, "Нумерация страниц", IDC_RPT_PAGENUMBERS, kCheck, 12, 12, 150, 10, 0},
    {WC_STATIC, "Начать нумерацию с:", 0xFFFF, kLabel, 12, 32, 90, 8, 0},
    {WC_EDIT, "", IDC_RPT_FIRSTPAGE, kEdit, 110, 30, 40, 14, 0},
    {WC_STATIC, "Положение:", 0xFFFF, kLabel, 12, 54, 90, 8, 0},
    {WC_COMBOBOX, "", IDC_RPT_VPOS, kList, 110, 52, 90, 60, 0},
    {WC_STATIC, "Выравнивание:", 0xFFFF, kLabel, 12, 74, 90, 8, 0},
    {WC_COMBOBOX, "", IDC_RPT_HPOS, kList, 110, 72, 90, 60, 0},
};

// ES_NUMBER keeps letters from being typed into the two page bounds; an edit can still be left
// empty.
const AFX_DLGITEM kPages[] = {
    {WC_BUTTON, "Все страницы", IDC_RPT_ALLPAGES, kCheck, 12, 12, 150, 10, 0},
    {WC_BUTTON, "Страницы", 0xFFFF, WS_VISIBLE | BS_GROUPBOX, 12, 30, 190, 36, 0},
    {WC_STATIC, "с", 0xFFFF, kLabel, 22, 46, 10, 8, 0},
    {WC_EDIT, "", IDC_RPT_FROMPAGE, kEdit | ES_NUMBER, 36, 44, 50, 14, 0},
    {WC_STATIC, "по", 0xFFFF, kLabel, 96, 46, 14, 8, 0},
    {WC_EDIT, "", IDC_RPT_TOPAGE, kEdit | ES_NUMBER, 114, 44, 50, 14, 0},
};

// N is deduced from the array, so the item count in the template cannot drift from the table. A
// plain pointer does not compile here.
template <size_t N>
AFX_DLGTEMPLATE Page(UINT nID, LPCSTR caption, const AFX_DLGITEM (&items)[N])
{
    return AFX_DLGTEMPLATE{nID, caption, kPage, 0, 0, 220, 120, "MS Sans Serif", 8, items, int(N), 0};
}

// The dialog manager sends IDOK for Enter and IDCANCEL for Escape, so the buttons must keep these
// ids.
const AFX_DLGITEM kNewCtlg[] = {
    {WC_EDIT, "", IDC_NEWCTLG_NAME, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 7, 8, 123, 15, 0},
    {WC_BUTTON, "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 7, 29, 50, 14, 0},
    {WC_BUTTON, "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 80, 29, 50, 14, 0},
};

const AFX_DLGTEMPLATE kTemplates[] = {
    {IDD_NEWCTLG, "Новый каталог", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 137, 50, "MS Sans Serif", 8,
     kNewCtlg, int(std::size(kNewCtlg)), 0},
    Page(IDD_RPT_GENERAL, "Общие", kGeneral),
    Page(IDD_RPT_MARGINS, "Поля", kMargins),
    Page(IDD_RPT_PAGENUM, "Номера страниц", kPageNumbers),
    Page(IDD_RPT_PAGES, "Постраничная печать", kPages),
};

} // namespace

void AddDialogResources(CResourceModule& resources)
{
    resources.AddStrings(kStrings);
    // A dialog added to kTemplates is registered by this loop with no further change.
    for (const AFX_DLGTEMPLATE& dialog : kTemplates)
        resources.AddDialog(dialog);
}
