/*
 * Keeps the library together with its open flag, so access is refused once it is closed.
 */
#include "LibraryState.h"

#include "com/ComUtil.h"
#include "nomralib32/library/Nomra32Library.h"

CLibraryState::CLibraryState(std::unique_ptr<Nomra::CNomra32Library> library) : m_pLibrary(std::move(library)) {}

// Defined here because unique_ptr needs the complete library type to delete it.
CLibraryState::~CLibraryState() = default;

Nomra::CNomra32Library& CLibraryState::Library() const
{
    if (!m_bOpen)
        throw _com_error(E_LIBRARYCLOSED);
    return *m_pLibrary;
}

void CLibraryState::Close()
{
    if (!m_bOpen)
        return;
    m_bOpen = false;
    m_pLibrary->Close();
}
