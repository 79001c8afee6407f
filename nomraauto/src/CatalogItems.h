// CCatalogItems: the wrappers of a catalog's items in the tree's order.
#pragma once

#include "Collection.h"
#include "nomraauto/Nomralib.h"

class CCatalogItems : public CCollection<ICatalogItem>, public ICatalogItemsImpl<CCatalogItems> {
public:
    static const ComInterfaceEntry* InterfaceTable();

    using CCollection<ICatalogItem>::Do_get_Count;
    using CCollection<ICatalogItem>::Do_get_Item;
    using CCollection<ICatalogItem>::Do_get__NewEnum;

protected:
    IDispatch* Self() override { return static_cast<ICatalogItems*>(this); }
};
