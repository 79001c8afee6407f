// CString: the framework's 8-bit string. Every text is code page 1251 bytes.
#pragma once

#include <cstdarg>
#include <string>

#include "framework/Types.h"

// Holds the text in one std::string, so it may contain NUL bytes: GetLength counts them, while
// code that takes the text as a plain const char* sees it end at the first one. Construction and
// assignment from a null pointer give an empty string.
class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(const char* s) : m_s(s ? s : "") {}
    // Copies exactly n bytes without looking for a NUL, so s must have n readable bytes. The four
    // bytes "ab", NUL, "c" with n = 4 keep length 4, where the one-argument constructor stops at
    // 2. A zero or negative n gives an empty string.
    CString(const char* s, int n) : m_s(s ? std::string(s, n > 0 ? size_t(n) : 0) : std::string()) {}
    CString(char c, int repeat = 1) : m_s(repeat > 0 ? size_t(repeat) : 0, c) {}
    explicit CString(const std::string& s) : m_s(s) {}
    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const char* s) { m_s = s ? s : ""; return *this; }
    CString& operator=(char c) { m_s.assign(1, c); return *this; }

    int GetLength() const { return int(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    // The index is not range-checked. GetLength() itself is allowed and reads the ending NUL; a
    // negative index turns into a huge size_t and is out of range.
    char operator[](int i) const { return m_s[size_t(i)]; }
    // The pointer belongs to this object: changing or destroying the string can leave it dangling,
    // so copy the text to keep it longer.
    operator const char*() const { return m_s.c_str(); }
    const char* GetString() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }

    CString& operator+=(const CString& s) { m_s += s.m_s; return *this; }
    CString& operator+=(const char* s) { if (s) m_s += s; return *this; }
    CString& operator+=(char c) { m_s += c; return *this; }
    void Append(const char* s, int n) { if (s && n > 0) m_s.append(s, size_t(n)); }

    // Comparisons: Compare is byte-wise; CompareNoCase folds with the cp1251 table.
    int Compare(const char* s) const;
    int CompareNoCase(const char* s) const;

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;

    int Find(char c, int start = 0) const;
    int Find(const char* s, int start = 0) const;
    int ReverseFind(char c) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& Trim();
    CString& Trim(char c);
    CString& TrimLeft();
    CString& TrimLeft(char c);
    CString& TrimLeft(const char* set);
    CString& TrimRight();
    CString& TrimRight(char c);
    int Replace(char from, char to);
    int Replace(const char* from, const char* to);
    CString Tokenize(const char* delims, int& start) const;

    // In the format attribute the hidden this is argument 1, so fmt is 2 and the checked values
    // start at 3.
    void Format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* fmt, va_list args);
    void AppendFormat(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    // Raw buffer access: GetBuffer(n) gives at least n writable bytes plus a NUL;
    // ReleaseBuffer(-1) takes the length up to the first NUL.
    char* GetBuffer(int minLength = 0);
    void ReleaseBuffer(int newLength = -1);

    friend CString operator+(const CString& a, const CString& b) { CString r(a); r += b; return r; }
    friend CString operator+(const CString& a, const char* b) { CString r(a); r += b; return r; }
    friend CString operator+(const char* a, const CString& b) { CString r(a); r += b; return r; }
    // The char overloads are exact matches. They keep s + 'x' a concatenation, although CString
    // also converts to const char*, to which a char could be added as a pointer offset.
    friend CString operator+(const CString& a, char b) { CString r(a); r += b; return r; }
    friend CString operator+(char a, const CString& b) { CString r(a); r += b; return r; }
    // Compares the whole stored text, including bytes after a NUL; the overloads with a plain
    // pointer go through Compare, which receives no length.
    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
    friend bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const CString& b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
    friend bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
    friend bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
    friend bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

private:
    std::string m_s;
};

// An alias, not a second type, so functions cannot be overloaded on the two names.
typedef CString CStringA;
