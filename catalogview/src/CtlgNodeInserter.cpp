/*
 * Walks a catalog depth first and adds nodes to a tree control, with references opened below their
 * own node or replaced by their target. InsertTopLevel starts the walk at the top-level items, and
 * InsertCtlgItem calls itself for children and reference targets. m_path holds the indexes of the
 * calls still running, by which a reference back to an open item is recognised. Nodes are added in
 * InsertNode alone, so the bound m_maxNodes is kept there.
 */
#include "CtlgNodeInserter.h"

#include <algorithm>

#include "nomralib32/catalogs/CtlgRef.h"
#include "nomralib32/catalogs/CtlgTree.h"

namespace CatalogView {

namespace {

// Keeps an index on the insertion path while it lives.
class PathEntry {
public:
    // The destructor removes the last index, so these objects have to end in reverse order, as
    // locals of nested calls do.
    PathEntry(std::vector<int>& path, int index) : m_path(path) { m_path.push_back(index); }
    ~PathEntry() { m_path.pop_back(); }

private:
    std::vector<int>& m_path;
};

}  // namespace

CtlgNodeInserter::CtlgNodeInserter(CTreeCtrl& tree, Nomra::CCtlgTree& catalog, SymbolImageOf symbolImage,
                                   int maxNodes)
    : m_tree(tree), m_catalog(catalog), m_symbolImage(std::move(symbolImage)), m_maxNodes(maxNodes)
{
}

bool CtlgNodeInserter::OnPath(int index) const
{
    return std::find(m_path.begin(), m_path.end(), index) != m_path.end();
}

HTREEITEM CtlgNodeInserter::InsertNode(HTREEITEM parent, Nomra::CCtlgItem* item, TreeImages images)
{
    // The caller gets null and inserts nothing below the refused node.
    if (m_nodes >= m_maxNodes) {
        m_truncated = true;
        return nullptr;
    }
    ++m_nodes;
    return m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, item->m_strName,
                             images.normal, images.selected, 0, 0, LPARAM(item), parent, TVI_LAST);
}

void CtlgNodeInserter::InsertTopLevel(bool expandReferences)
{
    if (m_catalog.GetSize() == 0)
        return;
    int index = 0;
    do {
        InsertCtlgItem(index, TVI_ROOT, false, false, false, expandReferences);
    } while (m_catalog.GetNextSibling(index));
}

HTREEITEM CtlgNodeInserter::InsertCtlgItem(int index, HTREEITEM parent, bool noNode, bool underReference,
                                           bool subItems, bool expandReferences)
{
    if (index < 0 || index >= m_catalog.GetSize())
        return parent;
    PathEntry entry(m_path, index);
    Nomra::CCtlgItem* item = m_catalog[index];
    const TreeImages images = NodeImages(*item, underReference, expandReferences, m_symbolImage);

    if (Nomra::CCtlgRef* ref = Nomra::CCtlgRef::FromItem(item); ref && expandReferences) {
        const int target = ref->m_pTarget ? m_catalog.FindIndex(ref->m_pTarget, 0) : -1;
        // The reference's own index is on the path as well. If item 3 contains reference 7 to item
        // 3, the path is 3, 7 and the target is found on it, so 7 becomes a plain node.
        const bool expands = target >= 0 && !OnPath(target) && m_path.size() < kMaxDepth;
        if (ref->m_bDisplay != 0 && expands)
            return InsertCtlgItem(target, parent, false, true, subItems, expandReferences);
        HTREEITEM node = InsertNode(parent, ref, images);
        if (node && expands && ref->m_bDisplay == 0)
            InsertCtlgItem(target, node, true, true, subItems, expandReferences);
        return node;
    }

    HTREEITEM node = noNode ? parent : InsertNode(parent, item, images);
    if (!node)
        return parent;
    int child = index;
    if (m_catalog.GetChild(child)) {
        do {
            InsertCtlgItem(child, node, false, underReference, subItems, expandReferences);
        } while (m_catalog.GetNextSibling(child));
    }
    // An item without cells answers with itself as its first sub-item; without this test it would
    // appear again below its own node.
    if (subItems && item->GetFirstSubItem() != item) {
        for (Nomra::CCtlgItem* sub = item->GetFirstSubItem(); sub; sub = item->GetNextSubItem())
            InsertNode(node, sub, TreeImages{2, 2});
    }
    return node;
}

}  // namespace CatalogView
