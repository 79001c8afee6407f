// CTreeView: a view that is a tree control. The view's window shows the tree, so
// the tree's notifications come from the view and reach its own map reflected
// (ON_NOTIFY_REFLECT) before its parent sees them.
#pragma once

#include "uictl/TreeCtrl.h"
#include "ui/View.h"

class CTreeView : public CView {
    DECLARE_DYNCREATE(CTreeView)
public:
    CTreeView();
    ~CTreeView() override;

    CTreeCtrl& GetTreeCtrl() const { return m_tree; }
    void OnDraw(CDC* pDC) override;

protected:
    mutable CTreeCtrl m_tree;
};
