// Numbers in text form independent of the process locale: formatting and
// reading always use '.' as the decimal point.
#pragma once

#include <string>

namespace comnum {

// printf-style formatting in the C locale.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// strtod in the C locale (leading blanks, sign, digits, point, exponent).
double Strtod(const char* s, char** end);
// atof in the C locale: the leading number of s, 0 when there is none.
double Atof(const char* s);

} // namespace comnum
