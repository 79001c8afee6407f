/*
 * Carries the state of one command item to its update handler and back. The setters record a value
 * and mark it changed, and DoUpdate uses the enable mark to decide whether a default is needed.
 */
#include "ui/CmdUI.h"

#include "ui/CmdTarget.h"

void CCmdUI::Enable(BOOL bOn)
{
    m_bEnabled = bOn ? TRUE : FALSE;
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    m_nCheck = nCheck;
    m_bCheckChanged = TRUE;
}

void CCmdUI::SetRadio(BOOL bOn)
{
    m_bRadio = bOn ? TRUE : FALSE;
    m_bRadioChanged = TRUE;
}

void CCmdUI::SetText(LPCSTR lpszText)
{
    m_strText = lpszText;
    m_bTextChanged = TRUE;
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    // Separators and the system commands are not ours to update.
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF || m_nID >= 0xF000)
        return TRUE;
    // A mark left from an earlier update would suppress the default below.
    m_bEnableChanged = FALSE;
    BOOL bResult = pTarget->OnCmdMsg(m_nID, int(CN_UPDATE_COMMAND_UI), this, nullptr);
    // Passing info makes a map lookup report the handler without running it, so the item is greyed
    // when nobody handles the command.
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info = {nullptr, nullptr};
        BOOL bHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        Enable(bHandler);
        bResult = TRUE;
    }
    return bResult;
}

namespace afx_thunk {

void UpdateBegin(CCmdUI* pCmdUI)
{
    pCmdUI->m_bContinueRouting = FALSE;
}

BOOL UpdateTaken(CCmdUI* pCmdUI)
{
    return !pCmdUI->m_bContinueRouting;
}

} // namespace afx_thunk
