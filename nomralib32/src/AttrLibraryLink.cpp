#include "AttrLibraryLink.h"

namespace Attribute {
namespace link {

// The library container is not part of this module yet: no symbol is found.
Nomra::CSymbolInfo* GetSymbol(Nomra::CNomra32Library* library, UINT code)
{
    (void)library;
    (void)code;
    return nullptr;
}

} // namespace link
} // namespace Attribute
