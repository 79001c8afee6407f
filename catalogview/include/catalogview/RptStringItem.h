// A report entry of texts: a caption, optionally a formatted description and an
// attribute text below it.
#pragma once

#include "catalogview/RptItem.h"
#include "framework/CString.h"

class CFont;

class CATALOGVIEW_API CRptStringItem : public CRptItem {
    DECLARE_DYNAMIC(CRptStringItem)
public:
    CRptStringItem(int nLevel, CFont* pFont1, CFont* pFont2, const CString& caption,
                   const CString& description = CString(), const CString& attributes = CString());

    int Draw(CDC* pDC, RECT* pRect, int nMode, BOOL bFirstOnPage, BOOL bVisible) override;

    CFont* m_pFont1;
    CFont* m_pFont2;
    CString m_strCaption;
    CString m_strDescription;  // formatted-text markup
    CString m_strAttributes;
};
