// CTextPreviewWnd: a window that shows formatted-text markup as it is drawn:
// through a screen drawing context, in its own font, wrapped at the window's
// width, with markup errors painted in place of the text.
#pragma once

#include "framework/CString.h"
#include "gdi/DC.h"
#include "rendercore/RenderCoreApi.h"
#include "ui/Wnd.h"

class RENDERCORE_API CTextPreviewWnd : public CWnd {
public:
    CTextPreviewWnd();
    ~CTextPreviewWnd() override;

    CFont m_font;
    CString m_strText;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
