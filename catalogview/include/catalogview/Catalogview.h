// The catalog browser's start-up export and the application profile values its
// windows share with the viewer.
#pragma once

#include "catalogview/CatalogviewExport.h"
#include "ui/WinDefs.h"

class CNomraDocTemplate;

// The template of library windows (resource 105, CNomraDoc, CNomraFrame, no view
// class); with bAddToApp the current application owns it.
extern "C" CATALOGVIEW_API CNomraDocTemplate* InitCatalogview(BOOL bAddToApp);

// Profile values of section "" kept in the range drawing can use: symbol scale
// ("Scale", percent, default 100) and magnifier factor ("Magnify", default 280).
// A stored value outside the range comes back as the nearest end of it.
enum : int {
    kMinScalePercent = 10,
    kMaxScalePercent = 1000,
    kMinMagnifyPercent = 10,
    kMaxMagnifyPercent = 2000
};
CATALOGVIEW_API int GetProfileScale();
CATALOGVIEW_API int GetProfileMagnify();
CATALOGVIEW_API int ClampScale(int nPercent);
CATALOGVIEW_API int ClampMagnify(int nPercent);
