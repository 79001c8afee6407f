// Pure helpers of the PostScript body: the dash pattern of a line template
// and the escaping of strings and names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/Types.h"

namespace RenderCore {

// The on and off lengths (logical units) of a line template, alternately,
// started at the phase: '0' a gap, '1' a dash, '2' a dot as long as the pen
// width penWidth (the gap before it shortened by half of that).
//
// The phase moves the start |phase| units into the pattern, taken modulo the
// pattern's length, so that a phase of one whole pattern (or more) and a
// negative phase give the dashes the screen context draws.
std::vector<int64_t> BuildDashList(const char* tmpl, LONG dash, LONG gap, LONG phase, int penWidth);

// "[ e0 e1 ... ] 0.00000 SD_\n" with each element times scale.
std::string FormatDashLine(const std::vector<int64_t>& list, double scale);

// The bytes of text, each one for which escaped() holds written with format
// (a printf format taking the byte as unsigned), the others as they are.
std::string EscapeBytes(const char* text, size_t length, bool (*escaped)(unsigned char), const char* format);

// A string for "( )": bytes below '0' and the backslash as three-digit octal
// escapes, every other byte as it is; at most count bytes, never past a NUL.
std::string EscapePSString(const char* text, int count);

// Whether name can stand as a PostScript name literal and in a DSC comment:
// printable ASCII without blanks and delimiters, 1 to 127 characters.
bool IsSafePSName(const std::string& name);

} // namespace RenderCore
