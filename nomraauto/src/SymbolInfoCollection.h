// CSymbolInfoCollection: the wrappers of a library's symbol codes by ascending code.
#pragma once

#include "Collection.h"
#include "nomraauto/Nomralib.h"

class CSymbolInfoCollection : public CKeyedCollection<ISymbolInfo>, public ISymbolInfoCollectionImpl<CSymbolInfoCollection> {
public:
    static const ComInterfaceEntry* InterfaceTable();

    using CKeyedCollection<ISymbolInfo>::Do_get_Count;
    using CKeyedCollection<ISymbolInfo>::Do_get_Item;
    using CKeyedCollection<ISymbolInfo>::Do_get__NewEnum;

protected:
    IDispatch* Self() override { return static_cast<ISymbolInfoCollection*>(this); }
};
