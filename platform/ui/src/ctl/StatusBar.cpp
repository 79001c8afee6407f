/*
 * Holds the panes of a status bar as a list of id, style, width and text, and passes changes on to
 * an attached backend through Changed. SetIndicators builds the list; after that OnUpdateCmdUI
 * walks it and lets command handlers alter each pane through CStatusCmdUI, whose setters call back
 * into SetPaneStyle and SetPaneText. Those two skip values that are already set, so repeated
 * updates cause no needless synchronisation. Pane 0 is special: its text is the window text, not
 * the text in its record.
 */
#include "uictl/StatusBar.h"

#include <algorithm>

#include "uictl/Controls.h"
#include "ui/FrameWnd.h"
#include "ui/ResourceLoad.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

// Width of an indicator pane per character of its name, and the gap between panes.
const int kCharWidth = 7;
const int kPanePadding = 8;
const int kPaneGap = 2;

} // namespace

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!pParentWnd)
        return FALSE;
    // The CBRS bits describe the bar and stay in the object; only the remaining bits become window
    // styles.
    m_dwBarStyle = dwStyle & CBRS_ALL;
    DWORD wndStyle = (dwStyle & ~DWORD(CBRS_ALL)) | WS_CHILD;
    if (!CWnd::Create("msctls_statusbar32", nullptr, wndStyle, CRect(0, 0, 0, m_nHeight), pParentWnd, nID))
        return FALSE;
    // The frame has to lay itself out again because the new bar takes room from it.
    if (CFrameWnd* pFrame = GetDockingFrame())
        pFrame->RecalcLayout();
    return TRUE;
}

// Replaces the whole list once the arguments pass. A FALSE caused by a missing string still leaves
// every pane in place, while a FALSE for bad arguments leaves the old list untouched.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0 || (nIDCount > 0 && !lpIDArray))
        return FALSE;
    m_panes.clear();
    BOOL bResult = TRUE;
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane{lpIDArray[i], SBPS_NORMAL, 0, CString()};
        if (pane.nID == ID_SEPARATOR) {
            // A leading separator becomes the stretching message pane. Later separators stay
            // ordinary panes of width 0.
            pane.nStyle = i == 0 ? SBPS_STRETCH | SBPS_NOBORDERS : SBPS_NORMAL;
        } else {
            // An indicator without its string is an error, as on Windows, but keeps its pane.
            if (!AfxLoadString(pane.nID, pane.text))
                bResult = FALSE;
            // A string of 4 characters gives 4 * 7 + 8 = 36. The width is fixed here; SetPaneText
            // does not recompute it.
            pane.cxWidth = pane.text.GetLength() * kCharWidth + kPanePadding;
        }
        m_panes.push_back(pane);
    }
    Changed();
    return bResult;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    // An index out of range looks the same as a real separator to the caller.
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[size_t(nIndex)].nID : ID_SEPARATOR;
}

// Returns the first match. Searching for ID_SEPARATOR is allowed and finds the first separator.
int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_panes[size_t(i)].nID == nIDFind)
            return i;
    return -1;
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    // Answered before any range check, so it works even when the bar has no panes.
    if (nIndex == 0)
        return m_strText;
    return nIndex > 0 && nIndex < GetCount() ? m_panes[size_t(nIndex)].text : CString();
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    CString text = lpszNewText ? lpszNewText : "";
    // The window text is where GetPaneText reads pane 0 back from, so the record's own text is not
    // touched.
    if (nIndex == 0) {
        SetWindowText(text);
        return TRUE;
    }
    if (m_panes[size_t(nIndex)].text != text) {
        m_panes[size_t(nIndex)].text = text;
        Changed();
    }
    return TRUE;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    nID = GetItemID(nIndex);
    nStyle = GetPaneStyle(nIndex);
    cxWidth = nIndex >= 0 && nIndex < GetCount() ? m_panes[size_t(nIndex)].cxWidth : 0;
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[size_t(nIndex)].nStyle : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= GetCount() || m_panes[size_t(nIndex)].nStyle == nStyle)
        return;
    m_panes[size_t(nIndex)].nStyle = nStyle;
    Changed();
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL)
{
    // The width is larger than a real frame offers, which asks for the full row; only the height
    // is meaningful.
    return CSize(32767, m_nHeight);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = UINT(GetCount());
    // The count is read again on each pass because an update handler may change the list.
    for (int i = 0; i < GetCount(); ++i) {
        if (m_panes[size_t(i)].nID == ID_SEPARATOR)
            continue;
        state.m_nIndex = UINT(i);
        state.m_nID = m_panes[size_t(i)].nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

void CStatusBar::Changed()
{
    // The version rises even without a backend attached.
    ++m_nVersion;
    if (CControlBackend* b = m_pBackend ? dynamic_cast<CControlBackend*>(m_pBackend) : nullptr)
        b->SyncFromModel();
}

// ---- Update of one pane ---------------------------------------------------------------------

void CStatusCmdUI::Enable(BOOL bOn)
{
    CCmdUI::Enable(bOn);
    CStatusBar* pBar = static_cast<CStatusBar*>(m_pOther);
    UINT s = pBar->GetPaneStyle(int(m_nIndex)) & ~UINT(SBPS_DISABLED);
    pBar->SetPaneStyle(int(m_nIndex), bOn ? s : s | SBPS_DISABLED);
}

void CStatusCmdUI::SetCheck(int nCheck)
{
    CCmdUI::SetCheck(nCheck);
    CStatusBar* pBar = static_cast<CStatusBar*>(m_pOther);
    // Any nonzero check value, the indeterminate 2 included, shows as popped out; the other style
    // bits survive.
    UINT s = pBar->GetPaneStyle(int(m_nIndex)) & ~UINT(SBPS_POPOUT);
    pBar->SetPaneStyle(int(m_nIndex), nCheck ? s | SBPS_POPOUT : s);
}

void CStatusCmdUI::SetText(LPCSTR lpszText)
{
    CCmdUI::SetText(lpszText);
    static_cast<CStatusBar*>(m_pOther)->SetPaneText(int(m_nIndex), lpszText);
}
