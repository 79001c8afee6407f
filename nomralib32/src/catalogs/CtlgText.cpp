/*
 * Reads leading numbers and compares or searches cp1251 strings, optionally ignoring case. Case is
 * ignored by mapping both bytes through one shared 256-entry table while comparing, so no string
 * is copied.
 */
#include "catalogs/CtlgText.h"

#include <cstring>

#include "framework/Codepage.h"

namespace Nomra {
namespace ctlgtext {

namespace {

struct FoldTable {
    BYTE lower[256];
    FoldTable()
    {
        for (int i = 0; i < 256; ++i)
            lower[i] = cp1251::ToLower(BYTE(i));
    }
};

const BYTE* Lower()
{
    // Built on the first call and kept from then on; C++ makes this initialisation happen once
    // even with several threads.
    static const FoldTable table;
    return table.lower;
}

bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

LONG LeadingNumber(const CString& text)
{
    const char* p = text.GetString();
    while (IsBlank(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Clamping after each digit keeps value * 10 + 9 far inside 64 bits however long the
        // number is. The limit is one above the largest LONG, so "-2147483648" stays exact while
        // "2147483648" becomes 2147483647.
        if (value > 0x80000000LL)
            value = 0x80000000LL;
    }
    if (negative)
        return value >= 0x80000000LL ? LONG(-0x7FFFFFFF - 1) : LONG(-value);
    return value > 0x7FFFFFFFLL ? LONG(0x7FFFFFFF) : LONG(value);
}

bool Equal(const CString& a, const CString& b, bool matchCase)
{
    const int n = a.GetLength();
    if (n != b.GetLength())
        return false;
    // Bytes are read as unsigned because Cyrillic letters lie above 127 and would be negative
    // table indexes as signed char.
    const BYTE* pa = reinterpret_cast<const BYTE*>(a.GetString());
    const BYTE* pb = reinterpret_cast<const BYTE*>(b.GetString());
    if (matchCase)
        return std::memcmp(pa, pb, size_t(n)) == 0;
    const BYTE* lower = Lower();
    for (int i = 0; i < n; ++i)
        if (lower[pa[i]] != lower[pb[i]])
            return false;
    return true;
}

bool Contains(const CString& hay, const CString& needle, bool matchCase)
{
    const int n = hay.GetLength();
    const int m = needle.GetLength();
    if (m == 0)
        return true;
    if (m > n)
        return false;
    const BYTE* h = reinterpret_cast<const BYTE*>(hay.GetString());
    const BYTE* s = reinterpret_cast<const BYTE*>(needle.GetString());
    if (matchCase)
        return hay.str().find(needle.str()) != std::string::npos;
    const BYTE* lower = Lower();
    // Reading s[0] relies on the empty needle having been answered above.
    const BYTE first = lower[s[0]];
    for (int i = 0; i + m <= n; ++i) {
        if (lower[h[i]] != first)
            continue;
        int k = 1;
        while (k < m && lower[h[i + k]] == lower[s[k]])
            ++k;
        if (k == m)
            return true;
    }
    return false;
}

} // namespace ctlgtext
} // namespace Nomra
