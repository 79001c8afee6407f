// One row of a catalog table in the report: a symbol box with its caption per
// column, the heading cells above the first row on a page, and the vertical
// columns of the row axis when the row closes its table or group.
#pragma once

#include <vector>

#include "catalogview/RptItem.h"
#include "framework/CString.h"

class CFont;
class CRptView;
namespace Nomra {
class CCtlgItem;
}

// Column width of a table in the report.
#define RPT_COLUMN_WIDTH 540

class CATALOGVIEW_API CRptRowItem : public CRptItem {
    DECLARE_DYNAMIC(CRptRowItem)
public:
    CRptRowItem(CRptView* pView, int nLevel);

    // Never held.
    int Draw(CDC* pDC, RECT* pRect, int nMode, BOOL bFirstOnPage, BOOL bVisible) override;
    // The row's height: 38 mm and 3.5 mm per attribute line.
    int GetHeight() const { return 380 + 35 * m_nAttrLines; }
    int GetCellCount() const { return int(m_arItems.size()); }

    CRptView* m_pView;
    int m_nAttrLines = 0;
    BYTE m_bFirstRow = 0;
    BYTE m_bFirstInGroup = 0;
    BYTE m_bLastRow = 0;
    BYTE m_bLastInGroup = 0;
    CFont* m_pTableCaptionFont = nullptr;
    CFont* m_pTableHeaderFont = nullptr;
    CFont* m_pTableVCaptionFont = nullptr;
    CFont* m_pTableVValueFont = nullptr;
    CFont* m_pTextFont = nullptr;
    CString m_strRowCaption;     // the row axis's caption
    CString m_strRowValue;       // this row's value on the row axis
    CString m_strColumnCaption;  // the column axis's caption; empty for one axis
    std::vector<Nomra::CCtlgItem*> m_arItems;
    std::vector<Nomra::CSymbolInfo*> m_arSymbols;
    std::vector<CString> m_arHeadings;

    // Rows drawn since the current table's (group's) first row on the page.
    static int s_nTableCounter;
    static int s_nGroupCounter;

private:
    void DrawCells(CDC* pDC, int x0, int nTop);
    void DrawColumns(CDC* pDC, const RECT& r, int nTop, bool bCloseTable, bool bCloseGroup);
};
