#include "GisutilApp.h"

AFX_MODULE_STATE* GisutilModuleState()
{
    static AFX_MODULE_STATE state("gisutil");
    return &state;
}

CGisutilApp::CGisutilApp() : CWinApp(nullptr, GisutilModuleState()) {}

namespace {
// The one application object, made when the host loads the plug-in.
CGisutilApp theApp;
} // namespace
