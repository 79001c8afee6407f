/*
 * Classifies VARTYPE codes with plain switch tables and keeps no state. IsValidVariantType splits
 * a code into base type and flag bits, then asks IsScalar about plain and by-reference values and
 * ElementSize about arrays, so a type added to either table also changes what counts as valid.
 */
#include "VariantTypes.h"

#include "com/SafeArray.h"

namespace comvt {

bool IsScalar(VARTYPE vt)
{
    switch (vt) {
    case VT_EMPTY: case VT_NULL: case VT_I2: case VT_I4: case VT_R4: case VT_R8:
    case VT_CY: case VT_DATE: case VT_BSTR: case VT_DISPATCH: case VT_ERROR:
    case VT_BOOL: case VT_UNKNOWN: case VT_DECIMAL: case VT_I1: case VT_UI1:
    case VT_UI2: case VT_UI4: case VT_I8: case VT_UI8: case VT_INT: case VT_UINT:
        return true;
    default:
        return false;
    }
}

UINT ElementSize(VARTYPE vt)
{
    switch (vt) {
    case VT_I1: case VT_UI1:
        return 1;
    case VT_I2: case VT_UI2: case VT_BOOL:
        return 2;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_R4: case VT_ERROR:
        return 4;
    case VT_I8: case VT_UI8: case VT_R8: case VT_CY: case VT_DATE:
        return 8;
    case VT_DECIMAL:
        return sizeof(DECIMAL);
    // A variant is an array element or a by-reference target, but not scalar: VT_VARIANT without
    // flags is refused.
    case VT_VARIANT:
        return sizeof(VARIANT);
    case VT_BSTR: case VT_UNKNOWN: case VT_DISPATCH:
        return sizeof(void*);
    default:
        return 0;
    }
}

bool IsValidVariantType(VARTYPE vt)
{
    const VARTYPE base = VARTYPE(vt & VT_TYPEMASK);
    const VARTYPE flags = VARTYPE(vt & ~VT_TYPEMASK);
    if (flags == 0)
        return IsScalar(base);
    if (flags == VT_BYREF)
        return base == VT_VARIANT || (IsScalar(base) && base != VT_EMPTY && base != VT_NULL);
    // VT_ARRAY | VT_EMPTY fails here because its element size is 0.
    if (flags == VT_ARRAY || flags == (VT_ARRAY | VT_BYREF))
        return ElementSize(base) != 0;
    return false;
}

} // namespace comvt
