// CCtlgToolBar: the catalog toolbar that all catalog windows of a process share.
#pragma once

#include "catalogview/CatalogviewExport.h"
#include "uictl/ToolBar.h"

class CATALOGVIEW_API CCtlgToolBar : public CToolBar {
    DECLARE_DYNAMIC(CCtlgToolBar)
public:
    // Creates the bar along the top of pParentWnd (control id 0xE8F0) with the
    // buttons and bitmap of toolbar resource nIDResource; TRUE when all succeed.
    BOOL Init(CWnd* pParentWnd, UINT nIDResource);
};
