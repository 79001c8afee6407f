// The one symbol library that scripts work with: the library object, the
// cached symbol (one entry) and the handles of its layers.
#pragma once

#include <cstdint>
#include <memory>

#include "LayerHandles.h"

namespace Nomra {
class CNomra32Library;
class CSymbolInfo;
class CLineSymbol;
}

namespace nomra32av {

class CExtensionLog;

class CScriptLibrary {
public:
    CScriptLibrary();
    ~CScriptLibrary();
    CScriptLibrary(const CScriptLibrary&) = delete;
    CScriptLibrary& operator=(const CScriptLibrary&) = delete;

    // 0 when opened or already open, -1 when the file cannot be opened; logs each step.
    // The library object stays after a failed open until the next open or Close.
    int Open(const char* path, CExtensionLog& log);
    // Closes and frees the library; the cache and every handle are forgotten.
    void Close();
    bool IsOpen() const { return m_bOpen; }
    // The library object: the open library, or the one of an open that failed
    // (its path is the path given); NULL before the first open and after Close.
    Nomra::CNomra32Library* GetLibrary() const { return m_library.get(); }

    // Brings the symbol into the cache. Without an open library the user is
    // told to open one. A code the library does not hold fails and leaves the
    // current handles valid.
    bool LoadSymbol(int32_t code);
    Nomra::CSymbolInfo* GetCachedSymbol() const { return m_pCached; }

    CLayerHandles& Handles() { return m_handles; }

    // Shifts the start delays of a line chain so that none is negative. The
    // change stays in the loaded layers until the library closes.
    static void NormaliseStartDelays(Nomra::CLineSymbol* first);

private:
    std::unique_ptr<Nomra::CNomra32Library> m_library;
    bool m_bOpen = false;
    int32_t m_nCachedCode = 0;
    bool m_bCodeCached = false;
    Nomra::CSymbolInfo* m_pCached = nullptr;
    CLayerHandles m_handles;
};

} // namespace nomra32av
