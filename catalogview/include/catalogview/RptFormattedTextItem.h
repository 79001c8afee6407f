// A report entry of one line of formatted-text markup (a description line).
#pragma once

#include "catalogview/RptItem.h"
#include "framework/CString.h"

class CFont;

class CATALOGVIEW_API CRptFormattedTextItem : public CRptItem {
    DECLARE_DYNAMIC(CRptFormattedTextItem)
public:
    CRptFormattedTextItem(int nLevel, CFont* pFont, const CString& text);

    int Draw(CDC* pDC, RECT* pRect, int nMode, BOOL bFirstOnPage, BOOL bVisible) override;

    CString m_strText;
    CFont* m_pFont;
};
