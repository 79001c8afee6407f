#include "Resources.h"

#include "ui/ResourceTables.h"

namespace nomra32av {

namespace {

const AFX_STRING_ENTRY kStrings[] = {
    {IDS_OPEN_LIBRARY_FIRST, "Для выполнения операции необходимо открыть библиотеку."},
};

} // namespace

void AddModuleResources(CResourceModule& module)
{
    module.AddStrings(kStrings);
}

} // namespace nomra32av
