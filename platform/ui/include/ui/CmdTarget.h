// CCmdTarget: an object that takes routed commands through its message map.
#pragma once

#include "ui/MessageMap.h"
#include "ui/UiObject.h"

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Offers the command (nCode CN_COMMAND, CN_UPDATE_COMMAND_UI, a control code, or
    // MAKELONG(notify code, WM_NOTIFY)) to this target's map. With pHandlerInfo only
    // reports whether a handler exists, calling nothing. Derived classes route on.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);


protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first entry of this object's maps (most derived first) for the message.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID,
                                             const AFX_MSGMAP_ENTRY* pAfter = nullptr) const;
    // Calls the handlers of matching entries in map order until one takes the call.
    BOOL DispatchToMap(UINT nMessage, UINT nCode, AFX_MSG_CALL& call, AFX_CMDHANDLERINFO* pHandlerInfo);
};
