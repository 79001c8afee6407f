/*
 * Lets a splitter hide one row and one column and bring them back without destroying the panes.
 * Since the splitter finds panes by control id, hiding moves the pane to a parking id and
 * renumbers those behind it; showing reverses this. The hidden size waits in the info slot just
 * past the reduced count. A hidden index of -1 means that nothing is hidden.
 */
#include "catalogview/NomraSplitWnd.h"

#include "ui/FrameWnd.h"
#include "ui/View.h"

IMPLEMENT_DYNAMIC(CNomraSplitWnd, CSplitterWnd)

CNomraSplitWnd::CNomraSplitWnd() = default;

// Falls back on the focus window when the frame has no active view. The position is checked only
// if the caller asks for row or column; then a window that is not a pane of this splitter yields
// null.
CWnd* CNomraSplitWnd::GetActivePane(int* pRow, int* pCol)
{
    CFrameWnd* pFrame = GetParentFrame();
    CWnd* pView = pFrame ? static_cast<CWnd*>(pFrame->GetActiveView()) : nullptr;
    if (!pView)
        pView = GetFocus();
    if (pView && (pRow || pCol)) {
        int row = 0, col = 0;
        if (!IsChildPane(pView, &row, &col))
            return nullptr;
        if (pRow)
            *pRow = row;
        if (pCol)
            *pCol = col;
    }
    return pView;
}

// Refuses an index out of range, the last remaining row, and a second hidden row.
void CNomraSplitWnd::HideRow(int rowHide)
{
    if (rowHide < 0 || rowHide >= m_nRows || m_nRows < 2 || m_nHiddenRow >= 0)
        return;
    m_nHiddenRow = rowHide;
    int rowActive = 0, colActive = 0;
    if (GetActivePane(&rowActive, &colActive) && rowActive == rowHide) {
        // Activation moves to the next row, or to row 0 after the last, while the ids are still
        // unchanged: hiding row 1 of 2 activates row 0.
        if (++rowActive >= m_nRows)
            rowActive = 0;
        SetActivePane(rowActive, colActive);
    }
    for (int col = 0; col < m_nCols; ++col) {
        CWnd* pPaneHide = GetPane(rowHide, col);
        if (!pPaneHide)
            continue;
        pPaneHide->ShowWindow(SW_HIDE);
        // With two rows and one column, hiding row 0 parks its pane at first id + 2, and the pane
        // of row 1 takes over the id of row 0.
        pPaneHide->SetDlgCtrlID(AFX_IDW_PANE_FIRST + col * 16 + m_nRows);
        for (int row = rowHide + 1; row < m_nRows; ++row)
            if (CWnd* pPane = GetPane(row, col))
                pPane->SetDlgCtrlID(IdFromRowCol(row - 1, col));
    }
    --m_nRows;
    m_pRowInfo[m_nRows].nCurSize = m_pRowInfo[rowHide].nCurSize;
    RecalcLayout();
}

void CNomraSplitWnd::ShowRow()
{
    if (m_nHiddenRow < 0)
        return;
    int rowNew = m_nHiddenRow;
    m_nHiddenRow = -1;
    // The slot must be read before the count grows, because it is indexed by the reduced count:
    // with one row left it is slot 1.
    int cyNew = m_pRowInfo[m_nRows].nCurSize;
    ++m_nRows;
    for (int col = 0; col < m_nCols; ++col) {
        CWnd* pPaneShow = GetDlgItem(AFX_IDW_PANE_FIRST + col * 16 + m_nRows);
        if (!pPaneShow)
            continue;
        pPaneShow->ShowWindow(SW_SHOWNA);
        // Runs from the last row upwards, so each pane moves to an id that has already been
        // vacated.
        for (int row = m_nRows - 2; row >= rowNew; --row)
            if (CWnd* pPane = GetPane(row, col))
                pPane->SetDlgCtrlID(IdFromRowCol(row + 1, col));
        pPaneShow->SetDlgCtrlID(IdFromRowCol(rowNew, col));
    }
    // The visible rows pass their current sizes one place down, and the returning row asks for the
    // height it had before.
    for (int row = rowNew + 1; row < m_nRows; ++row)
        m_pRowInfo[row].nIdealSize = m_pRowInfo[row - 1].nCurSize;
    m_pRowInfo[rowNew].nIdealSize = cyNew;
    RecalcLayout();
}

void CNomraSplitWnd::HideColumn(int colHide)
{
    if (colHide < 0 || colHide >= m_nCols || m_nCols < 2 || m_nHiddenCol >= 0)
        return;
    m_nHiddenCol = colHide;
    int rowActive = 0, colActive = 0;
    if (GetActivePane(&rowActive, &colActive) && colActive == colHide) {
        if (++colActive >= m_nCols)
            colActive = 0;
        SetActivePane(rowActive, colActive);
    }
    for (int row = 0; row < m_nRows; ++row) {
        CWnd* pPaneHide = GetPane(row, colHide);
        if (!pPaneHide)
            continue;
        pPaneHide->ShowWindow(SW_HIDE);
        // Parks the pane in the column position just past the last one, keeping its row, so
        // ShowColumn can find it there.
        pPaneHide->SetDlgCtrlID(AFX_IDW_PANE_FIRST + row * 16 + m_nCols);
        for (int col = colHide + 1; col < m_nCols; ++col)
            if (CWnd* pPane = GetPane(row, col))
                pPane->SetDlgCtrlID(IdFromRowCol(row, col - 1));
    }
    --m_nCols;
    m_pColInfo[m_nCols].nCurSize = m_pColInfo[colHide].nCurSize;
    RecalcLayout();
}

void CNomraSplitWnd::ShowColumn()
{
    if (m_nHiddenCol < 0)
        return;
    int colNew = m_nHiddenCol;
    m_nHiddenCol = -1;
    int cxNew = m_pColInfo[m_nCols].nCurSize;
    ++m_nCols;
    for (int row = 0; row < m_nRows; ++row) {
        CWnd* pPaneShow = GetDlgItem(AFX_IDW_PANE_FIRST + row * 16 + m_nCols);
        if (!pPaneShow)
            continue;
        pPaneShow->ShowWindow(SW_SHOWNA);
        // As with rows, going from the last column backwards avoids two panes with the same id.
        for (int col = m_nCols - 2; col >= colNew; --col)
            if (CWnd* pPane = GetPane(row, col))
                pPane->SetDlgCtrlID(IdFromRowCol(row, col + 1));
        pPaneShow->SetDlgCtrlID(IdFromRowCol(row, colNew));
    }
    for (int col = colNew + 1; col < m_nCols; ++col)
        m_pColInfo[col].nIdealSize = m_pColInfo[col - 1].nCurSize;
    m_pColInfo[colNew].nIdealSize = cxNew;
    RecalcLayout();
}
