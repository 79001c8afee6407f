/*
 * Holds the symbol properties dialog as constant data and registers it with the module's
 * resources. The item array places the tree on the left, a frame for the grids beside it and the
 * buttons below a rule. The template ties these to the dialog's ID, size and font.
 */
#include "SymbolPropertiesResources.h"

#include <iterator>

#include "catalogview/resource.h"
#include "uictl/Controls.h"
#include "uictl/Dialog.h"
#include "ui/ResourceModule.h"
#include "ui/ResourceTables.h"
#include "uictl/TreeCtrl.h"

namespace {

const AFX_DLGITEM kItems[] = {
    {WC_TREEVIEW, "", IDC_STRUCTURE_TREE,
     WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_NOSCROLL, 7, 7, 116, 176, 0},
    // Hidden: the grids take its place.
    {WC_STATIC, "", IDC_GRID_PLACEHOLDER, SS_BLACKFRAME, 127, 7, 169, 176, 0},
    {WC_STATIC, "", 0xFFFF, WS_VISIBLE | SS_ETCHEDHORZ, 127, 186, 234, 1, 0},
    {WC_BUTTON, "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 258, 192, 50, 16, 0},
    {WC_BUTTON, "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 311, 192, 50, 16, 0},
};

// The rule and the Cancel button both end at 361 (127 + 234 and 311 + 50), 7 units inside the
// width of 368.
const AFX_DLGTEMPLATE kDialog = {IDD_SYMBOL_PROPERTIES,
                                 "Описание условного знака",
                                 DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                 0,
                                 0,
                                 368,
                                 215,
                                 "MS Sans Serif",
                                 8,
                                 kItems,
                                 int(std::size(kItems)),
                                 0};

} // namespace

void AddSymbolPropertiesResources(CResourceModule& resources)
{
    resources.AddDialog(kDialog);
}
