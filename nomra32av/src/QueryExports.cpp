// Catalog and database exports: the maps and themes of the map set catalog
// (named by "CatalogName") and the crop and attribute queries on the library's
// companion database.

#include <memory>

#include "CompanionDatabase.h"
#include "ExportSupport.h"
#include "MapSet.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "nomralib32/library/Nomra32Library.h"

using nomra32av::App;
using nomra32av::HeapCopy;

namespace {

const char kCatalogName[] = "CatalogName";
const char kDefaultCatalog[] = "Структура комплекта";

// The map set catalog read from the open library, NULL when there is none.
Nomra::CCtlgTree* LoadMapSet()
{
    nomra32av::CScriptLibrary& library = App()->Library();
    if (!library.IsOpen() || !library.GetLibrary())
        return nullptr;
    const CString name = App()->GetProfileString(nomra32av::kSettingsSection, kCatalogName, kDefaultCatalog);
    // Only a catalog of the library: another stream of the file is no catalog.
    if (name.IsEmpty() || !library.GetLibrary()->GetCatalogNames().Find(name))
        return nullptr;
    try {
        return library.GetLibrary()->GetCtlgTree(name);
    } catch (CException* e) {
        e->Delete();
        return nullptr;
    }
}

// The name of the item, a heap copy; NULL for no item.
char* NameOf(const Nomra::CCtlgItem* item)
{
    return item ? HeapCopy(item->m_strName) : nullptr;
}

// The answer of a database query as a heap copy, NULL without one.
char* Answer(nomra32av::QueryResult (*query)(const CString&, int), int code)
{
    Nomra::CNomra32Library* library = App()->Library().GetLibrary();
    if (!library)
        return nullptr;
    const nomra32av::QueryResult result =
        query(nomra32av::CompanionDatabasePath(library->GetPathLibrary()), code);
    return result.found && !result.text.IsEmpty() ? HeapCopy(result.text) : nullptr;
}

} // namespace

short ogdGetMapCount(void)
{
    OGD_MODULE_ENTRY();
    std::unique_ptr<Nomra::CCtlgTree> tree(LoadMapSet());
    return tree ? short(nomra32av::MapCount(*tree)) : 0;
}

char* ogdGetMapName(short map)
{
    OGD_MODULE_ENTRY();
    App()->SetMapTree(LoadMapSet());
    const Nomra::CCtlgTree* tree = App()->GetMapTree();
    return tree ? NameOf(nomra32av::FindMap(*tree, map)) : nullptr;
}

short ogdGetThemeCount(short map)
{
    OGD_MODULE_ENTRY();
    const Nomra::CCtlgTree* tree = App()->GetMapTree();
    return tree ? short(nomra32av::ThemeCount(*tree, map)) : 0;
}

char* ogdGetThemeName(short map, short theme)
{
    OGD_MODULE_ENTRY();
    const Nomra::CCtlgTree* tree = App()->GetMapTree();
    const int index = tree ? nomra32av::FindTheme(*tree, map, theme) : -1;
    return index >= 0 ? NameOf((*tree)[index]) : nullptr;
}

char* ogdGetThemeManFields(short map, short theme)
{
    OGD_MODULE_ENTRY();
    const Nomra::CCtlgTree* tree = App()->GetMapTree();
    const int index = tree ? nomra32av::FindTheme(*tree, map, theme) : -1;
    return HeapCopy(index >= 0 ? nomra32av::ThemeFieldList(*tree, index).GetString() : "");
}

int ogdGetMapDescription(void)
{
    return 0;
}

char* ogdGetCropSymbols(int code)
{
    OGD_MODULE_ENTRY();
    return Answer(&nomra32av::CropSymbols, code);
}

char* ogdGetAttributes(int code)
{
    OGD_MODULE_ENTRY();
    return Answer(&nomra32av::SymbolAttributes, code);
}
