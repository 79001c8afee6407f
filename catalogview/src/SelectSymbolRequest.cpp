/*
 * Turns a symbol code into a short text command and executes it through aveExecute.
 */
#include "SelectSymbolRequest.h"

#include <cstdio>

#include "catalogview/AveDde.h"

namespace CatalogView {

void RequestSelectSymbol(UINT code)
{
    char item[256];
    std::snprintf(item, sizeof item, "NOMRALIB:%d", int(code));
    aveExecute(item);
}

}  // namespace CatalogView
