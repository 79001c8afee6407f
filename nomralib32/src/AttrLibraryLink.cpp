/*
 * Looks a symbol up by code, answering null when there is no library.
 */
#include "AttrLibraryLink.h"

#include "nomralib32/Nomra32Library.h"

namespace Attribute {
namespace link {

Nomra::CSymbolInfo* GetSymbol(Nomra::CNomra32Library* library, UINT code)
{
    return library ? library->GetSymbol(code) : nullptr;
}

} // namespace link
} // namespace Attribute
