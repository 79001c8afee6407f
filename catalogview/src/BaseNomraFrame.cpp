#include "catalogview/BaseNomraFrame.h"

#include "ui/Wnd.h"

CBaseNomraFrame* CBaseNomraFrame::FromWnd(CWnd* pWnd)
{
    return pWnd ? dynamic_cast<CBaseNomraFrame*>(pWnd) : nullptr;
}
