// A report entry of a terminal item: its symbol box with the texts beside it.
#pragma once

#include "catalogview/RptStringItem.h"

class CATALOGVIEW_API CRptSymbolItem : public CRptStringItem {
    DECLARE_DYNAMIC(CRptSymbolItem)
public:
    CRptSymbolItem(int nLevel, CFont* pFont1, CFont* pFont2, const CString& caption, const CString& description,
                   const CString& attributes, Nomra::CSymbolInfo* pSymbol);

    // Never held: the box and its texts are drawn together or not at all.
    int Draw(CDC* pDC, RECT* pRect, int nMode, BOOL bFirstOnPage, BOOL bVisible) override;

    Nomra::CSymbolInfo* m_pSymbol;  // borrowed from the library; may be NULL
};
