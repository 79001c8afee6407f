/*
 * Stateless tests for update hints: whether sender and pane sit in different frames, whether the
 * pane's window is the active MDI child, and whether a hint code is in a fixed group.
 */
#include "catalogview/Hints.h"

#include "catalogview/NomraFrame.h"
#include "ui/MDIFrameWnd.h"
#include "ui/View.h"

bool IsHintFromOtherFrame(const CView* pPane, const CView* pSender)
{
    return pSender && pPane && pSender->GetParentFrame() != pPane->GetParentFrame();
}

bool IsInActiveCatalogWindow(const CView* pPane)
{
    CFrameWnd* pFrame = pPane ? pPane->GetParentFrame() : nullptr;
    // A pane without a catalog frame counts as active; a catalog frame without a main frame does
    // not.
    if (!pFrame || !pFrame->IsKindOf(RUNTIME_CLASS(CNomraFrame)))
        return true;
    CMDIFrameWnd* pMain = static_cast<CNomraFrame*>(pFrame)->GetMDIFrame();
    return pMain && pMain->MDIGetActive() == pFrame;
}

bool IsActiveWindowHint(LPARAM lHint)
{
    return lHint == HINT_GOTO_ITEM || lHint == HINT_LEVEL_UP || lHint == HINT_SET_TREE || lHint == HINT_COLLAPSE_TREE;
}
