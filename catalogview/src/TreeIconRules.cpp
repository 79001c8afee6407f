/*
 * Chooses image numbers in the tree icon strip for catalog items. SymbolImageIndex handles a
 * symbol, ItemImages an item by itself, and NodeImages starts from the latter and moves to the
 * link variant when the item lies below an expanded reference. The functions keep no state; the
 * symbol lookup comes in as a callback.
 */
#include "TreeIconRules.h"

#include "TreeIcons.h"
#include "nomralib32/symbols/CompositeSymbolInfo.h"
#include "nomralib32/catalogs/CtlgRef.h"
#include "nomralib32/catalogs/CtlgTable.h"
#include "nomralib32/symbols/VariantSymbol.h"

namespace CatalogView {

namespace {

// These numbers must follow the order in which Icons() in TreeIcons.cpp fills the strip.
constexpr int kFolder = 0, kFolderOpen = 1, kNoSymbol = 2, kTable = 3, kStackedTables = 4, kColumnTable = 5;
constexpr int kReference = 15, kSymbolBase = 15, kComposite = 19;
constexpr int kTerminalLink = 4, kOtherLink = 9;

}  // namespace

int SymbolImageIndex(Nomra::CSymbolInfo* symbol)
{
    if (!symbol)
        return kNoSymbol;
    // Tested before the type number, so a composite gets 19 whatever TypeIs returns.
    if (dynamic_cast<Nomra::CCompositeSymbolInfo*>(symbol))
        return kComposite;
    const UINT type = symbol->TypeIs();
    return Nomra::IsLayerType(type) ? kSymbolBase + int(type) : kNoSymbol;
}

TreeImages ItemImages(Nomra::CCtlgItem& item, const SymbolImageOf& symbolImage)
{
    // The table test precedes the switch, so a table never falls through to the folder icons.
    if (const Nomra::CCtlgTable* table = Nomra::CCtlgTable::FromItem(&item)) {
        const int axes = table->GetAxisCount();
        const int image = axes == 1 ? kColumnTable : axes == 3 ? kStackedTables : kTable;
        return TreeImages{image, image};
    }
    switch (item.m_nKind) {
    case Nomra::CCtlgItem::kindRef:
        return TreeImages{kReference, kReference};
    case Nomra::CCtlgItem::kindTerminal: {
        // Calling an empty std::function would throw, so a missing callback gives the empty box
        // instead.
        const int image = symbolImage ? symbolImage(item.m_nCode) : kNoSymbol;
        return TreeImages{image, image};
    }
    default:
        return TreeImages{kFolder, kFolderOpen};
    }
}

TreeImages NodeImages(Nomra::CCtlgItem& item, bool underReference, bool expandReferences,
                      const SymbolImageOf& symbolImage)
{
    // Returns before any offset is added: 15 + 9 = 24 would lie past the last image, 23.
    if (Nomra::CCtlgRef::FromItem(&item))
        return TreeImages{kReference, kReference};
    TreeImages images = ItemImages(item, symbolImage);
    if (underReference && expandReferences) {
        // A folder's pair 0 and 1 becomes 9 and 10; a marker's 16 becomes 20.
        const int offset = item.m_nKind == Nomra::CCtlgItem::kindTerminal ? kTerminalLink : kOtherLink;
        const int last = kTreeIconCount - 1;
        // Both numbers must fit or neither moves, so the pair stays matched.
        if (images.normal + offset <= last && images.selected + offset <= last)
            images = TreeImages{images.normal + offset, images.selected + offset};
    }
    return images;
}

}  // namespace CatalogView
