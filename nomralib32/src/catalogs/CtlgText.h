// Text matching of catalog searches: the cp1251 case folding, Cyrillic and
// Ё/ё included, without building lower-case copies of every name.
#pragma once

#include "framework/CString.h"

namespace Nomra {
namespace ctlgtext {

// The decimal number at the start of text, read as the C runtime's atol does
// (blanks, a sign, digits; clamped to the 32-bit range).
LONG LeadingNumber(const CString& text);
bool Equal(const CString& a, const CString& b, bool matchCase);
// Whether needle occurs in hay; an empty needle occurs everywhere.
bool Contains(const CString& hay, const CString& needle, bool matchCase);

} // namespace ctlgtext
} // namespace Nomra
