// CCtlgInfoView: the view of the symbol information window. It lists the
// symbol's catalog item and attributes, then every layer with its title, a
// small picture and the layer's parameter text (for a composite symbol the
// fill's layers and the outline's layers under their own headings). It draws
// from the borrowed symbol at every paint and keeps no pictures.
#pragma once

#include "catalogview/CatalogviewExport.h"
#include "gdi/Font.h"
#include "uictl/ScrollView.h"

class CBitmap;

namespace Nomra {
class CSymbolInfo;
class CVariantSymbol;
} // namespace Nomra

class CATALOGVIEW_API CCtlgInfoView : public CScrollView {
    DECLARE_DYNCREATE(CCtlgInfoView)
public:
    ~CCtlgInfoView() override;

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

    // The 80 x 50 picture of one layer drawn alone (its link to the next layer
    // cut meanwhile) in the field (0, 0)-(78, 48): on white, or on black when the
    // layer's colour is exactly white. The caller owns the bitmap.
    static CBitmap* CreateLayerPicture(Nomra::CVariantSymbol* pLayer);
    // The layers of the symbol's chain, twice as many for a composite symbol.
    static int CountScrollLayers(Nomra::CSymbolInfo* pSymbol);

    int m_nTextWidth = 0;                  // client width at the last drawing
    CFont m_font;                          // "Tahoma" 9 pt, Cyrillic
    Nomra::CSymbolInfo* m_pSymbol = nullptr; // borrowed from the frame

protected:
    CCtlgInfoView();

    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);

    DECLARE_MESSAGE_MAP()

private:
    // A text block at y (x 5 to the client width less 5): measured, drawn, and
    // the next y below it.
    int DrawTextBlock(CDC* pDC, const CString& text, int y, int nHeight = 0);
    int DrawLayerList(CDC* pDC, Nomra::CVariantSymbol* pFirst, int y);
    int DrawLayerBlock(CDC* pDC, Nomra::CVariantSymbol* pLayer, int nNumber, int y);
    int DrawLayerBox(CDC* pDC, Nomra::CVariantSymbol* pLayer, int y);
};
