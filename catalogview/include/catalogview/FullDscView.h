// CFullDscView: the "Описание" tab of the description pane. It draws the long
// text (comment) of the catalog item last shown as formatted text, scrolled
// vertically when it is taller than the tab.
#pragma once

#include "catalogview/CatalogviewExport.h"
#include "gdi/Font.h"
#include "uictl/ScrollView.h"

class CNomraDoc;
namespace Nomra {
class CCtlgItem;
}

class CATALOGVIEW_API CFullDscView : public CScrollView {
    DECLARE_DYNCREATE(CFullDscView)
protected:
    CFullDscView();

public:
    ~CFullDscView() override;

    // The text tab is made without a document: NULL.
    CNomraDoc* GetDocument() const;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;
    // Measures (draw false) or draws the text; its height in device units.
    int draw_and_calculate(CDC* pDC, const CString& text, bool draw);

    Nomra::CCtlgItem* m_pCurrentItem = nullptr;
    CFont m_Font;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    // Scroll sizes for the current item's text at the client width.
    void Measure();
};
