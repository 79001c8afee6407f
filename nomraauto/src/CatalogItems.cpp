/*
 * Names the interfaces that a catalog item collection answers; counting, indexing and enumeration
 * come from the base collection template.
 */
#include "CatalogItems.h"

const ComInterfaceEntry* CCatalogItems::InterfaceTable()
{
    static const ComInterfaceEntry table[] = {COM_INTERFACE_ENTRY(CCatalogItems, ICatalogItems, IID_ICatalogItems),
                                              COM_INTERFACE_ENTRY(CCatalogItems, ICatalogItems, IID_IDispatch),
                                              {nullptr, nullptr}};
    return table;
}
