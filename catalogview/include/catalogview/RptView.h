// CRptView: the report of a catalog branch, shown page by page as the default
// printer will print it, and printed. It owns the report's entries, knows the
// printer's page geometry (report units, 0.1 mm) and lays out the pages.
#pragma once

#include <list>
#include <vector>

#include "catalogview/CatalogviewExport.h"
#include "framework/Array.h"
#include "catalogview/RptItem.h"
#include "gdi/Font.h"
#include "uictl/ScrollView.h"

namespace Nomra {
class CCtlgItem;
class CCtlgTree;
class CSymbolInfo;
}
class CNomraDoc;
class CRptItem;

class CATALOGVIEW_API CRptView : public CScrollView {
    DECLARE_DYNCREATE(CRptView)
public:
    CRptView();
    ~CRptView() override;

    void OnInitialUpdate() override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    // Report content and pagination. SetUpReport makes the fonts, reads the
    // settings and builds the entries of the tree from the start index.
    void SetUpReport();
    void BuildReport(int nStartIndex);
    void DrawPage(CDC* pDC);
    // Reads the "Report" values and the effective margins; TRUE when the
    // entries must be built again.
    BOOL LoadSettings();
    BOOL IsPageVisible(int nPage, CDC* pDC) const;
    CString GetAttributeText(Nomra::CCtlgItem* pItem) const;
    // Tenths of a millimetre with y down, on any device context.
    static void SetReportMapping(CDC* pDC);
    // Deletes the entries and builds them again from the start item.
    void RebuildReport();
    // What OK of the settings sheet does: settings re-read, the range taken.
    void ApplyPrintSettings(BOOL bAllPages, int nFromPage, int nToPage);
    // The page geometry in report units (the printer's, taken at the initial update).
    void SetPageGeometry(const CRect& rcPrintable, CSize sizePaper, CSize sizeOffset);

    INT_PTR GetItemCount() const { return m_arItems.GetSize(); }
    CRptItem* GetItem(INT_PTR i) const { return static_cast<CRptItem*>(m_arItems[i]); }
    // Table column widths: the row-axis column and the group column.
    int GetTableCaptionWidth() const { return m_nW1; }
    int GetTableGroupWidth() const { return m_nW2; }
    // Columns of a table band (at least 1).
    int GetColumnsPerBand() const;
    BOOL ShowAttributes() const { return m_bAttr; }

    // Page range (1-based positions; -1, -1 for all pages).
    int m_nFromPage = -1;
    int m_nToPage = -1;
    BOOL m_bFollowLinks = TRUE;
    BOOL m_bAllIds = TRUE;
    BOOL m_bSymbolBoxes = TRUE;
    BOOL m_bFullDescription = TRUE;
    BOOL m_bLevelIndent = TRUE;
    BOOL m_bPageNumbers = TRUE;
    BOOL m_bAttr = TRUE;
    Nomra::CCtlgTree* m_pTree = nullptr;
    BOOL m_bRebuilding = FALSE;
    int m_nStartIndex = 0;
    int m_nFirstPageNum = 1;
    int m_nPageNumVPos = 1;
    int m_nPageNumHPos = 1;
    int m_nTopMargin = 0;
    int m_nBottomMargin = 0;
    int m_nLeftMargin = 0;
    int m_nRightMargin = 0;
    int m_nStartLevel = 0;
    int m_nPageStart = 0;
    int m_nNextPageStart = 0;
    int m_nItemCount = 0;
    CFont m_fontCaption;
    CFont m_fontText;
    CFont m_fontTableCaption;
    CFont m_fontTableHeader;
    CFont m_fontTableVCaption;
    CFont m_fontTableVValue;
    CFont m_fontPageNumber;
    CObArray m_arItems;
    std::list<int> m_lstPageStarts;
    int m_nPageCounter = 0;
    CRect m_rcPrintable;
    CSize m_sizePaper;
    CSize m_sizeOffset;
    CPrintInfo* m_pPrintInfo = nullptr;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnReportPrint();
    afx_msg void OnNextPage();
    afx_msg void OnUpdateNextPage(CCmdUI* pCmdUI);
    afx_msg void OnPrevPage();
    afx_msg void OnUpdatePrevPage(CCmdUI* pCmdUI);
    afx_msg void OnPrintSettings();

    DECLARE_MESSAGE_MAP()

private:
    void CreateFonts();
    void DeleteItems();
    CNomraDoc* GetNomraDoc() const;
    Nomra::CSymbolInfo* SymbolOf(const Nomra::CCtlgItem* pItem) const;
    void BuildBranch(int nIndex, std::vector<const Nomra::CCtlgItem*>& followed);
    void AddItem(CRptItem* pItem);
    void AddStringItems(Nomra::CCtlgItem* pItem);
    void AddSymbolItem(Nomra::CCtlgItem* pItem);
    void AddTableRows(Nomra::CCtlgItem* pItem);
    CRect LayoutRect(CDC* pDC) const;
    void DrawPageNumber(CDC* pDC, CRect& rcLayout, BOOL bVisible);
    int IndentedLeft(const CRptItem* pItem, int nBaseLeft) const;
    void ReplayHeld(CDC* pDC, int nFirst, int nEnd, CRect rc, int nBaseLeft, BOOL bVisible);
    void SkipPagesBeforeRange(CDC* pDC);
    void DrawPreviewPaper(CDC* pDC);

    int m_nW1 = 47;
    int m_nW2 = 42;
};
