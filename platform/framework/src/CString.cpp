/*
 * Wraps a std::string, m_s, in an interface that counts in int and reports "not found" as -1. The
 * slicing methods clamp their arguments and return new strings, while the case, trim and replace
 * methods edit m_s in place. Letter case is folded byte by byte through the cp1251 helpers, so one
 * byte is one character. Formatting goes through FormatV, and a raw write through GetBuffer must
 * be followed by ReleaseBuffer to set the length again.
 */
#include "framework/CString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/Codepage.h"

namespace {

// strchr also matches the terminator, so a zero byte is ruled out first; otherwise an embedded NUL
// would belong to every set.
bool InSet(char c, const char* set)
{
    return set && c != '\0' && std::strchr(set, c) != nullptr;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

int CString::Compare(const char* s) const
{
    int r = std::strcmp(m_s.c_str(), s ? s : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Bytes are compared as unsigned, so the upper half of cp1251 does not turn negative. A shorter
// string loses by its terminator: "ab" against "abc" ends at 0 versus 'c' and gives -1.
int CString::CompareNoCase(const char* s) const
{
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_s.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(s ? s : "");
    for (;; ++a, ++b) {
        BYTE ca = cp1251::ToLower(*a), cb = cp1251::ToLower(*b);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength() - std::max(first, 0));
}

// A negative first becomes 0 without shortening count, so Mid(-2, 3) returns the first three
// characters. The early return is needed because substr throws for a position past the end.
CString CString::Mid(int first, int count) const
{
    first = std::max(first, 0);
    count = std::max(count, 0);
    if (first >= GetLength())
        return CString();
    return CString(m_s.substr(size_t(first), size_t(count)));
}

CString CString::Left(int count) const
{
    return CString(m_s.substr(0, size_t(std::clamp(count, 0, GetLength()))));
}

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return CString(m_s.substr(m_s.size() - size_t(count)));
}

int CString::Find(char c, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    size_t p = m_s.find(c, size_t(start));
    return p == std::string::npos ? -1 : int(p);
}

int CString::Find(const char* s, int start) const
{
    if (start < 0 || start > GetLength() || !s)
        return -1;
    size_t p = m_s.find(s, size_t(start));
    return p == std::string::npos ? -1 : int(p);
}

int CString::ReverseFind(char c) const
{
    size_t p = m_s.rfind(c);
    return p == std::string::npos ? -1 : int(p);
}

CString& CString::MakeUpper()
{
    for (char& c : m_s)
        c = char(cp1251::ToUpper(BYTE(c)));
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : m_s)
        c = char(cp1251::ToLower(BYTE(c)));
    return *this;
}

CString& CString::TrimLeft()
{
    size_t n = 0;
    while (n < m_s.size() && IsSpace(m_s[n]))
        ++n;
    m_s.erase(0, n);
    return *this;
}

CString& CString::TrimLeft(char c)
{
    size_t n = 0;
    while (n < m_s.size() && m_s[n] == c)
        ++n;
    m_s.erase(0, n);
    return *this;
}

CString& CString::TrimLeft(const char* set)
{
    size_t n = 0;
    while (n < m_s.size() && InSet(m_s[n], set))
        ++n;
    m_s.erase(0, n);
    return *this;
}

CString& CString::TrimRight()
{
    while (!m_s.empty() && IsSpace(m_s.back()))
        m_s.pop_back();
    return *this;
}

CString& CString::TrimRight(char c)
{
    while (!m_s.empty() && m_s.back() == c)
        m_s.pop_back();
    return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char c) { return TrimRight(c).TrimLeft(c); }

int CString::Replace(char from, char to)
{
    int n = 0;
    for (char& c : m_s)
        if (c == from) {
            c = to;
            ++n;
        }
    return n;
}

int CString::Replace(const char* from, const char* to)
{
    // An empty pattern would match at every position and the loop below might not end.
    if (!from || !*from)
        return 0;
    std::string f(from), t(to ? to : "");
    int n = 0;
    size_t p = 0;
    while ((p = m_s.find(f, p)) != std::string::npos) {
        m_s.replace(p, f.size(), t);
        // Resuming after the inserted text keeps it from being searched again, so replacing "a"
        // with "aa" terminates.
        p += t.size();
        ++n;
    }
    return n;
}

// start carries the position between calls. On "a,b" with "," it goes from 0 to 2 to 3, and the
// next call returns an empty string and sets -1. Runs of delimiters are skipped, so no empty token
// comes from the middle.
CString CString::Tokenize(const char* delims, int& start) const
{
    if (start < 0) {
        start = -1;
        return CString();
    }
    size_t p = size_t(start);
    while (p < m_s.size() && InSet(m_s[p], delims))
        ++p;
    if (p >= m_s.size()) {
        start = -1;
        return CString();
    }
    size_t e = p;
    while (e < m_s.size() && !InSet(m_s[e], delims))
        ++e;
    start = int(e < m_s.size() ? e + 1 : e);
    return CString(m_s.substr(p, e - p));
}

void CString::FormatV(const char* fmt, va_list args)
{
    // The measuring pass consumes its argument list, so it works on a copy and leaves args for the
    // second pass.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n < 0) {
        m_s.clear();
        return;
    }
    std::string out(size_t(n) + 1, '\0');
    std::vsnprintf(&out[0], out.size(), fmt, args);
    out.resize(size_t(n));
    // Swapping last lets an argument point into this string's own text while it is being
    // formatted.
    m_s.swap(out);
}

void CString::Format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    FormatV(fmt, args);
    va_end(args);
}

void CString::AppendFormat(const char* fmt, ...)
{
    CString tail;
    va_list args;
    va_start(args, fmt);
    tail.FormatV(fmt, args);
    va_end(args);
    m_s += tail.m_s;
}

// The pointer holds until the string is next resized or reassigned. A minLength below the current
// length does not shrink the text.
char* CString::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        m_s.resize(size_t(minLength));
    return &m_s[0];
}

// A negative length means "up to the first NUL"; a larger one is capped, so this never grows the
// string.
void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0)
        newLength = int(std::strlen(m_s.c_str()));
    m_s.resize(size_t(std::min(newLength, GetLength())));
}
