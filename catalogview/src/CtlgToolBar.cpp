/*
 * Creates the toolbar window, then loads its buttons, and stops with FALSE as soon as either step
 * fails.
 */
#include "catalogview/CtlgToolBar.h"

#include "catalogview/resource.h"

IMPLEMENT_DYNAMIC(CCtlgToolBar, CToolBar)

BOOL CCtlgToolBar::Init(CWnd* pParentWnd, UINT nIDResource)
{
    if (!Create(pParentWnd, WS_CHILD | WS_VISIBLE | CBRS_TOP, IDW_CTLGTOOLBAR))
        return FALSE;
    if (!LoadToolBar(nIDResource))
        return FALSE;
    return ModifyStyle(0, 0x30);
}
