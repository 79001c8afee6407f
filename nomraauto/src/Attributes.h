// CAttributes: the wrappers of a library's attribute descriptions in list order.
#pragma once

#include "Collection.h"
#include "nomraauto/Nomralib.h"

class CAttributes : public CCollection<IAttrInfo>, public IAttributesImpl<CAttributes> {
public:
    static const ComInterfaceEntry* InterfaceTable();

    using CCollection<IAttrInfo>::Do_get_Count;
    using CCollection<IAttrInfo>::Do_get_Item;
    using CCollection<IAttrInfo>::Do_get__NewEnum;

protected:
    IDispatch* Self() override { return static_cast<IAttributes*>(this); }
};
