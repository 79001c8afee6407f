// Which variant types this layer knows, and the size of their values.
#pragma once

#include "com/Variant.h"

namespace comvt {

// A type that a variant may hold by value (no flags).
bool IsScalar(VARTYPE vt);
// A type that an array may hold; its element size in bytes, 0 for none.
UINT ElementSize(VARTYPE vt);
// Whether a variant of this type (flags included) is one this layer knows.
bool IsValidVariantType(VARTYPE vt);

} // namespace comvt
