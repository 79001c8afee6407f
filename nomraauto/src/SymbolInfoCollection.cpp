/*
 * Lists the interfaces that the symbol info collection answers; both identifiers lead to the same
 * ISymbolInfoCollection pointer, and the null entry ends the table.
 */
#include "SymbolInfoCollection.h"

const ComInterfaceEntry* CSymbolInfoCollection::InterfaceTable()
{
    static const ComInterfaceEntry table[] = {COM_INTERFACE_ENTRY(CSymbolInfoCollection, ISymbolInfoCollection, IID_ISymbolInfoCollection),
                                              COM_INTERFACE_ENTRY(CSymbolInfoCollection, ISymbolInfoCollection, IID_IDispatch),
                                              {nullptr, nullptr}};
    return table;
}
