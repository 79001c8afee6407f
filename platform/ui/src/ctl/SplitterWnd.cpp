/*
 * Arranges child windows in a grid of rows and columns with draggable bars between them.
 * CreateStatic has to run first, since it allocates the size records that the other methods index
 * without checking; CreateView then fills one cell at a time. Ideal sizes are the input, set by
 * CreateView, SetRowInfo or a mouse drag, and RecalcLayout turns them into current sizes and moves
 * the panes. Hit testing reads those current sizes, so it matches the last layout. Panes are not
 * stored in a table: a cell is found through its control id.
 */
#include "uictl/SplitterWnd.h"

#include <algorithm>

#include "ui/FrameWnd.h"
#include "uictl/PaintDC.h"
#include "ui/View.h"
#include "uictl/WndExtras.h"

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {

const int kMaxPanes = 16; // ids leave room for 16 rows and 16 columns

// Sizes of the visible rows (or columns) over an extent: all but the last get their
// ideal size while there is room, the last takes what is left.
void LayoutRowCol(CRowColInfo* pInfo, int nCount, int nExtent, int nGap)
{
    // The extent can be negative when the window is smaller than its borders and bars, hence the
    // max with 0 below: std::clamp needs an upper bound that is not under the lower one.
    int left = nExtent;
    for (int i = 0; i < nCount; ++i) {
        if (i == nCount - 1) {
            // The last entry ignores its own ideal and minimum. With an extent of 300 and ideals
            // of 100 and 50, the sizes become 100 and 200.
            pInfo[i].nCurSize = std::max(left, 0);
            break;
        }
        // An ideal below the minimum collapses the row or column to 0 instead of being raised to
        // the minimum.
        int want = pInfo[i].nIdealSize < pInfo[i].nMinSize ? 0 : pInfo[i].nIdealSize;
        pInfo[i].nCurSize = std::clamp(want, 0, std::max(left, 0));
        left -= pInfo[i].nCurSize + nGap;
    }
}

} // namespace

CSplitterWnd::CSplitterWnd() = default;

CSplitterWnd::~CSplitterWnd() = default;

// Fails if the window already exists, so the records are not replaced under a live grid. Both
// dimensions must lie between 1 and kMaxPanes.
BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    if (!pParentWnd || nRows < 1 || nCols < 1 || nRows > kMaxPanes || nCols > kMaxPanes || m_hWnd)
        return FALSE;
    m_nMaxRows = m_nRows = nRows;
    m_nMaxCols = m_nCols = nCols;
    // One spare record past the last row and column (a hidden one keeps its size there).
    m_rows.assign(size_t(nRows + 1), CRowColInfo{0, 0, 0});
    m_cols.assign(size_t(nCols + 1), CRowColInfo{0, 0, 0});
    // These pointers go straight into the vectors and hold only until the vectors are assigned
    // again. They are set before the window is created because WM_SIZE leads to RecalcLayout,
    // which reads them.
    m_pRowInfo = m_rows.data();
    m_pColInfo = m_cols.data();
    return CreateEx(0, "AfxSplitter", nullptr, dwStyle | WS_CHILD, 0, 0, 0, 0, pParentWnd->m_hWnd, nID, nullptr);
}

// Each cell takes one view; a second call for an occupied cell fails because GetPane already finds
// a child with that id.
BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext)
{
    if (!m_hWnd || row < 0 || col < 0 || row >= m_nMaxRows || col >= m_nMaxCols || !pViewClass || GetPane(row, col))
        return FALSE;
    CCreateContext context;
    if (pContext)
        context = *pContext;
    // The class argument replaces the one in the caller's context. Only the local copy changes.
    context.m_pNewViewClass = pViewClass;
    CObject* pObject = pViewClass->CreateObject();
    CWnd* pWnd = static_cast<CWnd*>(AfxDynamicDownCast(RUNTIME_CLASS(CWnd), pObject));
    // Reached when creation gave no object or one that is not a window; deleting a null pointer
    // does nothing.
    if (!pWnd) {
        delete pObject;
        return FALSE;
    }
    // Sizes belong to the whole column and row, so the view created last in a row decides that
    // row's ideal height.
    m_pColInfo[col].nIdealSize = sizeInit.cx;
    m_pRowInfo[row].nIdealSize = sizeInit.cy;
    CRect rect(0, 0, sizeInit.cx, sizeInit.cy);
    DWORD dwStyle = AFX_WS_DEFAULT_VIEW & ~DWORD(WS_BORDER);
    if (!pWnd->Create(nullptr, nullptr, dwStyle, rect, this, UINT(IdFromRowCol(row, col)), &context))
        return FALSE; // the view deleted itself
    RecalcLayout();
    return TRUE;
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    cyCur = m_pRowInfo[row].nCurSize;
    cyMin = m_pRowInfo[row].nMinSize;
}

// Only records the sizes. They show after the next RecalcLayout, and the row must be a valid
// index.
void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    m_pRowInfo[row].nIdealSize = cyIdeal;
    m_pRowInfo[row].nMinSize = cyMin;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    cxCur = m_pColInfo[col].nCurSize;
    cxMin = m_pColInfo[col].nMinSize;
}

int CSplitterWnd::IdFromRowCol(int row, int col) const
{
    // The factor is 16 whatever the grid size, so IsChildPane can reverse it: row 2, column 3
    // gives offset 35, and 35 / 16 = 2, 35 % 16 = 3.
    return AFX_IDW_PANE_FIRST + row * 16 + col;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    return GetDlgItem(IdFromRowCol(row, col));
}

// Accepts direct children only, and writes the outputs only on success. The range check covers the
// whole 16 by 16 id space, not the current grid.
BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol)
{
    if (!pWnd || pWnd->GetParent() != this)
        return FALSE;
    int id = pWnd->GetDlgCtrlID() - AFX_IDW_PANE_FIRST;
    if (id < 0 || id >= 16 * 16)
        return FALSE;
    if (pRow)
        *pRow = id / 16;
    if (pCol)
        *pCol = id % 16;
    return TRUE;
}

CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol)
{
    // The frame's active view comes first and the focus window is the fallback. A control nested
    // inside a pane gives null, since its parent is not the splitter.
    CFrameWnd* pFrame = GetParentFrame();
    CWnd* pView = pFrame ? static_cast<CWnd*>(pFrame->GetActiveView()) : nullptr;
    if (!pView)
        pView = GetFocus();
    if (pView && !IsChildPane(pView, pRow, pCol))
        pView = nullptr;
    return pView;
}

void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd)
{
    CWnd* pPane = pWnd ? pWnd : GetPane(row, col);
    if (!pPane)
        return;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame && pPane->IsKindOf(RUNTIME_CLASS(CView))) {
        pFrame->SetActiveView(static_cast<CView*>(pPane));
    } else {
        pPane->SetFocus();
    }
}

void CSplitterWnd::ActivateNext(BOOL bPrev)
{
    int row = 0, col = 0;
    if (!GetActivePane(&row, &col)) {
        SetActivePane(0, 0);
        return;
    }
    int n = m_nRows * m_nCols;
    int i = row * m_nCols + col;
    // Adding n - 1 steps back without a negative dividend. In a 2 by 3 grid, next from (1,2) is (5
    // + 1) % 6 = 0, so (0,0); previous from (0,0) is 5, so (1,2).
    i = bPrev ? (i + n - 1) % n : (i + 1) % n;
    SetActivePane(i / m_nCols, i % m_nCols);
}

void CSplitterWnd::RecalcLayout()
{
    if (!m_hWnd || m_nRows < 1 || m_nCols < 1)
        return;
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(m_cxBorder, m_cyBorder);
    // The bars are subtracted here, so the gap argument is 0; passing the gap as well would count
    // it twice.
    LayoutRowCol(m_pColInfo, m_nCols, client.Width() - (m_nCols - 1) * m_cxSplitterGap, 0);
    LayoutRowCol(m_pRowInfo, m_nRows, client.Height() - (m_nRows - 1) * m_cySplitterGap, 0);
    int y = client.top;
    for (int row = 0; row < m_nRows; ++row) {
        int x = client.left;
        for (int col = 0; col < m_nCols; ++col) {
            if (CWnd* pPane = GetPane(row, col))
                pPane->MoveWindow(x, y, m_pColInfo[col].nCurSize, m_pRowInfo[row].nCurSize, TRUE);
            x += m_pColInfo[col].nCurSize + m_cxSplitterGap;
        }
        y += m_pRowInfo[row].nCurSize + m_cySplitterGap;
    }
    Invalidate(TRUE);
}

// Walks the same offsets as RecalcLayout and returns the row above the bar, or -1. The last row
// has no bar below it. The two walks must change together.
int CSplitterWnd::HitRowBar(CPoint pt) const
{
    int y = m_cyBorder;
    for (int row = 0; row + 1 < m_nRows; ++row) {
        y += m_pRowInfo[row].nCurSize;
        if (pt.y >= y && pt.y < y + m_cySplitterGap)
            return row;
        y += m_cySplitterGap;
    }
    return -1;
}

int CSplitterWnd::HitColBar(CPoint pt) const
{
    int x = m_cxBorder;
    for (int col = 0; col + 1 < m_nCols; ++col) {
        x += m_pColInfo[col].nCurSize;
        if (pt.x >= x && pt.x < x + m_cxSplitterGap)
            return col;
        x += m_cxSplitterGap;
    }
    return -1;
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

void CSplitterWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CBrush face;
    face.CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    dc.FillRect(&client, &face);
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint point)
{
    // Rows win where two bars cross, so at most one of the two track indexes is set. Both at -1
    // means no drag is running.
    m_nTrackRow = HitRowBar(point);
    m_nTrackCol = m_nTrackRow < 0 ? HitColBar(point) : -1;
    if (m_nTrackRow < 0 && m_nTrackCol < 0)
        return;
    m_ptTrackStart = point;
    // Moves are measured from the size and point at the press, not from the previous move, so
    // clamping does not build up an error.
    m_nTrackStartSize = m_nTrackRow >= 0 ? m_pRowInfo[m_nTrackRow].nCurSize : m_pColInfo[m_nTrackCol].nCurSize;
    ::SetCapture(m_hWnd);
}

void CSplitterWnd::OnMouseMove(UINT, CPoint point)
{
    // A size of 120 pressed at y = 125 becomes 90 at y = 95. Only the ideal size changes here;
    // LayoutRowCol limits what is shown to the room there is.
    if (m_nTrackRow >= 0)
        m_pRowInfo[m_nTrackRow].nIdealSize = std::max(0, m_nTrackStartSize + point.y - m_ptTrackStart.y);
    else if (m_nTrackCol >= 0)
        m_pColInfo[m_nTrackCol].nIdealSize = std::max(0, m_nTrackStartSize + point.x - m_ptTrackStart.x);
    else
        return;
    RecalcLayout();
}

void CSplitterWnd::OnLButtonUp(UINT, CPoint)
{
    if (m_nTrackRow < 0 && m_nTrackCol < 0)
        return;
    // Tracking ends before the capture is released, so messages sent during the release already
    // find the splitter idle.
    m_nTrackRow = m_nTrackCol = -1;
    ::ReleaseCapture();
}

BOOL CSplitterWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    POINT pt;
    ::GetCursorPos(&pt);
    CPoint client(pt);
    ScreenToClient(&client);
    if (m_nTrackRow >= 0 || HitRowBar(client) >= 0)
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
    else if (m_nTrackCol >= 0 || HitColBar(client) >= 0)
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
    else
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    // TRUE marks the message as handled, so default processing does not replace the cursor just
    // set.
    return TRUE;
}
