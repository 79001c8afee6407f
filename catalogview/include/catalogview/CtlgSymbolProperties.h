// CCtlgSymbolProperties: the modal dialog "Описание условного знака" that shows
// one symbol's structure (composite parts, layers, colour ranges, sub-markers)
// as a tree and, beside it, the parameters of the selected node in a property
// grid. Nothing edited in the grids is written back to the symbol.
//
// Use: construct with the parent, set m_pSymbol, DoModal.
#pragma once

#include "catalogview/CatalogviewExport.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "uictl/Dialog.h"
#include "uictl/PropertyGrid.h"
#include "uictl/TreeCtrl.h"

namespace Nomra {
class CSymbolInfo;
class CVariantSymbol;
class CColorRamp;
class CMarkerSymbol;
} // namespace Nomra
class CXTPPropertyGridItemUINT;
class CXTPPropertyGridItemShort;

// Where the structure tree goes: a node is added last under its parent (-1 for
// a root) and gets the next number from 0.
class CATALOGVIEW_API CStructureTreeSink {
public:
    virtual ~CStructureTreeSink() = default;
    virtual int AddNode(int nParent, const CString& text, CObject* pData) = 0;
};

class CATALOGVIEW_API CCtlgSymbolProperties : public CDialog {
    DECLARE_DYNAMIC(CCtlgSymbolProperties)
public:
    explicit CCtlgSymbolProperties(CWnd* pParent = nullptr);
    ~CCtlgSymbolProperties() override;

    BOOL OnInitDialog() override;

    // The symbol's structure into the sink; the root node, -1 without a symbol.
    static int BuildStructureTree(Nomra::CSymbolInfo* pSymbol, CStructureTreeSink& sink);
    // What selecting a node with this item data shows: the grid of its kind, or
    // none (NULL data, a fill layer).
    void ShowNode(CObject* pData);
    CPropertyGridCtrl* GetShownGrid() const { return m_pShownGrid; }

    CTreeCtrl m_wndTree;
    CPropertyGridCtrl m_wndMarkerGrid;
    CPropertyGridCtrl m_wndRangeGrid;
    CPropertyGridCtrl m_wndLineGrid;
    CRect m_rcPlaceholder;
    CPropertyGridCtrl* m_pShownGrid = nullptr;
    Nomra::CSymbolInfo* m_pSymbol = nullptr;

    // The values the grids show.
    UINT m_nGlyph = 0;
    int m_bOriented = 0;
    int m_bFlip = 0;
    Nomra::LineSymbol2Data m_LineData{};
    int m_bPatterned = 0;
    CString m_strFaceName;
    COLORREF m_crRangeFrom = 0;
    COLORREF m_crRangeTo = 0;
    COLORREF m_crMarker = 0;
    COLORREF m_crLine = 0;

protected:
    afx_msg void OnSelchangedTree(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    void FillTree();
    void CreateGrids();
    // A grid in the placeholder's rectangle with its one category; then expanded and hidden.
    int BeginGrid(CPropertyGridCtrl& grid, LPCSTR lpszCategory);
    void EndGrid(CPropertyGridCtrl& grid, int nCategory);
    void CreateRangeGrid();
    void CreateMarkerGrid();
    void CreateLineGrid();
    void ShowRamp(const Nomra::CColorRamp* pRamp);
    void ShowMarker(const Nomra::CMarkerSymbol* pMarker);
    void ShowLine(Nomra::CLineSymbol* pLine);

    CXTPPropertyGridItemUINT* m_pGlyphItem = nullptr;
    // Cell height, cell width, glyph height, glyph width, offset x, offset y.
    CXTPPropertyGridItemShort* m_pMarkerNumbers[6] = {};
    // Width, pattern offset, delay, dash, gap, line ends.
    CXTPPropertyGridItemShort* m_pLineNumbers[6] = {};
};
