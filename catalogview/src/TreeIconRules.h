// Which of the 24 node icons (TreeIcons.h) a catalog item shows in the tree,
// by itself and under an expanded reference.
#pragma once

#include <functional>

#include "framework/Types.h"

namespace Nomra {
class CCtlgItem;
class CSymbolInfo;
}  // namespace Nomra

namespace CatalogView {

struct TreeImages {
    int normal;
    int selected;
    bool operator==(const TreeImages& o) const { return normal == o.normal && selected == o.selected; }
};

// The icon of a terminal item's symbol: 2 when the library does not know the
// code, 19 for a composite symbol, 16, 17, 18 for a marker, line or fill. A
// symbol of any other kind shows 2 too (15 + its kind would name another
// picture or none).
int SymbolImageIndex(Nomra::CSymbolInfo* symbol);

// A terminal item's icon by its code (the document's library and SymbolImageIndex).
using SymbolImageOf = std::function<int(UINT code)>;

// The icons of an item: a table by its axis count (1: 5, 3: 4, otherwise 3),
// a reference 15, a terminal item its symbol's, anything else the folder (0,
// open 1).
TreeImages ItemImages(Nomra::CCtlgItem& item, const SymbolImageOf& symbolImage);

// The icons of an item's node. Below an expanded reference the item shows
// its link variant: 4 further on for a terminal item, 9 for any other. A
// reference's own node shows the reference icon 15 (the link offset of its
// target would give it the composite symbol's icon or one past the last).
// No result lies past the last image: an offset that would is not applied.
TreeImages NodeImages(Nomra::CCtlgItem& item, bool underReference, bool expandReferences,
                      const SymbolImageOf& symbolImage);

}  // namespace CatalogView
