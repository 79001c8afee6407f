// Fills the catalog tree pane's control with the nodes of a catalog: every
// item at its place, references expanded in place, the icons of
// TreeIconRules.h. The pane's UpdateTree and InsertCtlgItem are built on it.
#pragma once

#include <vector>

#include "TreeIconRules.h"
#include "uictl/TreeCtrl.h"

namespace Nomra {
class CCtlgTree;
}

namespace CatalogView {

class CtlgNodeInserter {
public:
    // More nodes than a catalog holds even with its references expanded; a
    // catalog whose references would expand to more stops expanding there.
    static constexpr int kMaxNodes = 200000;
    // References nested deeper than this are not expanded (the insertion recurses).
    static constexpr size_t kMaxDepth = 512;

    CtlgNodeInserter(CTreeCtrl& tree, Nomra::CCtlgTree& catalog, SymbolImageOf symbolImage,
                     int maxNodes = kMaxNodes);

    // The top-level items in order, each with what lies below it.
    void InsertTopLevel(bool expandReferences);

    // The item at a catalog index as a node under parent (TVI_ROOT for the
    // top level), appended after the nodes already there, with its children.
    // noNode: the parent stands for the item, only its children are
    // inserted; underReference: the item is seen through a reference;
    // subItems: a table's cell items get nodes too. A reference, with
    // expandReferences, shows its target's children below its own node
    // (display flag 0) or its target in its place (any other flag); one that
    // leads back to an item being inserted above it is not expanded, so no
    // expansion goes on for ever. Returns the item's node (the parent with
    // noNode).
    HTREEITEM InsertCtlgItem(int index, HTREEITEM parent, bool noNode, bool underReference, bool subItems,
                             bool expandReferences);

    // Whether the node bound cut the expansion short.
    bool Truncated() const { return m_truncated; }

private:
    HTREEITEM InsertNode(HTREEITEM parent, Nomra::CCtlgItem* item, TreeImages images);
    bool OnPath(int index) const;

    CTreeCtrl& m_tree;
    Nomra::CCtlgTree& m_catalog;
    SymbolImageOf m_symbolImage;
    int m_maxNodes;
    int m_nodes = 0;
    bool m_truncated = false;
    std::vector<int> m_path;  // catalog indexes being inserted, outermost first
};

}  // namespace CatalogView
