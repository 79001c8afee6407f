// The request that hands the code of the chosen catalog item to the GIS host.
#pragma once

#include "framework/Types.h"

namespace CatalogView {

// Sends "NOMRALIB:<code>" on the module's conversation; the answer is not used.
void RequestSelectSymbol(UINT code);

}  // namespace CatalogView
