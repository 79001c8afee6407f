/*
 * Picks the wxWidgets backend for a window: a control's own if there is one, else a CWxFrame or
 * plain CWxWnd.
 */
#include "WxBackend.h"

#include "ui/FrameWnd.h"

CWndBackend* AfxCreateWxBackend(CWnd* pWnd, const CREATESTRUCT& cs)
{
    CWxWnd* b = AfxCreateWxControlBackend(pWnd, cs);
    if (!b) {
        bool topLevel = !(cs.style & WS_CHILD) || pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd));
        // WS_CAPTION consists of two style bits, and both must be set.
        bool framed = pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) || (cs.style & WS_CAPTION) == WS_CAPTION;
        if (topLevel && framed)
            b = new CWxFrame(pWnd, cs);
        else
            b = new CWxWnd(pWnd, cs);
        b->Build(cs);
    }
    if (cs.dwExStyle & WS_EX_ACCEPTFILES)
        b->SetStyle(DWORD(cs.style), cs.dwExStyle);
    return b;
}
