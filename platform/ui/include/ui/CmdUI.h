// CCmdUI: the state a command's update handler sets for one menu item, toolbar
// button or other user-interface element. The base records the state; the
// windowing layer derives per element kind and applies it.
#pragma once

#include "framework/CString.h"
#include "ui/MessageMap.h"

class CMenu;

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    UINT m_nIndexMax = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    // What the handlers asked for.
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    BOOL m_bCheckChanged = FALSE;
    BOOL m_bRadio = FALSE;
    BOOL m_bRadioChanged = FALSE;
    CString m_strText;
    BOOL m_bTextChanged = FALSE;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCSTR lpszText);
    // From inside an update handler: let the next target in the route decide too.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Routes the update through pTarget; with bDisableIfNoHndler a command that no
    // update handler decided on is enabled exactly when some target handles it.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};
