// The update hints through which the panes of a catalog window talk, and the
// rules every pane applies before it acts on one.
#pragma once

#include "catalogview/CatalogviewExport.h"
#include "ui/WinDefs.h"

class CView;

enum : LPARAM {
    HINT_SELECT_ITEM = 10,       // a catalog item was selected
    HINT_CLEAR_LIST = 13,        // the symbol list empties itself
    HINT_GOTO_ITEM = 16,         // move to a catalog item (search result, link)
    HINT_SHOW_DESCRIPTION = 17,  // show a catalog item's descriptions (or none)
    HINT_LEVEL_UP = 21,          // select the parent of the current node
    HINT_SET_TREE = 22,          // the frame was given its catalog tree
    HINT_TOGGLE_IDS = 23,        // the show-all-identifiers flag changed
    HINT_COLLAPSE_TREE = 24,     // collapse the whole tree
    HINT_CHANGE_TREE = 278       // another catalog tree for the HTML tab
};

// Whether the hint was sent by a view of another frame than the pane's own; a
// hint with no sender comes from the document and reaches every window.
CATALOGVIEW_API bool IsHintFromOtherFrame(const CView* pPane, const CView* pSender);
// Whether the pane stands in the active catalog window: its frame is the active
// child of the MDI main frame. A pane whose frame is not a catalog window
// (CNomraFrame) always counts as active.
CATALOGVIEW_API bool IsInActiveCatalogWindow(const CView* pPane);
// The hints the tree pane acts on only in the active catalog window (16, 21, 22, 24).
CATALOGVIEW_API bool IsActiveWindowHint(LPARAM lHint);
