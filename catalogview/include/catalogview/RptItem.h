// The report's entries. The report view keeps them in walk order; each one
// places itself on the page through Draw. Report units are 0.1 mm, y down.
#pragma once

#include "catalogview/CatalogviewExport.h"
#include "framework/Object.h"
#include "gdi/DC.h"

namespace Nomra {
class CSymbolInfo;
}

// Draw results.
#define RPT_DRAWN 1
#define RPT_HELD (-1)
#define RPT_NOFIT 0
// Draw modes: the page engine's pass, and the replay of a held run.
#define RPT_MODE_LAYOUT 0
#define RPT_MODE_REPLAY 1

class CATALOGVIEW_API CRptItem : public CObject {
    DECLARE_DYNAMIC(CRptItem)
public:
    explicit CRptItem(int nLevel = 0) : m_nLevel(nLevel) {}

    // The rectangle's left, right and bottom bound the item, its top is where
    // the item starts and on return where the next one starts. 1: drawn (when
    // visible); -1: fits but is held to be drawn with what follows; 0: does not
    // fit on this page.
    virtual int Draw(CDC* pDC, RECT* pRect, int nMode, BOOL bFirstOnPage, BOOL bVisible) = 0;

    int m_nLevel;
};

// A box with a symbol painted in it (a crossed box without one); bWhite fills
// it white first (table cells). Outlined with the black pen.
void DrawSymbolBox(CDC* pDC, Nomra::CSymbolInfo* pSymbol, const RECT& box, bool bWhite);
// Text centred in a cell, cut with "..." when longer than the cell, in the font
// selected on pDC; bVertical for text turned by 90 degrees.
void DrawCaption(CDC* pDC, RECT cell, const CString& text, bool bVertical);
