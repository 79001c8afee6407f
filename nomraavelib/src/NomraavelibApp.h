// The application object of the nomraavelib plug-in. It has no name of its
// own, so the module's name "nomraavelib" names the profile.
#pragma once

#include "ui/WinApp.h"

namespace nomraavelib {

extern const char kRegistryKey[];

class CnomraavelibApp : public CWinApp {
public:
    explicit CnomraavelibApp(AFX_MODULE_STATE* state) : CWinApp(nullptr, state) {}
    BOOL InitInstance() override;
};

// The module state every export switches to.
AFX_MODULE_STATE* ModuleState();

} // namespace nomraavelib
