/*
 * Supplies the interface table of the symbols collection, where ISymbols also serves requests for
 * IDispatch.
 */
#include "Symbols.h"

const ComInterfaceEntry* CSymbols::InterfaceTable()
{
    static const ComInterfaceEntry table[] = {COM_INTERFACE_ENTRY(CSymbols, ISymbols, IID_ISymbols),
                                              COM_INTERFACE_ENTRY(CSymbols, ISymbols, IID_IDispatch),
                                              {nullptr, nullptr}};
    return table;
}
