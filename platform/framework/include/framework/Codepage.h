// Conversions between code page 1251 (the system's texts) and Unicode.
// Used only at the edges: UTF-8 for the file system, fonts and widgets,
// UTF-16 for compound-file names and automation strings.
#pragma once

#include <string>

#include "framework/Types.h"

namespace cp1251 {

// The Unicode code point of one cp1251 byte (0x98, unassigned, maps to U+0098).
char16_t ToUnicode(BYTE b);
// The cp1251 byte of a code point, or `fallback` when it has none.
BYTE FromUnicode(char32_t u, BYTE fallback = '?');

std::string ToUtf8(const std::string& s);
std::u16string ToUtf16(const std::string& s);
std::string FromUtf8(const std::string& s, char fallback = '?');
std::string FromUtf16(const std::u16string& s, char fallback = '?');

// Case folding with the Windows tables for cp1251 (Latin, Cyrillic, Ё/ё and the
// other Slavic letters of 0x80..0xBF).
BYTE ToUpper(BYTE b);
BYTE ToLower(BYTE b);

} // namespace cp1251
