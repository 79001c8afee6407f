/*
 * Formats and parses numbers under the C locale, so the decimal separator is a point whatever
 * locale the program has set. Formatting switches the calling thread's locale for a scope, while
 * parsing passes the locale directly.
 */
#include "com/Numbers.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <vector>

namespace comnum {

namespace {

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

// Switches the calling thread to the C locale for the scope's duration.
class CLocaleScope {
public:
    CLocaleScope() : m_old(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(m_old); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_old;
};

} // namespace

std::string Format(const char* fmt, ...)
{
    CLocaleScope scope;
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    // The first pass just measures the text. It uses up args, which is why the second pass needs
    // its own copy.
    const int n = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    std::string out;
    if (n > 0) {
        std::vector<char> buf(size_t(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), fmt, again);
        out.assign(buf.data(), size_t(n));
    }
    va_end(again);
    return out;
}

double Strtod(const char* s, char** end)
{
    return strtod_l(s, end, CLocale());
}

double Atof(const char* s)
{
    return s ? Strtod(s, nullptr) : 0.0;
}

} // namespace comnum
