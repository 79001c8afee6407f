// CLibraryState: one open library shared by the library object and every
// wrapper made from it. Wrappers hold the state, never the model alone, so
// that a call on a wrapper after Close (or after the library object is gone)
// is refused with E_LIBRARYCLOSED instead of reaching freed model objects.
#pragma once

#include <memory>

#include "com/HResult.h"

namespace Nomra {
class CNomra32Library;
}

// "Object is not connected to server": the library this wrapper came from
// was closed.
constexpr HRESULT E_LIBRARYCLOSED = HRESULT(0x800401FDu);

class CLibraryState {
public:
    explicit CLibraryState(std::unique_ptr<Nomra::CNomra32Library> library);
    ~CLibraryState();
    CLibraryState(const CLibraryState&) = delete;
    CLibraryState& operator=(const CLibraryState&) = delete;

    bool IsOpen() const { return m_bOpen; }
    // The open library; throws _com_error(E_LIBRARYCLOSED) once closed.
    Nomra::CNomra32Library& Library() const;
    // Closes the model and frees its objects; later calls through any
    // wrapper of this state are refused.
    void Close();

private:
    std::unique_ptr<Nomra::CNomra32Library> m_pLibrary;
    bool m_bOpen = true;
};

using LibraryStatePtr = std::shared_ptr<CLibraryState>;

// A model object of an open library, reached only while the library is open.
template <class M> class CBoundPtr {
public:
    CBoundPtr(LibraryStatePtr state, M* object) : m_state(std::move(state)), m_p(object) {}
    M* Get() const
    {
        m_state->Library(); // refuses a closed library
        return m_p;
    }
    M* operator->() const { return Get(); }
    const LibraryStatePtr& State() const { return m_state; }

private:
    LibraryStatePtr m_state;
    M* m_p;
};
