/*
 * Tracks which module's resources and instance handle are in force. Each thread may have its own
 * current state, set for a scope by AFX_MAINTAIN_STATE; otherwise the one application state is
 * used. The resource functions all start from that current state, so the same id can resolve
 * differently inside a library's scope.
 */
#include "ui/ModuleState.h"

#include <unistd.h>

#include <algorithm>

#include "framework/Codepage.h"

namespace {

CString ExecutableName()
{
    char buf[4096];
    // readlink adds no terminator, so the string is built from the returned length. On failure the
    // name falls back to "app".
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0)
        return CString("app");
    std::string path(buf, size_t(n));
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return CString(cp1251::FromUtf8(name));
}

thread_local AFX_MODULE_STATE* t_pCurrentState = nullptr;

} // namespace

AFX_MODULE_STATE::AFX_MODULE_STATE(LPCSTR lpszModuleName, HINSTANCE hResource, BOOL bDLL)
    : m_strModuleName(lpszModuleName), m_hCurrentInstanceHandle(hResource), m_hCurrentResourceHandle(hResource),
      m_bDLL(bDLL)
{
}

AFX_MODULE_STATE* AfxGetAppModuleState()
{
    static AFX_MODULE_STATE state(ExecutableName(), nullptr, FALSE);
    return &state;
}

AFX_MODULE_STATE* AfxGetModuleState()
{
    return t_pCurrentState ? t_pCurrentState : AfxGetAppModuleState();
}

// Scopes may nest: each one remembers the state it replaced, so they must end in reverse order and
// on the thread that opened them.
AFX_MAINTAIN_STATE::AFX_MAINTAIN_STATE(AFX_MODULE_STATE* pNewState) : m_pPrevState(t_pCurrentState)
{
    t_pCurrentState = pNewState;
}

AFX_MAINTAIN_STATE::~AFX_MAINTAIN_STATE()
{
    t_pCurrentState = m_pPrevState;
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetModuleState()->m_hCurrentResourceHandle;
}

void AfxSetResourceHandle(HINSTANCE hResource)
{
    AFX_MODULE_STATE* state = AfxGetModuleState();
    state->m_hCurrentResourceHandle = hResource;
    // The first resource handle also becomes the instance handle if none is set; later calls leave
    // the instance handle alone.
    if (!state->m_hCurrentInstanceHandle)
        state->m_hCurrentInstanceHandle = hResource;
}

HINSTANCE AfxGetInstanceHandle()
{
    return AfxGetModuleState()->m_hCurrentInstanceHandle;
}

// Searches the current resource module, then the libraries in list order, then the framework. The
// first hit wins, so an application string replaces the framework's text with the same id. Null
// means that none of them has the resource.
HINSTANCE AfxFindResourceHandle(AFX_RESOURCE_KIND nKind, UINT nID)
{
    AFX_MODULE_STATE* state = AfxGetModuleState();
    if (state->m_hCurrentResourceHandle && state->m_hCurrentResourceHandle->Has(nKind, nID))
        return state->m_hCurrentResourceHandle;
    for (HINSTANCE h : state->m_libraries)
        if (h && h->Has(nKind, nID))
            return h;
    CResourceModule* framework = CResourceModule::Framework();
    return framework->Has(nKind, nID) ? framework : nullptr;
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HINSTANCE hModule)
{
    if (!hModule)
        return FALSE;
    state.hModule = hModule;
    state.hResource = hModule;
    state.bInitialized = TRUE;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL)
{
    state.bInitialized = FALSE;
}
