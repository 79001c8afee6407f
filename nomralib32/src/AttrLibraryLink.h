// What attribute values and reference clusters ask of the library and of
// the symbols they refer to, in one place.
#pragma once

#include "framework/Types.h"

namespace Nomra {
class CNomra32Library;
class CSymbolInfo;
}

namespace Attribute {
namespace link {

// The symbol of that code, bound on first use; null when absent.
Nomra::CSymbolInfo* GetSymbol(Nomra::CNomra32Library* library, UINT code);

} // namespace link
} // namespace Attribute
