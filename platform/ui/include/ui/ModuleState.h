// Module state: which application object and which resource set the code now
// running belongs to. The program has one (AfxGetAppModuleState); a plug-in that
// carries its own application object and resources makes another and switches to
// it at every entry point with AFX_MANAGE_STATE.
//
// Resource lookup (AfxFindResourceHandle) asks, in order: the current module
// state's resource handle, the modules chained into that state (CDynLinkLibrary),
// and last the framework's own strings.
#pragma once

#include <vector>

#include "framework/CString.h"
#include "ui/ResourceModule.h"

class CWinApp;

class AFX_MODULE_STATE {
public:
    // A plug-in's state (bDLL) never ends the process's message loop.
    explicit AFX_MODULE_STATE(LPCSTR lpszModuleName, HINSTANCE hResource = nullptr, BOOL bDLL = TRUE);
    AFX_MODULE_STATE(const AFX_MODULE_STATE&) = delete;
    AFX_MODULE_STATE& operator=(const AFX_MODULE_STATE&) = delete;

    CString m_strModuleName;              // the module's name; the default application name
    CWinApp* m_pCurrentWinApp = nullptr;  // the application object of this module
    HINSTANCE m_hCurrentInstanceHandle = nullptr;
    HINSTANCE m_hCurrentResourceHandle = nullptr;
    BOOL m_bDLL;
    std::vector<HINSTANCE> m_libraries;   // chained resource modules, in the order added
};

// The program's module state (created on first use, named after the executable).
AFX_MODULE_STATE* AfxGetAppModuleState();
// The module state of the code now running on this thread.
AFX_MODULE_STATE* AfxGetModuleState();

// Switches the thread's module state for a scope.
class AFX_MAINTAIN_STATE {
public:
    explicit AFX_MAINTAIN_STATE(AFX_MODULE_STATE* pNewState);
    ~AFX_MAINTAIN_STATE();
    AFX_MAINTAIN_STATE(const AFX_MAINTAIN_STATE&) = delete;
    AFX_MAINTAIN_STATE& operator=(const AFX_MAINTAIN_STATE&) = delete;

private:
    AFX_MODULE_STATE* m_pPrevState;
};

#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE _afxManageState(p)

HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hResource);
HINSTANCE AfxGetInstanceHandle();
// The module that holds the resource, searched as described above; NULL if none does.
HINSTANCE AfxFindResourceHandle(AFX_RESOURCE_KIND nKind, UINT nID);

// Extension modules: a deliverable whose classes and resources join the module
// state of whoever loads it.
struct AFX_EXTENSION_MODULE {
    BOOL bInitialized = FALSE;
    HINSTANCE hModule = nullptr;
    HINSTANCE hResource = nullptr;
};
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HINSTANCE hModule);
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);
