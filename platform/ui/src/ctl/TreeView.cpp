/*
 * A view that gives its tree, m_tree, itself as the host window and draws nothing of its own.
 */
#include "uictl/TreeView.h"

IMPLEMENT_DYNCREATE(CTreeView, CView)

CTreeView::CTreeView()
{
    m_tree.SetHostWnd(this);
}

CTreeView::~CTreeView() = default;

void CTreeView::OnDraw(CDC*)
{
}
