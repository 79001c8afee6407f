// The module's one conversation with the GIS host ("ArcMap", topic "System"),
// for a host that loads the catalog browser: it calls aveInitialize before
// and aveEnd after. The functions keep C++ linkage, so they are exported
// under names that carry their argument and result types.
#pragma once

#include "catalogview/CatalogviewExport.h"

// Opens the conversation (ending one opened before); a failure leaves it closed.
CATALOGVIEW_API void aveInitialize();
// Requests the item as text and returns the module's 256-byte answer buffer:
// the answer's first 255 bytes and a NUL, or what it held before when the
// request fails (no conversation, no server, no answer within 10 s).
CATALOGVIEW_API char* aveExecute(const char* item);
// Closes the conversation; later requests send nothing.
CATALOGVIEW_API void aveEnd();
