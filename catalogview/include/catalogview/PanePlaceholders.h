// Plain views that stand in the catalog window's pane slots until the real
// panes replace them: the catalog tree pane and the symbol list pane. Each paints its name (the tree pane also the items of
// its frame's catalog, indented by level) and keeps the hints it was sent.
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

class CATALOGVIEW_API CCtlgTreeView : public CPlainPaneView {
    DECLARE_DYNCREATE(CCtlgTreeView)
public:
    // Catalog index of the current node; -1 without one.
    int GetCurrentCtlgIndex() const { return -1; }

protected:
    CString PaneName() const override { return "Каталог"; }
    std::vector<CString> PaneLines(int nMax) const override;
};

class CATALOGVIEW_API CGenericView : public CPlainPaneView {
    DECLARE_DYNCREATE(CGenericView)
protected:
    CString PaneName() const override { return "Условные знаки"; }
};

