// CSymbols: the wrappers of a library's graphic objects by ascending object id (null for an object of no wrapped kind).
#pragma once

#include "Collection.h"
#include "nomraauto/Nomralib.h"

class CSymbols : public CKeyedCollection<INomra32Object>, public ISymbolsImpl<CSymbols> {
public:
    static const ComInterfaceEntry* InterfaceTable();

    using CKeyedCollection<INomra32Object>::Do_get_Count;
    using CKeyedCollection<INomra32Object>::Do_get_Item;
    using CKeyedCollection<INomra32Object>::Do_get__NewEnum;

protected:
    IDispatch* Self() override { return static_cast<ISymbols*>(this); }
};
