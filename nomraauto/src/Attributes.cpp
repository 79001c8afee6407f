/*
 * Lists the interfaces a CAttributes answers to; IDispatch is reached through the same IAttributes
 * base as IID_IAttributes.
 */
#include "Attributes.h"

const ComInterfaceEntry* CAttributes::InterfaceTable()
{
    static const ComInterfaceEntry table[] = {COM_INTERFACE_ENTRY(CAttributes, IAttributes, IID_IAttributes),
                                              COM_INTERFACE_ENTRY(CAttributes, IAttributes, IID_IDispatch),
                                              {nullptr, nullptr}};
    return table;
}
