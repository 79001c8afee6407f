// Resource ids of the nomra32av module and its resource set.
#pragma once

#include "ui/ResourceModule.h"

#define IDS_OPEN_LIBRARY_FIRST 1

namespace nomra32av {

// Adds the module's tables to its resource set.
void AddModuleResources(CResourceModule& module);

} // namespace nomra32av
