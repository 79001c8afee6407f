// CGisutilApp: the plug-in's application object, constructed without a name in
// the plug-in's own module state so it never takes the host program's place.
#pragma once

#include "ui/WinApp.h"

class CGisutilApp : public CWinApp {
public:
    CGisutilApp();
};

// The plug-in's module state (its application object and resources).
AFX_MODULE_STATE* GisutilModuleState();
