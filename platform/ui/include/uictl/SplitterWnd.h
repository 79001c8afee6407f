// CSplitterWnd: a static splitter, a grid of panes (rows x columns) separated by
// bars the user can drag. Pane (row, col) is the child with id IdFromRowCol; the
// rows and columns beyond m_nRows / m_nCols keep their panes but are not laid out,
// which is how a derived splitter hides a row or a column. Layout is done here
// (MoveWindow on the panes), so it is the same headless and on screen.
#pragma once

#include <vector>

#include "ui/AfxRes.h"
#include "ui/CreateContext.h"
#include "ui/Wnd.h"

struct CRowColInfo {
    int nMinSize;   // below this the row or column is not shown
    int nIdealSize; // the size asked for
    int nCurSize;   // the size the last layout gave
};

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                      UINT nID = AFX_IDW_PANE_FIRST);
    // A pane of class pViewClass at (row, col); sizeInit becomes the ideal width of
    // the column and the ideal height of the row.
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;

    CWnd* GetPane(int row, int col) const;
    BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol);
    int IdFromRowCol(int row, int col) const;

    // The frame's active view when it is a pane of this splitter (with its row and column).
    virtual CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr);
    virtual void SetActivePane(int row, int col, CWnd* pWnd = nullptr);
    virtual void ActivateNext(BOOL bPrev = FALSE);
    virtual void RecalcLayout();

    // Bars between panes and the outer border, in pixels.
    int m_cxSplitterGap = 6;
    int m_cySplitterGap = 6;
    int m_cxBorder = 0;
    int m_cyBorder = 0;

protected:
    int m_nMaxRows = 0;
    int m_nMaxCols = 0;
    int m_nRows = 0;
    int m_nCols = 0;
    CRowColInfo* m_pRowInfo = nullptr;
    CRowColInfo* m_pColInfo = nullptr;

    // Dragging a bar: which one (row or column index before it), -1 when none.
    int m_nTrackRow = -1;
    int m_nTrackCol = -1;
    CPoint m_ptTrackStart;
    int m_nTrackStartSize = 0;

    // The bar under a client point: row or column index, or -1.
    int HitRowBar(CPoint pt) const;
    int HitColBar(CPoint pt) const;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

    DECLARE_MESSAGE_MAP()

private:
    std::vector<CRowColInfo> m_rows;
    std::vector<CRowColInfo> m_cols;
};
