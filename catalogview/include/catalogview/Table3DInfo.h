// CTable3DInfo: the bar above a three-axis catalog table. It names the third
// axis ("<caption>:") and offers its labels in a drop-down list (control
// 1020); a choice is sent to the parent as command 1020.
#pragma once

#include "catalogview/CatalogviewExport.h"
#include "framework/CString.h"
#include "uictl/Controls.h"

class CFont;

namespace Nomra {
class CCtlgTable;
}

class CATALOGVIEW_API CTable3DInfo : public CWnd {
public:
    enum { IDC_AXIS_COMBO = 1020 };
    using CWnd::Create;

    CComboBox m_wndCombo;
    CString m_strCaption;

    // A child of pParent at rect, widened to hold the caption and the widest
    // label (rect comes back with the width used). The default GUI font is
    // used whatever pFont is.
    BOOL Create(CWnd* pParent, RECT& rect, CFont* pFont, Nomra::CCtlgTable* pTable);
    int GetSelectedAxis() const;
    void SetSelectedAxis(int nIndex);

protected:
    afx_msg void OnPaint();
    afx_msg void OnSelchange();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()
};
