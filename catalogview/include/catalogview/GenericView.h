// CGenericView: the symbol list pane, the upper right pane of a catalog
// window. It shows the item the tree selected: an intermediate item's
// children as rows of 80 x 50 pictures and names, a terminal item selected
// among its parent's children; a table switches it to table mode (its grid is
// drawn by the table display). Pictures are drawn once per symbol code into
// the document's SymbolImageCache; resting the mouse on one opens the
// magnifier.
#pragma once

#include <cstdint>
#include <vector>

#include "catalogview/CatalogviewExport.h"
#include "catalogview/MagnifyWnd.h"
#include "framework/List.h"
#include "gdi/Brush.h"
#include "gdi/Font.h"
#include "gdi/Pen.h"
#include "uictl/ImageList.h"
#include "uictl/ScrollView.h"
#include "uictl/WndExtras.h"

class CNomraDoc;
class CTable3DInfo;

namespace Nomra {
class CCtlgItem;
class CCtlgTable;
class CCtlgTree;
class CSymbolInfo;
}

class CATALOGVIEW_API CGenericView : public CScrollView {
    DECLARE_DYNCREATE(CGenericView)
protected:
    CGenericView();

public:
    ~CGenericView() override;

    enum Mode { modeNone = 0, modeList = 1, modeTable = 2, modeLayers = 4 };
    // Timers of the hover magnifier.
    enum { kHoverTimer = 1, kHoverDelay = 800, kMagnifierTimer = 2, kMagnifierPeriod = 500 };

    RECT m_rcSelection{};                     // the selected row's box as last drawn
    double m_dScale = 1.0;                    // profile "Scale" / 100
    POINT m_ptOrigin{5, 5};
    POINT m_ptContentOrigin{5, 5};
    CTable3DInfo* m_pTable3DInfo = nullptr;   // owned; only for a three-axis table
    Nomra::CCtlgTree* m_pCtlgTree = nullptr;  // borrowed from the frame
    RECT m_rcHover{};                         // the symbol box under the mouse
    BOOL m_bMagnifierShown = FALSE;
    CMagnifyWnd m_wndMagnifier;
    HCURSOR m_hArrowCursor = nullptr;
    HCURSOR m_hPaneCursor = nullptr;          // cursor 1005
    CFont m_fontItem, m_fontAxisCaption, m_fontAxisCaptionVert, m_fontAxisLabel, m_fontAxisLabelVert;
    CPen m_penGrid;
    CBrush m_brushHeader;
    POINT m_ptLastHover{-1, -1};              // content coordinates
    POINT m_ptMouse{-1, -1};                  // client coordinates of the last mouse move
    CPen m_penShadow[4];
    RECT m_rcFocus{};
    int m_nCurrentZ = 0;                      // third-axis value
    int m_nMode = modeNone;
    Nomra::CCtlgTable* m_pCurTable = nullptr;
    Nomra::CCtlgItem* m_pSelectedItem = nullptr;
    CImageList m_imageList;                   // item-kind pictures, bitmap 106
    int m_nHeaderColumns = 0, m_nRowSlots = 0, m_nRows = 0, m_nColumns = 0;
    int m_nSelectedIndex = -1;
    std::vector<int> m_rowSlotCounts;         // slots of each table row, as many as it has rows
    CObList m_itemList;                       // the rows of list mode
    CBitmap m_bmpShadow;                      // a list box's shadow, drawn once, copied for every row

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnDraw(CDC* pDC) override;
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;

    // Switch the pane to the item at a catalog index: its children, the
    // terminal item among its parent's children, the table, the layers.
    void UpdateList(int nIndex);
    void UpdateItem(int nIndex);
    void UpdateTable(int nIndex);
    void UpdateInfo(int nIndex);

    // The 80 x 50 picture of a symbol (white where nothing is drawn); the caller owns it.
    CBitmap* DrawBox(Nomra::CSymbolInfo* pSymbol);
    // Copies a cached picture to rect's top-left, as large as rect.
    static void DrawCachedImage(CDC* pDC, const RECT& rect, CBitmap* pBitmap);

    CNomraDoc* GetDocument() const;
    Nomra::CCtlgItem* GetSelectedItem() const { return m_pSelectedItem; }
    int GetMode() const { return m_nMode; }
    int GetRowCount() const { return int(m_itemList.GetCount()); }
    Nomra::CCtlgItem* GetRowItem(int nRow) const;

    // The item whose symbol box (list mode) holds a content point; its box in *pRect.
    // Where a table item stands: its cell and its slot in the cell.
    struct CellCoords {
        int row = 0, column = 0, z = 0, slot = 0;
    };
    // Table mode: the item in the slot (bWholeSlot) or the symbol box under a
    // content point; the slot or box in *pRect, the item's place in *pCoords.
    Nomra::CCtlgItem* GetItemByPoint(POINT point, RECT* pRect, BOOL bWholeSlot, CellCoords* pCoords);
    RECT GetListItemRect(int nRow) const;
    // The table slot (220 x 125) holding a content point, empty or not; FALSE outside the grid.
    BOOL GetRectSelectedItem(POINT point, RECT* pRect);
    // The text of the table header under a client point (axis captions and labels), "" elsewhere.
    CString TableHeaderTextAt(POINT client) const;
    void SelectItem(UINT nCode);
    // The four-pixel grey shadow below and right of a box.
    void DrawShadowedRect(CDC* pDC, const RECT& rect);
    // The same for a list box (80 x 50) by copies of the shadow drawn once; pMemDC is a
    // memory context the caller keeps for the copies.
    void CopyListBoxShadow(CDC* pDC, CDC* pMemDC, const RECT& box);
    void MagnifySelected(POINT point);

protected:
    void DrawList(CDC* pDC);
    void DrawTable(CDC* pDC);
    void DrawTableCell(CDC* pDC, const RECT& rcCell, int nRow, int nColumn);
    // One line centred in rect, cut with "..." to fit; vertical with a font of escapement 900.
    void SafeTextOut(CDC* pDC, const RECT& rect, const CString& text);
    // Scrolls so that a slot's symbol box comes into view.
    void SelectItemByXYC(int nRow, int nColumn, int nSlot);
    // Shows a cell item of the current table: its third-axis value, scrolled to its slot.
    void GotoTableItem(Nomra::CCtlgItem* pItem);
    void InvalidateContentRect(const RECT& rc);
    // A click in table mode, at a content point: selects the slot's item or nothing.
    void OnTableClick(POINT pt);
    void KeepAxisBarInPlace();
    void DrawLayersInfo(CDC* pDC);
    // The picture of a code from the document's cache, drawn and stored on first need.
    CBitmap* CachedPicture(UINT nCode, Nomra::CSymbolInfo* pSymbol);
    // Drops the document's pictures when the scale setting or the fonts changed.
    void RefreshPictureCache();
    void InvalidateRow(int nRow);
    void DeleteTable3DInfo();
    Nomra::CSymbolInfo* SymbolOf(Nomra::CCtlgItem* pItem);
    POINT ContentPoint(POINT client) const;
    void HideMagnifier();
    void SetStatusText(LPCSTR lpszText);
    bool TakeFrameTree();

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnCtlgcombo();
    afx_msg void OnUpdateNeedSel(CCmdUI* pCmdUI);
    afx_msg void OnEditCopy();
    afx_msg void OnSelectSymbol();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnKillFocus(CWnd* pNewWnd);

    DECLARE_MESSAGE_MAP()
};
