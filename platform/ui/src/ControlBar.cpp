/*
 * Lets a docked bar cut its strip out of the frame's client area, and carries the ids, visibility
 * and styles of bars to and from the application profile. During layout the frame sends
 * WM_SIZEPARENT to its bars in turn with one shared rectangle; a visible bar takes its edge and
 * shrinks that rectangle, so later bars and finally the pane share what is left. The profile half
 * writes a count and one numbered section per bar, and loading relies on the same numbering.
 */
#include "ui/ControlBar.h"

#include <algorithm>
#include <cstdio>

#include "ui/FrameWnd.h"
#include "ui/WinApp.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, &CControlBar::OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CFrameWnd* CControlBar::GetDockingFrame() const
{
    CWnd* pParent = GetParent();
    return pParent && pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pParent)
                                                                 : GetParentFrame();
}

CSize CControlBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    CRect r;
    GetWindowRect(&r);
    // OnSizeParent reads just the thickness, cy for a horizontal bar and cx for a vertical one,
    // and takes the length from the free rectangle.
    return bHorz ? CSize(32767, r.Height()) : CSize(r.Width(), 32767);
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    AFX_SIZEPARENTPARAMS* p = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (!p || !(GetStyle() & WS_VISIBLE))
        return 0;
    CRect free(p->rect);
    DWORD align = m_dwBarStyle & CBRS_ALIGN_ANY;
    // A bar without alignment bits is laid out as a top bar.
    bool horz = (align & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0 || align == 0;
    CSize size = CalcFixedLayout(p->bStretch, horz);
    CRect r(free);
    if (horz) {
        // The thickness is clamped to the height left: a bar 30 high gets 20 when 20 remain, and 0
        // when nothing remains, so the shared rectangle is not turned inside out.
        size.cy = std::min<LONG>(size.cy, std::max<LONG>(free.Height(), 0));
        if (align & CBRS_ALIGN_BOTTOM) {
            r.top = free.bottom - size.cy;
            // With 0 to 600 free and a thickness of 25, the bar takes 575 to 600 and leaves 0 to
            // 575 for the next one.
            p->rect.bottom -= size.cy;
        } else {
            r.bottom = free.top + size.cy;
            p->rect.top += size.cy;
        }
    } else {
        size.cx = std::min<LONG>(size.cx, std::max<LONG>(free.Width(), 0));
        if (align & CBRS_ALIGN_RIGHT) {
            r.left = free.right - size.cx;
            p->rect.right -= size.cx;
        } else {
            r.right = free.left + size.cx;
            p->rect.left += size.cx;
        }
    }
    MoveWindow(&r, TRUE);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    CFrameWnd* pTarget = GetDockingFrame();
    if (pTarget)
        OnUpdateCmdUI(pTarget, BOOL(wParam));
    return 0;
}

// ---- Dock state in the profile ------------------------------------------------------------

namespace {

CString BarSection(LPCSTR lpszProfileName, int i)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "-Bar%d", i);
    return CString(lpszProfileName) + buf;
}

} // namespace

void CDockState::SaveState(LPCSTR lpszProfileName) const
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !lpszProfileName)
        return;
    // Sections left over from a longer earlier list are not removed; the count is what keeps
    // LoadState from reading them.
    pApp->WriteProfileInt(CString(lpszProfileName) + "-Summary", "Bars", int(m_arrBarInfo.size()));
    for (size_t i = 0; i < m_arrBarInfo.size(); ++i) {
        CString section = BarSection(lpszProfileName, int(i));
        pApp->WriteProfileInt(section, "BarID", int(m_arrBarInfo[i].m_nBarID));
        pApp->WriteProfileInt(section, "Visible", m_arrBarInfo[i].m_bVisible ? 1 : 0);
        pApp->WriteProfileInt(section, "Style", int(m_arrBarInfo[i].m_dwStyle));
    }
}

void CDockState::LoadState(LPCSTR lpszProfileName)
{
    // Clearing comes before the checks, so a null name, a missing application or a damaged count
    // leaves an empty state.
    Clear();
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !lpszProfileName)
        return;
    int n = int(pApp->GetProfileInt(CString(lpszProfileName) + "-Summary", "Bars", 0));
    // A frame has a handful of bars; a larger count is a damaged profile.
    if (n < 0 || n > 256)
        return;
    for (int i = 0; i < n; ++i) {
        CString section = BarSection(lpszProfileName, i);
        CControlBarInfo info;
        info.m_nBarID = pApp->GetProfileInt(section, "BarID", 0);
        info.m_bVisible = pApp->GetProfileInt(section, "Visible", 1) != 0;
        info.m_dwStyle = pApp->GetProfileInt(section, "Style", 0);
        // Id 0 is also the default for a missing entry, so such a section is dropped and the list
        // can end up shorter than n.
        if (info.m_nBarID)
            m_arrBarInfo.push_back(info);
    }
}
