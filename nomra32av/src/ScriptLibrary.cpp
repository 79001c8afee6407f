/*
 * Keeps one library open for scripts, together with one cached symbol and the layer handles issued
 * for it. Open must succeed before LoadSymbol can fetch anything; loading another symbol resets
 * the handles, and Close clears all of this state. A separate helper shifts the start delays of a
 * line chain.
 */
#include "ScriptLibrary.h"

#include <algorithm>

#include "ExtensionLog.h"
#include "Resources.h"
#include "framework/Exception.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/library/Nomra32Library.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "ui/MessageBoxSink.h"

namespace nomra32av {

CScriptLibrary::CScriptLibrary() = default;

CScriptLibrary::~CScriptLibrary()
{
    Close();
}

int CScriptLibrary::Open(const char* path, CExtensionLog& log)
{
    log.Write("[ogdOpenLibrary] Opening \"%s\".\n", path ? path : "");
    if (m_bOpen) {
        // The path is not compared: a different file is not opened until Close has been called,
        // yet the result is still 0.
        log.Write("[ogdOpenLibrary] Lib is already open.\n");
        return 0;
    }
    // A library object left from a failed open goes before the new one comes.
    Close();
    auto library = std::make_unique<Nomra::CNomra32Library>();
    int opened = 0;
    try {
        // A null path skips the library call and takes the same failure route as an exception.
        opened = path ? library->Open(path, false) : 0;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    m_library = std::move(library);
    if (opened == 0) {
        log.Write("[ogdOpenLibrary] CNOMRA32Library::Open() failed.\n");
        return -1;
    }
    log.Write("[ogdOpenLibrary] CNOMRA32Library::Open() success.\n");
    m_bOpen = true;
    m_bCodeCached = false;
    m_pCached = nullptr;
    return 0;
}

void CScriptLibrary::Close()
{
    if (m_library) {
        m_library->Close();
        m_library.reset();
    }
    m_bOpen = false;
    m_bCodeCached = false;
    m_pCached = nullptr;
    m_handles.Clear();
}

bool CScriptLibrary::LoadSymbol(int32_t code)
{
    if (!m_bOpen || !m_library) {
        AfxMessageBox(IDS_OPEN_LIBRARY_FIRST, MB_OK);
        return false;
    }
    // A repeated code returns before ResetIssued, so handles already given out for this symbol
    // stay usable.
    if (m_bCodeCached && m_pCached && code == m_nCachedCode)
        return true;
    m_bCodeCached = false;
    m_pCached = m_library->GetSymbol(UINT(code));
    if (!m_pCached)
        return false;
    m_nCachedCode = code;
    m_bCodeCached = true;
    // Reached only once the new symbol is in hand; a failed lookup empties the cache but does not
    // touch the handles.
    m_handles.ResetIssued();
    return true;
}

void CScriptLibrary::NormaliseStartDelays(Nomra::CLineSymbol* first)
{
    // Starting at 0 means that only negative delays cause a shift; a chain of 2 and 5 is left
    // alone.
    short lowest = 0;
    for (Nomra::CNomra32Object* o = first; o; o = o->GetNextLayer())
        if (auto* line = dynamic_cast<Nomra::CLineSymbol*>(o))
            lowest = std::min(lowest, line->GetDelay());
    if (lowest >= 0)
        return;
    // The same amount is added to each line layer, which keeps their relative delays: -3, 0, 5
    // become 0, 3, 8. Layers of other kinds are passed over, and the three offsets are written
    // back unchanged.
    for (Nomra::CNomra32Object* o = first; o; o = o->GetNextLayer())
        if (auto* line = dynamic_cast<Nomra::CLineSymbol*>(o))
            line->SetOffsets(line->GetOffset(), line->GetBeginOffset(), line->GetEndOffset(),
                             short(line->GetDelay() - lowest));
}

} // namespace nomra32av
