// A plain view that paints its name and keeps the hints it was sent: a stand-in
// pane for tests and for hosts that leave a pane slot empty.
#pragma once

#include <vector>

#include "catalogview/CatalogviewExport.h"
#include "framework/CString.h"
#include "ui/View.h"

class CATALOGVIEW_API CPlainPaneView : public CView {
    DECLARE_DYNAMIC(CPlainPaneView)
public:
    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    // Every hint the framework handed this pane, in order.
    std::vector<LPARAM> m_hints;

protected:
    CPlainPaneView() = default;
    virtual CString PaneName() const = 0;
    // Lines painted below the name, at most nMax of them.
    virtual std::vector<CString> PaneLines(int) const { return {}; }
};

