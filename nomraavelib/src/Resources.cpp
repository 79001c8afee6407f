/*
 * Describes the plug-in's resources in constant tables and registers them, together with images
 * and search resources built elsewhere, in the module's CResourceModule. The tables and
 * descriptors have static storage, so they outlive the registering call.
 */
#include "Resources.h"

#include <iterator>
#include <vector>

#include "ItemKindImages.h"
#include "SearchResources.h"
#include "ToolBarBitmap.h"
#include "TreeIcons.h"
#include "catalogview/resource.h"
#include "ui/ResourceModule.h"
#include "ui/ResourceTables.h"

namespace nomraavelib {

namespace {

// The fields follow the order of an MFC document template string and are separated by newlines, so
// none may be dropped or moved.
const AFX_STRING_ENTRY kStrings[] = {
    {kDocResourceId,
     "\nNomralib\nNomralib\nNomralib Files (*.nomra)\n.nomra\nNomralib.Document\nNomralib Document\n"},
};

const AFX_MENU_ITEM kMenuItems[] = {
    {MF_STRING, kExitCommand, "&Выход"},
};
const AFX_MENU_RES kMenu = {kDocResourceId, kMenuItems, int(std::size(kMenuItems))};

// Collapse, level up, search: the first three images of the catalog strip.
const UINT kToolBarButtons[] = {ID_COLLAPSE, ID_CTLGUPLEVEL, ID_CTLGSEARCH};
// The final id names the bitmap that AddModuleResources registers under the same number.
const AFX_TOOLBAR_RES kToolBar = {kToolBarId, 16, 15, kToolBarButtons, int(std::size(kToolBarButtons)), kToolBarId};

// The symbol list's cursor over a picture; shown as the nearest stock shape.
const BYTE kSymbolCursor[] = {0};

} // namespace

void AddModuleResources(CResourceModule& resources)
{
    // The static reference keeps the bytes alive even if the call returns a temporary, so the
    // pointer in bitmap stays valid.
    static const std::vector<BYTE>& bytes = CatalogToolBarBitmap();
    static const AFX_BINARY_RES bitmap{AFX_RES_BITMAP, kToolBarId, bytes.data(), bytes.size()};
    static const AFX_BINARY_RES cursor{AFX_RES_CURSOR, IDC_SYMBOL_CURSOR, kSymbolCursor, sizeof kSymbolCursor};
    resources.AddStrings(kStrings).AddMenu(kMenu).AddToolBar(kToolBar).AddBinary(bitmap);
    resources.AddBinary(CatalogView::ItemKindResource()).AddBinary(CatalogView::TreeIconResource()).AddBinary(cursor);
    AddSearchResources(resources);
}

} // namespace nomraavelib
