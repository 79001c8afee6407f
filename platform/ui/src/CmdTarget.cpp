/*
 * Routes a command, update request or control notification to a handler in the object's message
 * maps. OnCmdMsg unpacks the code into a message and a notification code, and DispatchToMap then
 * tries the entries that FindMessageEntry yields, from the object's own map through its base maps,
 * until a handler returns TRUE.
 */
#include "ui/CmdTarget.h"

#include "ui/CmdUI.h"
#include "ui/UiHooks.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The entry with a null pfn ends the table, and the null base function below ends the chain of
    // maps.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

namespace {

bool CodeMatches(UINT nMessage, UINT entryCode, UINT nCode)
{
    // WM_NOTIFY codes travel truncated to 16 bits through MAKELONG.
    if (nMessage == WM_COMMAND || nCode == CN_UPDATE_COMMAND_UI)
        return entryCode == nCode;
    // So an entry declared with 0xFFFFFFFE matches the 0xFFFE that is left after packing.
    return WORD(entryCode) == WORD(nCode);
}

} // namespace

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID,
                                                     const AFX_MSGMAP_ENTRY* pAfter) const
{
    // With pAfter set, entries are skipped up to and including it, so it must come from this
    // object's own chain; otherwise the result is null.
    bool searching = pAfter == nullptr;
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            if (!searching) {
                searching = e == pAfter;
                continue;
            }
            if (e->nMessage == nMessage && CodeMatches(nMessage, e->nCode, nCode) && nID >= e->nID &&
                nID <= e->nLastID)
                return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::DispatchToMap(UINT nMessage, UINT nCode, AFX_MSG_CALL& call, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    for (const AFX_MSGMAP_ENTRY* e = FindMessageEntry(nMessage, nCode, call.nID); e;
         e = FindMessageEntry(nMessage, nCode, call.nID, e)) {
        // With pHandlerInfo this is only a query: the first match is reported and its handler is
        // not run.
        if (pHandlerInfo) {
            pHandlerInfo->pTarget = this;
            pHandlerInfo->pEntry = e;
            return TRUE;
        }
        // A handler returning FALSE declines the call, and the search resumes behind its entry,
        // base maps included.
        if (e->pfn(this, call))
            return TRUE;
    }
    return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT nMessage = WM_COMMAND;
    UINT code = UINT(nCode);
    // The update code is kept whole because CodeMatches compares it in full; other codes carry the
    // message in the high word, where 0 means WM_COMMAND.
    if (code != CN_UPDATE_COMMAND_UI) {
        nMessage = HIWORD(code);
        code = LOWORD(code);
        if (nMessage == 0)
            nMessage = WM_COMMAND;
    }
    AFX_MSG_CALL call = {nMessage, 0, 0, nID, pExtra, 0};
    return DispatchToMap(nMessage, code, call, pHandlerInfo);
}

