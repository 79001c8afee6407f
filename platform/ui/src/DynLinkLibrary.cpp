/*
 * Lists a module's resource handle in the module state current at construction and takes it off
 * that same state on destruction; a null handle is not listed.
 */
#include "ui/DynLinkLibrary.h"

#include <algorithm>

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state) : CDynLinkLibrary(state.hResource)
{
}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE hModule)
    : m_hModule(hModule), m_hResource(hModule), m_pModuleState(AfxGetModuleState())
{
    if (m_hResource)
        m_pModuleState->m_libraries.push_back(m_hResource);
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    auto& list = m_pModuleState->m_libraries;
    auto it = std::find(list.begin(), list.end(), m_hResource);
    if (it != list.end())
        list.erase(it);
}
