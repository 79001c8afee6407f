/*
 * Keeps a toolbar's buttons and their images as plain data and passes changes to an attached
 * backend through Changed. LoadToolBar fills it from a resource in three steps: sizes, buttons,
 * then the bitmap, which is cut up using those sizes. During updates OnUpdateCmdUI offers each
 * command button to the handlers, and CToolCmdUI writes their answers back as button styles. User
 * input comes in through ClickFromUser and HoverFromUser, which turn it into a WM_COMMAND for the
 * owner or a message text in the frame.
 */
#include "uictl/ToolBar.h"

#include "uictl/Controls.h"
#include "ui/FrameWnd.h"
#include "uictl/ImageList.h"
#include "ui/ResourceLoad.h"
#include "ui/ResourceTables.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {

// Space around an image inside its button, as the common toolbar leaves it.
const int kButtonMarginX = 7;
const int kButtonMarginY = 7;
const int kSeparatorWidth = 8;
const int kBarBorder = 2;

// Part iField of "prompt\ntip".
CString Field(const CString& text, int iField)
{
    // "Open a file\nOpen" gives "Open a file" for field 0 and "Open" for field 1. Text without a
    // newline is all prompt and has no tip.
    int nl = text.Find('\n');
    if (nl < 0)
        return iField == 0 ? text : CString();
    return iField == 0 ? text.Left(nl) : text.Mid(nl + 1);
}

} // namespace

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

// The rectangle argument is ignored: the height comes from the button size plus a border on both
// sides, and the frame's layout sets the rest.
BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect, UINT nID)
{
    if (!pParentWnd)
        return FALSE;
    m_dwBarStyle = dwStyle & CBRS_ALL;
    DWORD wndStyle = (dwStyle & ~DWORD(CBRS_ALL)) | dwCtrlStyle | WS_CHILD;
    if (!CWnd::Create("ToolbarWindow32", nullptr, wndStyle, CRect(0, 0, 0, m_sizeButton.cy + 2 * kBarBorder),
                      pParentWnd, nID))
        return FALSE;
    if (CFrameWnd* pFrame = GetDockingFrame())
        pFrame->RecalcLayout();
    return TRUE;
}

// May return FALSE with the sizes and buttons already replaced, when only the bitmap failed to
// load.
BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    const AFX_TOOLBAR_RES* res = AfxFindToolBarResource(nIDResource);
    if (!res || res->nCount < 0 || (res->nCount > 0 && !res->pButtons))
        return FALSE;
    // Must come before LoadBitmap, which cuts the strip by the image size. Images of 16 by 15 give
    // buttons of 23 by 22.
    SetSizes(CSize(res->cxButton + kButtonMarginX, res->cyButton + kButtonMarginY),
             CSize(res->cxButton, res->cyButton));
    if (!SetButtons(res->pButtons, res->nCount))
        return FALSE;
    // A bitmap id of 0 means the bitmap shares the toolbar's own id.
    return LoadBitmap(res->nBitmapID ? res->nBitmapID : nIDResource);
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0 || (nIDCount > 0 && !lpIDArray))
        return FALSE;
    m_buttons.clear();
    // Separators use up no image, so a button, a separator and a button get images 0, -1 and 1.
    int iImage = 0;
    for (int i = 0; i < nIDCount; ++i) {
        UINT nID = lpIDArray[i];
        if (nID == ID_SEPARATOR)
            m_buttons.push_back({ID_SEPARATOR, TBBS_SEPARATOR, -1});
        else
            m_buttons.push_back({nID, TBBS_BUTTON, iImage++});
    }
    Changed();
    return TRUE;
}

BOOL CToolBar::LoadBitmap(UINT nIDResource)
{
    CBitmap bitmap;
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    // The pixels go into locals first, so a failed load keeps the previous images.
    if (!AfxLoadBitmap(nIDResource, bitmap) || !AfxGetBitmapPixels(bitmap, px, w, h))
        return FALSE;
    int cx = m_sizeImage.cx, cy = m_sizeImage.cy;
    // A positive width is also what makes the loop below advance.
    if (cx <= 0 || cy <= 0 || h < cy)
        return FALSE;
    m_images.clear();
    // An incomplete image at the right end is dropped: a strip 50 wide with images 16 wide gives
    // 3. Rows below the image height are not used.
    for (int x0 = 0; x0 + cx <= w; x0 += cx) {
        std::vector<uint32_t> image(size_t(cx) * size_t(cy));
        // Copies row by row from the strip, whose rows are w pixels long, and clears the top byte
        // of each pixel.
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x)
                image[size_t(y) * size_t(cx) + size_t(x)] = px[size_t(y) * size_t(w) + size_t(x0 + x)] & 0xFFFFFF;
        m_images.push_back(std::move(image));
    }
    Changed();
    return TRUE;
}

// Images already loaded are not cut again; a new image size applies from the next LoadBitmap.
void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    Changed();
}

UINT CToolBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[size_t(nIndex)].nID : ID_SEPARATOR;
}

// Separators are never found, since many of them can share the one id.
int CToolBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_buttons[size_t(i)].nID == nIDFind && nIDFind != ID_SEPARATOR)
            return i;
    return -1;
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[size_t(nIndex)].nStyle : 0;
}

// An unchanged style returns early, which keeps repeated command updates from synchronising the
// backend each time.
void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= GetCount() || m_buttons[size_t(nIndex)].nStyle == nStyle)
        return;
    m_buttons[size_t(nIndex)].nStyle = nStyle;
    Changed();
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (!lpRect)
        return;
    // Positions run left to right. With buttons 23 wide, a button, a separator and a button span 2
    // to 25, 25 to 33 and 33 to 56. An index out of range gives an empty rectangle.
    int x = kBarBorder;
    for (int i = 0; i < GetCount() && i <= nIndex; ++i) {
        int cx = m_buttons[size_t(i)].nID == ID_SEPARATOR ? kSeparatorWidth : m_sizeButton.cx;
        if (i == nIndex) {
            *lpRect = CRect(x, kBarBorder, x + cx, kBarBorder + m_sizeButton.cy);
            return;
        }
        x += cx;
    }
    *lpRect = CRect(0, 0, 0, 0);
}

int CToolBar::GetButtonImage(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return -1;
    int i = m_buttons[size_t(nIndex)].iImage;
    // The strip may hold fewer images than there are buttons; those without one report -1.
    return i >= 0 && i < int(m_images.size()) ? i : -1;
}

// Returns a reference, so a shared empty vector stands in for a bad index. A reference to a real
// image lasts only until LoadBitmap replaces the images.
const std::vector<uint32_t>& CToolBar::GetImagePixels(int nImage) const
{
    static const std::vector<uint32_t> none;
    return nImage >= 0 && nImage < int(m_images.size()) ? m_images[size_t(nImage)] : none;
}

CString CToolBar::GetToolTipText(int nIndex) const
{
    // GetItemID also returns ID_SEPARATOR for a bad index, so that case gives an empty tip too.
    // GetPromptText relies on the same rule.
    UINT nID = GetItemID(nIndex);
    return nID == ID_SEPARATOR ? CString() : Field(AfxGetResourceString(nID), 1);
}

CString CToolBar::GetPromptText(int nIndex) const
{
    UINT nID = GetItemID(nIndex);
    return nID == ID_SEPARATOR ? CString() : Field(AfxGetResourceString(nID), 0);
}

CSize CToolBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    CRect last(0, 0, 0, 0);
    if (GetCount() > 0)
        GetItemRect(GetCount() - 1, &last);
    if (bHorz)
        return CSize(last.right + kBarBorder, m_sizeButton.cy + 2 * kBarBorder);
    // When vertical, a separator counts as a full button: three items 22 high need 3 * 22 + 4 =
    // 70.
    return CSize(m_sizeButton.cx + 2 * kBarBorder, GetCount() * m_sizeButton.cy + 2 * kBarBorder);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = UINT(GetCount());
    // Handlers run inside DoUpdate and may change the buttons, so the count and the entries are
    // read afresh each time.
    for (int i = 0; i < GetCount(); ++i) {
        if (m_buttons[size_t(i)].nID == ID_SEPARATOR)
            continue;
        state.m_nIndex = UINT(i);
        state.m_nID = m_buttons[size_t(i)].nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

void CToolBar::ClickFromUser(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    const Button& b = m_buttons[size_t(nIndex)];
    if (b.nID == ID_SEPARATOR || (b.nStyle & TBBS_DISABLED))
        return;
    CWnd* pOwner = GetOwner();
    // The id is read before the message goes out; the reference must not be used afterwards, as
    // the handler may rebuild the button list. The cast to WORD leaves the notification code in
    // the high word at 0.
    if (pOwner)
        pOwner->SendMessage(WM_COMMAND, WPARAM(WORD(b.nID)), LPARAM(m_hWnd));
}

void CToolBar::HoverFromUser(int nIndex)
{
    if (nIndex == m_nHover)
        return;
    // The hovered index is remembered even when the bar shows no fly-by text.
    m_nHover = nIndex;
    if (!(m_dwBarStyle & CBRS_FLYBY))
        return;
    CFrameWnd* pFrame = GetTopLevelFrame();
    if (!pFrame)
        return;
    if (nIndex >= 0 && GetItemID(nIndex) != ID_SEPARATOR)
        pFrame->SetMessageText(GetPromptText(nIndex));
    else
        pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
}

void CToolBar::Changed()
{
    ++m_nVersion;
    if (CControlBackend* b = m_pBackend ? dynamic_cast<CControlBackend*>(m_pBackend) : nullptr)
        b->SyncFromModel();
}

// ---- Update of one button ------------------------------------------------------------------

void CToolCmdUI::Enable(BOOL bOn)
{
    CCmdUI::Enable(bOn);
    CToolBar* pBar = static_cast<CToolBar*>(m_pOther);
    UINT s = pBar->GetButtonStyle(int(m_nIndex)) & ~UINT(TBBS_DISABLED);
    pBar->SetButtonStyle(int(m_nIndex), bOn ? s : s | TBBS_DISABLED);
}

void CToolCmdUI::SetCheck(int nCheck)
{
    CCmdUI::SetCheck(nCheck);
    CToolBar* pBar = static_cast<CToolBar*>(m_pOther);
    // Both bits are cleared first, so a button is never checked and indeterminate at once.
    UINT s = pBar->GetButtonStyle(int(m_nIndex)) & ~UINT(TBBS_CHECKED | TBBS_INDETERMINATE);
    if (nCheck == 1)
        s |= TBBS_CHECKED;
    else if (nCheck == 2)
        s |= TBBS_INDETERMINATE;
    // The first call turns the button into a check box for good, even when it is being unchecked.
    pBar->SetButtonStyle(int(m_nIndex), s | TBBS_CHECKBOX);
}

void CToolCmdUI::SetRadio(BOOL bOn)
{
    SetCheck(bOn ? 1 : 0);
}
