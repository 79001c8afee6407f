// CNomraSplitWnd: a static splitter that can hide one row and one column and
// show them again with their former sizes.
#pragma once

#include "catalogview/CatalogviewExport.h"
#include "uictl/SplitterWnd.h"

class CATALOGVIEW_API CNomraSplitWnd : public CSplitterWnd {
    DECLARE_DYNAMIC(CNomraSplitWnd)
public:
    CNomraSplitWnd();

    int m_nHiddenCol = -1;
    int m_nHiddenRow = -1;

    // The frame's active view, else the focus window; asked with row and column,
    // only one of this splitter's panes.
    CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr) override;
    void HideRow(int rowHide);
    void ShowRow();
    void HideColumn(int colHide);
    void ShowColumn();
};
