// CDynLinkLibrary: chains an extension module's resources into the current module
// state for as long as the object lives.
#pragma once

#include "ui/ModuleState.h"

class CDynLinkLibrary {
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state);
    explicit CDynLinkLibrary(HINSTANCE hModule);
    ~CDynLinkLibrary();
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

    HINSTANCE m_hModule;
    HINSTANCE m_hResource;

private:
    AFX_MODULE_STATE* m_pModuleState;
};
