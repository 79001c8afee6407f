// CMagnifyWnd: the borderless popup that shows the symbol under the mouse
// enlarged by the profile factor "Magnify" (percent, default 280). One lives
// in every symbol list pane, which shows and hides it.
#pragma once

#include "catalogview/CatalogviewExport.h"
#include "ui/Wnd.h"

namespace Nomra {
class CSymbolInfo;
}

class CATALOGVIEW_API CMagnifyWnd : public CWnd {
public:
    CMagnifyWnd();

    double m_dFactor = 2.8;
    Nomra::CSymbolInfo* m_pSymbol = nullptr; // borrowed; the last one shown

    // The hidden popup of pParent; the factor comes from the profile now.
    BOOL CreateMagnifier(CWnd* pParent);
    // Shows the symbol at a screen point (240 x 150, not activated) and paints
    // it at once; no symbol leaves the window as it is.
    void Show(int x, int y, Nomra::CSymbolInfo* pSymbol);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();

    DECLARE_MESSAGE_MAP()
};
