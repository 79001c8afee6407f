// Intervals kept inside a VARIANT, and values in archives.
//
// An interval is a VT_DECIMAL variant used as a 16-byte record: the type
// (14), the kind (an IntervalType) where a decimal keeps its scale and sign,
// 4 unused bytes, then the upper and the lower bound as 32-bit floats where a
// decimal keeps its low 64 bits. Unbounded sides hold the smallest positive
// normal float as the lower and the largest float as the upper bound.
#pragma once

#include "com/ComUtil.h"
#include "framework/Archive.h"
#include "framework/CString.h"
#include "nomralib32/attributes/AttrTypes.h"
#include "nomralib32/Nomralib32Export.h"

namespace Variant {

constexpr float kNoLowerBound = 1.17549435e-38f;  // FLT_MIN
constexpr float kNoUpperBound = 3.40282347e38f;   // FLT_MAX

// Puts an interval of that kind and bounds into out.
NOMRALIB32_API void MakeInterval(VARIANT& out, Attribute::IntervalType kind, float lower, float upper);
NOMRALIB32_API bool IsInterval(const VARIANT& v);
NOMRALIB32_API Attribute::IntervalType GetIntervalType(const VARIANT& interval);
NOMRALIB32_API float GetIntervalLBound(const VARIANT& interval);
NOMRALIB32_API float GetIntervalUBound(const VARIANT& interval);

// An interval copied from another (VT_DECIMAL) or parsed from a text
// (VT_BSTR); false for any other type or a text that is no interval, and
// out is then left as it was.
NOMRALIB32_API bool SetInterval(_variant_t& out, const _variant_t& text);
// The interval as text, by kind: "12 - 18", ">12, <18", "<18", ">12",
// "15[3]", "15"; other kinds give "". Numbers in %g form with '.'.
NOMRALIB32_API CString IntervalToString(const VARIANT& interval);

// A value in an archive: a 16-bit type; for an interval its 16-byte record;
// for any other type the 16-bit type again and the value (nothing for
// VT_EMPTY and VT_NULL, 1, 2, 4 or 8 bytes for numbers, for VT_BSTR a 32-bit
// byte count and the UTF-16 bytes). A type without an archive form raises an
// archive exception, storing or loading.
NOMRALIB32_API void Serialize(CArchive& ar, _variant_t& v);

} // namespace Variant
