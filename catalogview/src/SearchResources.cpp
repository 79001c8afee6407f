/*
 * Describes the catalog search dialog as constant data and hands it to the module's resources. The
 * item array supplies the controls, the template wraps it with size, font and styles, and
 * AddSearchResources registers the result. The progress bar is the one item without WS_VISIBLE, so
 * it starts hidden.
 */
#include "SearchResources.h"

#include <iterator>

#include "catalogview/resource.h"
#include "uictl/Controls.h"
#include "uictl/Dialog.h"
#include "uictl/ListCtrl.h"
#include "ui/ResourceModule.h"
#include "ui/ResourceTables.h"

namespace {

#ifndef WS_EX_CONTEXTHELP
// Defined here only when the headers lack it; in Win32 this extended style puts the question mark
// button in the caption.
#define WS_EX_CONTEXTHELP 0x00000400L
#endif

const DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
const DWORD kButton = WS_VISIBLE | WS_TABSTOP;

// 291 x 181 dialog units: the pattern and options at the top, the buttons on
// the right, the hits below, the status and the progress bar at the bottom.
const AFX_DLGITEM kSearchItems[] = {
    {WC_STATIC, "Образец:", 0xFFFF, WS_VISIBLE, 7, 9, 36, 8, 0},
    {WC_COMBOBOX, "", IDC_SEARCH_PATTERN, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 45, 7,
     150, 100, 0},
    {WC_BUTTON, "С учетом регистра", IDC_SEARCH_MATCHCASE, kCheck, 7, 26, 188, 10, 0},
    {WC_BUTTON, "Искать в комментариях", IDC_SEARCH_INCOMMENTS, kCheck, 7, 39, 188, 10, 0},
    {WC_BUTTON, "Искать в описании условного знака", IDC_SEARCH_NOMRALIB, kCheck, 7, 52, 188, 10, 0},
    {WC_BUTTON, "Поиск", IDC_SEARCH_BUTTON, kButton | BS_DEFPUSHBUTTON, 201, 7, 83, 14, 0},
    {WC_BUTTON, "Поиск в результатах", IDC_SEARCH_INRESULTS, kButton, 201, 24, 83, 14, 0},
    {WC_BUTTON, "Отмена", IDCANCEL, kButton, 201, 41, 83, 14, 0},
    {WC_LISTVIEW, "", IDC_SEARCH_RESULTLIST,
     WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 7, 67, 277, 88, 0},
    {WC_STATIC, "", IDC_SEARCH_STATUS, WS_VISIBLE, 7, 162, 150, 10, 0},
    {"msctls_progress32", "", IDC_SEARCH_PROGRESS, WS_BORDER, 160, 161, 124, 10, 0},
};

// The right column ends at 201 + 83 = 284, which leaves a margin of 7 in the width of 291.
// std::size keeps the item count in step with the array.
const AFX_DLGTEMPLATE kSearchDialog = {
    IDD_CTLGSEARCH, "Поиск", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME | DS_CENTER, 0, 0, 291, 181,
    "MS Sans Serif", 8, kSearchItems, int(std::size(kSearchItems)), WS_EX_CONTEXTHELP};

} // namespace

void AddSearchResources(CResourceModule& resources)
{
    resources.AddDialog(kSearchDialog);
}
