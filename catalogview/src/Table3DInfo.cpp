/*
 * Shows a bar with the caption of a table's third axis and a combo box of that axis's labels.
 * Create measures the texts, widens the bar to hold them and fills the list, so it must succeed
 * before a selection is set. A choice in the combo goes to the parent as WM_COMMAND, and the
 * parent can then ask GetSelectedAxis for the index. Moving the mouse over the bar puts a prompt
 * in the main frame's message text.
 */
#include "catalogview/Table3DInfo.h"

#include <algorithm>

#include "catalogview/resource.h"
#include "gdi/DC.h"
#include "gdi/Font.h"
#include "gdi/Pen.h"
#include "nomralib32/catalogs/CtlgTable.h"
#include "nomralib32/catalogs/CtlgTableAxe.h"
#include "ui/FrameWnd.h"
#include "uictl/PaintDC.h"
#include "ui/ResourceLoad.h"
#include "ui/WinApp.h"
#include "uictl/WndExtras.h"

BEGIN_MESSAGE_MAP(CTable3DInfo, CWnd)
    ON_WM_PAINT()
    ON_CBN_SELCHANGE(CTable3DInfo::IDC_AXIS_COMBO, &CTable3DInfo::OnSelchange)
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

namespace {

// Selects the default GUI font (ANSI_VAR_FONT when there is none); the font selected before.
CGdiObject* SelectGuiFont(CDC& dc)
{
    if (CGdiObject* pOld = dc.SelectStockObject(DEFAULT_GUI_FONT))
        return pOld;
    return dc.SelectStockObject(ANSI_VAR_FONT);
}

void Reselect(CDC& dc, CGdiObject* pOld)
{
    if (pOld)
        dc.SelectObject(pOld);
}

// The right edge of a text measured as one line from rect's top-left.
int MeasuredRight(CDC& dc, const CString& text, const RECT& rect)
{
    RECT rc = rect;
    dc.DrawText(text, &rc, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
    return rc.right;
}

} // namespace

// rect is both input and output: its right edge may move outwards. Tables with fewer than three
// axes are refused before any window exists.
BOOL CTable3DInfo::Create(CWnd* pParent, RECT& rect, CFont*, Nomra::CCtlgTable* pTable)
{
    if (!pTable || pTable->GetAxisCount() < 3 || !pTable->GetAxis(2))
        return FALSE;
    if (!CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, rect, pParent, 0))
        return FALSE;
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Nomra::CCtlgTableAxe* pAxis = pTable->GetAxis(2);
    m_strCaption = pAxis->m_strCaption + ":";

    // A memory context is enough for measuring, as long as it holds the same font that OnPaint
    // draws with.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CGdiObject* pOld = SelectGuiFont(dc);
    const int right = MeasuredRight(dc, m_strCaption, rect);
    int widest = 0;
    // MeasuredRight returns a coordinate, so rect.left is taken off to get a width.
    for (INT_PTR i = 0; i < pAxis->GetSize(); ++i)
        widest = std::max(widest, MeasuredRight(dc, pAxis->GetAt(i), rect) - int(rect.left));
    Reselect(dc, pOld);

    // The list drops below the bar by itself here: the closed list takes the bar's height.
    const int comboBottom = std::max(2, int(rect.bottom - rect.top) - 1);
    if (!m_wndCombo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                           CRect(right + 14, 1, right + widest + 38, comboBottom), this, IDC_AXIS_COMBO))
        return FALSE;
    // With right at 60 and widest at 100 the combo spans 74 to 198 and the bar must reach 206; a
    // wider rect stays as it is.
    rect.right = std::max(int(rect.right), right + widest + 46);
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    for (INT_PTR i = 0; i < pAxis->GetSize(); ++i)
        m_wndCombo.AddString(pAxis->GetAt(i));
    m_wndCombo.SetCurSel(0);
    return TRUE;
}

int CTable3DInfo::GetSelectedAxis() const
{
    // Gives -1 before the combo exists, the same value Win32 uses for no selection.
    return m_wndCombo.GetSafeHwnd() ? m_wndCombo.GetCurSel() : -1;
}

void CTable3DInfo::SetSelectedAxis(int nIndex)
{
    m_wndCombo.SetCurSel(nIndex);
}

void CTable3DInfo::OnSelchange()
{
    // Notification code 1 is CBN_SELCHANGE. lParam is 0, so the parent gets no window handle and
    // must go by the control ID.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, WPARAM(MAKELONG(IDC_AXIS_COMBO, 1)), 0);
}

void CTable3DInfo::OnMouseMove(UINT nFlags, CPoint point)
{
    CWnd* pMain = AfxGetMainWnd();
    if (pMain && pMain->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        CString prompt;
        AfxLoadString(IDS_AXIS_PROMPT, prompt);
        static_cast<CFrameWnd*>(pMain)->SetMessageText(prompt);
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CTable3DInfo::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    CGdiObject* pOldPen = dc.SelectStockObject(BLACK_PEN);
    CGdiObject* pOldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
    dc.Rectangle(&client);
    CGdiObject* pOldFont = SelectGuiFont(dc);
    CRect rc = client;
    // DT_CALCRECT only fits rc to the text and draws nothing; the shift then sets the margin, and
    // the second call draws.
    dc.DrawText(m_strCaption, &rc, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
    rc.OffsetRect(10, 2);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(m_strCaption, &rc, DT_SINGLELINE | DT_VCENTER);
    Reselect(dc, pOldFont);
    dc.SelectObject(pOldPen);
    dc.SelectObject(pOldBrush);
}
