// VariantChangeType: every value goes through one of three forms (an exact
// decimal: sign, 128-bit magnitude and a power-of-ten scale; a double; or a
// boolean / text kept as it is) and comes out in the type asked for.
#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <string>

#include "VariantTypes.h"
#include "com/Numbers.h"
#include "com/SafeArray.h"
#include "com/Variant.h"

namespace {

// Wide enough for the 96-bit magnitude of a decimal, for a 64-bit integer and for 38 digits of
// text.
typedef unsigned __int128 U128;

// Counted after leading zeros are dropped. Longer text gives up exactness and goes through a
// double in ParseNumber.
constexpr int kMaxExactDigits = 38;  // 10^38 < 2^127
constexpr int kMaxDecimalScale = 28;
constexpr double kMinDate = -657434.0;  // 1 January 100
constexpr double kMaxDate = 2958465.0;  // 31 December 9999, end of day below

// n must lie within 0 to 38, since 10^39 no longer fits in 128 bits. n = 0 gives 1, so a scale of
// 0 divides by one.
U128 Pow10(int n)
{
    U128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// A number on its way from one type to another.
struct Number {
    // Tells which fields are live: negative, magnitude and scale when true, real when false. A
    // default Number is therefore an exact zero, which is what VT_EMPTY reads as.
    bool exact = true;
    // Left false for zero by the readers below. Rounding can still bring a negative value to zero,
    // so ToInteger and PutDecimal look at the magnitude again before they use the sign.
    bool negative = false;
    U128 magnitude = 0;  // exact: value = magnitude / 10^scale
    int scale = 0;
    double real = 0.0;   // not exact
    // Matters to NumberText alone, which prints 7 significant digits for it instead of 15.
    bool single = false; // came from a 4-byte float
    bool boolean = false; // came from VT_BOOL
};

double ToDouble(const Number& n)
{
    if (!n.exact)
        return n.real;
    // The division is done in long double and narrowed to double once, at the end. Magnitude 12345
    // with scale 3 gives 12.345.
    const long double v = static_cast<long double>(n.magnitude) / static_cast<long double>(Pow10(n.scale));
    return double(n.negative ? -v : v);
}

Number FromSigned(LONGLONG v)
{
    Number n;
    n.negative = v < 0;
    // Negating as unsigned keeps the lowest value defined: -2^63 has no positive LONGLONG, but 0 -
    // 2^63 taken modulo 2^64 is 2^63, the right magnitude.
    n.magnitude = v < 0 ? U128(ULONGLONG(0) - ULONGLONG(v)) : U128(v);
    return n;
}

Number FromUnsigned(ULONGLONG v)
{
    Number n;
    n.magnitude = v;
    return n;
}

Number FromReal(double v, bool single)
{
    Number n;
    n.exact = false;
    n.real = v;
    n.single = single;
    return n;
}

// Magnitude / 10^scale rounded half to even.
U128 RoundedMagnitude(const Number& n)
{
    if (n.scale == 0)
        return n.magnitude;
    const U128 p = Pow10(n.scale);
    U128 q = n.magnitude / p;
    const U128 r = n.magnitude % p;
    // p is a power of ten with n at least 1 here, so it is even and half is exact.
    const U128 half = p / 2;
    // A tie goes up only from an odd quotient. With scale 1, 25 gives q = 2, r = 5 and stays 2,
    // while 35 gives q = 3 and becomes 4. The sign plays no part, so -2.5 and 2.5 round alike.
    if (r > half || (r == half && (q & 1)))
        ++q;
    return q;
}

// Rounds a double half to even.
double RoundHalfEven(double x)
{
    // floor goes towards minus infinity, so d lies in [0, 1) for negative values too. For -2.5, f
    // is -3 and d is 0.5; -3 is odd, so the result is -2.
    double f = std::floor(x);
    const double d = x - f;
    if (d > 0.5 || (d == 0.5 && std::fmod(f, 2.0) != 0.0))
        f += 1.0;
    return f;
}

// The value as an integer within [lo, hi]; false when out of range.
bool ToInteger(const Number& n, LONGLONG lo, ULONGLONG hi, bool& negative, ULONGLONG& magnitude)
{
    if (!n.exact) {
        // NaN and the infinities have no integer form, and casting them to an integer type would
        // be undefined.
        if (!std::isfinite(n.real))
            return false;
        // Rounding comes before the range checks, so 2147483647.4 still fits a VT_I4 and
        // 2147483647.5, which becomes 2147483648, does not. Likewise -0.5 rounds to zero and is
        // accepted by unsigned targets.
        const double r = RoundHalfEven(n.real);
        if (r < 0) {
            // The lower bounds passed in are zero or a negated power of two, so they convert to
            // double without loss and this comparison is exact.
            if (r < double(lo))
                return false;
            negative = true;
            magnitude = ULONGLONG(-r);  // at most 2^63, which fits
            return true;
        }
        // The first test keeps the cast below within 64 bits. double(hi) may round up: for 2^63 -
        // 1 it is 2^63, so a value of exactly 2^63 passes here and is caught by the integer
        // comparison at the end.
        if (r >= 18446744073709551616.0 || (hi < ~0ull && r > double(hi)))
            return false;
        negative = false;
        magnitude = ULONGLONG(r);
        return magnitude <= hi;
    }
    const U128 q = RoundedMagnitude(n);
    // Zero leaves early without a sign, so an exact -0.3 fits an unsigned target, whose limit for
    // negative values is 0.
    if (q == 0) {
        negative = false;
        magnitude = 0;
        return true;
    }
    negative = n.negative;
    // The limit is the largest magnitude on that side of zero: for VT_I1 it is 128 when negative
    // and 127 otherwise. The unsigned subtraction copes with the lowest LONGLONG.
    const U128 limit = negative ? (lo < 0 ? U128(ULONGLONG(0) - ULONGLONG(lo)) : 0) : U128(hi);
    if (q > limit)
        return false;
    magnitude = ULONGLONG(q);
    return true;
}

// Number of significant digits kept for reals converted to decimal form.
Number FromRealToExact(double x, int digits)
{
    Number n;
    if (x == 0.0)
        return n;
    n.negative = x < 0;
    // Printing in exponent form lets the formatter do the decimal rounding to the asked number of
    // digits. The sign was taken off first, so the loop below meets only digits and the point.
    const std::string text = comnum::Format("%.*E", digits - 1, std::fabs(x));
    // d.dddE±xx
    U128 m = 0;
    size_t i = 0;
    int fraction = 0;
    bool point = false;
    for (; i < text.size() && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            point = true;
            continue;
        }
        m = m * 10 + U128(text[i] - '0');
        if (point)
            ++fraction;
    }
    const int exponent = std::atoi(text.c_str() + i + 1);
    // Each digit after the point adds one to the scale and the exponent takes away from it. For
    // 0.5 and 15 digits the text is 5.00000000000000E-01: 14 + 1 = 15.
    int scale = fraction - exponent;
    // A scale may not be negative, so large values get their zeros written into the magnitude. The
    // caller has to bound x first, as PutDecimal does, or the product would outgrow 128 bits.
    while (scale < 0) {
        m *= 10;
        ++scale;
    }
    // Drops the padding zeros of the fixed digit count: 500000000000000 with scale 15 becomes 5
    // with scale 1.
    while (scale > 0 && m % 10 == 0) {
        m /= 10;
        --scale;
    }
    n.magnitude = m;
    n.scale = scale;
    return n;
}

// ---- text

bool IsBlank(char16_t c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::u16string Trimmed(BSTR s)
{
    // A null BSTR has length 0 and counts as empty text; the literal stands in so that the
    // constructor gets a valid pointer.
    std::u16string t(s ? s : u"", SysStringLen(s));
    size_t b = 0, e = t.size();
    while (b < e && IsBlank(t[b]))
        ++b;
    while (e > b && IsBlank(t[e - 1]))
        --e;
    return t.substr(b, e - b);
}

// Only s is folded to lower case, so word must be given in lower case. The final length test
// refuses longer text such as "truex".
bool EqualsAscii(const std::u16string& s, const char* word)
{
    size_t i = 0;
    for (; word[i]; ++i) {
        if (i >= s.size())
            return false;
        char16_t c = s[i];
        if (c >= 'A' && c <= 'Z')
            c = char16_t(c - 'A' + 'a');
        if (c != char16_t(word[i]))
            return false;
    }
    return i == s.size();
}

// [sign] digits [. digits] [e [sign] digits], at least one digit before the
// exponent; anything else is no number.
HRESULT ParseNumber(BSTR bstr, Number& out)
{
    const std::u16string s = Trimmed(bstr);
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    std::string digits;
    int fraction = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c >= '0' && c <= '9') {
            digits += char(c);
            if (point)
                ++fraction;
        } else if (c == '.' && !point) {
            // A second point ends the loop instead, and the leftover text then fails the
            // end-of-string test.
            point = true;
        } else {
            break;
        }
    }
    if (digits.empty())
        return DISP_E_TYPEMISMATCH;
    bool hasExponent = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        const size_t first = j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9')
            ++j;
        // An exponent mark must be followed by a digit: "1e" and "1e+" are refused as a whole, not
        // read as 1.
        if (j == first)
            return DISP_E_TYPEMISMATCH;
        hasExponent = true;
        i = j;
    }
    if (i != s.size())
        return DISP_E_TYPEMISMATCH;
    // Leading zeros carry nothing.
    size_t lead = 0;
    // Stops before the last digit in front of the point, so the fraction digits that scale counts
    // stay. "007" becomes "7"; "0.250" keeps all of "0250".
    while (lead + 1 < digits.size() - size_t(fraction) && digits[lead] == '0')
        ++lead;
    digits.erase(0, lead);
    if (!hasExponent && int(digits.size()) <= kMaxExactDigits) {
        Number n;
        for (char d : digits)
            n.magnitude = n.magnitude * 10 + U128(d - '0');
        // Trailing zeros are kept as scale: "-0.250" is magnitude 250 with scale 3, and reaches a
        // VT_DECIMAL in that form.
        n.scale = fraction;
        n.negative = negative && n.magnitude != 0;
        out = n;
        return S_OK;
    }
    std::string ascii;
    // The checks above let through only signs, digits, a point and an exponent mark, so narrowing
    // each character loses nothing.
    for (char16_t c : s)
        ascii += char(c);
    out = FromReal(comnum::Strtod(ascii.c_str(), nullptr), false);
    if (!std::isfinite(out.real))
        return DISP_E_OVERFLOW;
    return S_OK;
}

std::string ExactText(const Number& n)
{
    U128 m = n.magnitude;
    int scale = n.scale;
    // Trailing zeros after the point are not printed: a currency of 15000 with scale 4 ends as 15
    // with scale 1, "1.5". At scale 0 the zeros belong to the integer and stay.
    while (scale > 0 && m % 10 == 0) {
        m /= 10;
        --scale;
    }
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + int(m % 10)));
        m /= 10;
    } while (m != 0);
    if (scale > 0) {
        // Pads so that one zero stands before the point. For 5 with scale 4, four zeros make
        // "00005", and the point goes in at index 1: "0.0005".
        if (int(digits.size()) <= scale)
            digits.insert(0, size_t(scale - int(digits.size()) + 1), '0');
        digits.insert(digits.size() - size_t(scale), 1, '.');
    }
    if (n.negative && n.magnitude != 0)
        digits.insert(digits.begin(), '-');
    return digits;
}

std::string NumberText(const Number& n, USHORT flags)
{
    // Has to come before the exact test, because a boolean is also an exact number and would
    // otherwise ignore the flags.
    if (n.boolean) {
        const bool on = n.magnitude != 0;
        if (flags & (VARIANT_ALPHABOOL | VARIANT_LOCALBOOL))
            return on ? "True" : "False";
        return on ? "-1" : "0";
    }
    if (n.exact)
        return ExactText(n);
    return comnum::Format(n.single ? "%.7G" : "%.15G", n.real);
}

HRESULT MakeBstr(const std::string& ascii, VARIANT& out)
{
    std::u16string wide(ascii.begin(), ascii.end());
    out.vt = VT_BSTR;
    out.bstrVal = SysAllocStringLen(wide.data(), UINT(wide.size()));
    if (!out.bstrVal) {
        // VariantChangeType does not clear the result of a failed Convert, so a failure must leave
        // nothing in out that needs releasing.
        out.vt = VT_EMPTY;
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

// ---- reading the source

// The source as a number; DISP_E_TYPEMISMATCH when it is none.
HRESULT ReadNumber(const VARIANT& v, Number& n)
{
    switch (v.vt) {
    case VT_EMPTY: n = Number(); return S_OK;
    case VT_I1: n = FromSigned(v.cVal); return S_OK;
    case VT_I2: n = FromSigned(v.iVal); return S_OK;
    case VT_I4: n = FromSigned(v.lVal); return S_OK;
    case VT_INT: n = FromSigned(v.intVal); return S_OK;
    case VT_I8: n = FromSigned(v.llVal); return S_OK;
    case VT_UI1: n = FromUnsigned(v.bVal); return S_OK;
    case VT_UI2: n = FromUnsigned(v.uiVal); return S_OK;
    case VT_UI4: n = FromUnsigned(v.ulVal); return S_OK;
    case VT_UINT: n = FromUnsigned(v.uintVal); return S_OK;
    case VT_UI8: n = FromUnsigned(v.ullVal); return S_OK;
    case VT_BOOL:
        // Any nonzero boolVal is read as -1, so true becomes -1 in signed targets and overflows
        // unsigned ones.
        n = FromSigned(v.boolVal ? -1 : 0);
        n.boolean = true;
        return S_OK;
    case VT_R4: n = FromReal(v.fltVal, true); return S_OK;
    case VT_R8: n = FromReal(v.dblVal, false); return S_OK;
    case VT_DATE: n = FromReal(v.date, false); return S_OK;
    case VT_CY:
        n = FromSigned(v.cyVal.int64);
        // Currency is stored as a count of ten-thousandths, so the raw integer with scale 4 is the
        // exact value.
        n.scale = 4;
        return S_OK;
    case VT_DECIMAL:
        // Refused here because the scale goes on to Pow10 and the sign byte may hold no bit other
        // than DECIMAL_NEG.
        if (v.decVal.scale > kMaxDecimalScale || (v.decVal.sign & ~DECIMAL_NEG))
            return E_INVALIDARG;
        n = Number();
        n.magnitude = (U128(v.decVal.Hi32) << 64) | U128(v.decVal.Lo64);
        n.scale = v.decVal.scale;
        n.negative = (v.decVal.sign & DECIMAL_NEG) && n.magnitude != 0;
        return S_OK;
    case VT_BSTR:
        return ParseNumber(v.bstrVal, n);
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

// ---- writing the target

template <class T>
HRESULT PutInteger(const Number& n, LONGLONG lo, ULONGLONG hi, T& field)
{
    bool negative = false;
    ULONGLONG magnitude = 0;
    if (!ToInteger(n, lo, hi, negative, magnitude))
        return DISP_E_OVERFLOW;
    // Builds the two's complement pattern. ToInteger has already checked the range, so cutting it
    // down to T keeps the value: -7 becomes 2^64 - 7, whose low 16 bits are -7 as a SHORT.
    const ULONGLONG bits = negative ? ULONGLONG(0) - magnitude : magnitude;
    field = T(bits);
    return S_OK;
}

HRESULT PutReal(const Number& n, bool single, VARIANT& out)
{
    const double x = ToDouble(n);
    if (single) {
        // Only finite values can overflow; infinities and NaN pass through to the float unchanged.
        if (std::isfinite(x) && std::fabs(x) > double(FLT_MAX))
            return DISP_E_OVERFLOW;
        out.fltVal = float(x);
    } else {
        out.dblVal = x;
    }
    return S_OK;
}

HRESULT PutCurrency(const Number& n, VARIANT& out)
{
    // Multiplies by 10000 and leaves rounding and range checks to PutInteger. An exact value with
    // more than four decimals just lowers its scale: 1.23456 is 123456 with scale 5, becomes scale
    // 1, and 12345.6 rounds to 12346.
    Number scaled = n;
    if (!n.exact) {
        if (!std::isfinite(n.real))
            return DISP_E_OVERFLOW;
        scaled = FromReal(n.real * 10000.0, false);
    } else if (n.scale <= 4) {
        scaled.magnitude = n.magnitude * Pow10(4 - n.scale);
        scaled.scale = 0;
    } else {
        scaled.scale = n.scale - 4;
    }
    return PutInteger(scaled, LLONG_MIN, ULONGLONG(LLONG_MAX), out.cyVal.int64);
}

HRESULT PutDecimal(const Number& source, VARIANT& out)
{
    Number n = source;
    if (!n.exact) {
        // The bound is 2^96, one past the largest magnitude a decimal holds. It also keeps the
        // zero padding in FromRealToExact within 128 bits.
        if (!std::isfinite(n.real) || std::fabs(n.real) >= 7.9228162514264337593543950335e28)
            return DISP_E_OVERFLOW;
        n = FromRealToExact(n.real, 15);
    }
    const U128 limit = U128(1) << 96;
    // Gives up one decimal place per pass until the magnitude fits 96 bits and the scale is at
    // most 28. If no decimals are left and it is still too large, the value overflows.
    while (n.scale > 0 && (n.magnitude >= limit || n.scale > kMaxDecimalScale)) {
        Number one = n;
        one.scale = 1;
        n.magnitude = RoundedMagnitude(one);
        --n.scale;
    }
    if (n.magnitude >= limit)
        return DISP_E_OVERFLOW;
    // Wipes the whole variant, vt included, so the type must be set afterwards; Convert does that
    // on success.
    std::memset(static_cast<void*>(&out), 0, sizeof(VARIANT));
    out.decVal.scale = BYTE(n.scale);
    out.decVal.sign = (n.negative && n.magnitude != 0) ? DECIMAL_NEG : 0;
    out.decVal.Hi32 = ULONG(n.magnitude >> 64);
    out.decVal.Lo64 = ULONGLONG(n.magnitude);
    return S_OK;
}

HRESULT PutBool(const VARIANT& src, const Number* n, VARIANT& out)
{
    bool on = false;
    if (src.vt == VT_BSTR) {
        const std::u16string s = Trimmed(src.bstrVal);
        // Words are tried before the number. n is null when the text did not parse, and then a
        // word is the only way to succeed.
        if (EqualsAscii(s, "true") || EqualsAscii(s, "#true#"))
            on = true;
        else if (EqualsAscii(s, "false") || EqualsAscii(s, "#false#"))
            on = false;
        else if (!n)
            return DISP_E_TYPEMISMATCH;
        else
            on = n->exact ? n->magnitude != 0 : n->real != 0.0;
    } else {
        on = n->exact ? n->magnitude != 0 : n->real != 0.0;
    }
    out.boolVal = on ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

// Converts a plain (not by-reference) source into out, which is empty.
HRESULT Convert(const VARIANT& src, USHORT flags, VARTYPE vt, VARIANT& out)
{
    // out is already VT_EMPTY, so every source that gets here converts, arrays and VT_NULL
    // included.
    if (vt == VT_EMPTY)
        return S_OK;
    if (vt == VT_NULL) {
        if (src.vt != VT_EMPTY && src.vt != VT_NULL)
            return DISP_E_TYPEMISMATCH;
        out.vt = VT_NULL;
        return S_OK;
    }
    // Arrays have no conversions. One asked for in its own type does not get here, as
    // VariantChangeType handles equal types itself.
    if (src.vt == VT_NULL || (src.vt & VT_ARRAY) || (vt & VT_ARRAY))
        return DISP_E_TYPEMISMATCH;
    if (src.vt == VT_DISPATCH && vt == VT_UNKNOWN) {
        out.vt = VT_UNKNOWN;
        out.punkVal = src.punkVal;
        // The result holds a reference of its own, because the caller clears the source afterwards
        // and releases that one.
        if (out.punkVal)
            out.punkVal->AddRef();
        return S_OK;
    }
    if (src.vt == VT_ERROR || vt == VT_ERROR || src.vt == VT_UNKNOWN || src.vt == VT_DISPATCH ||
        vt == VT_UNKNOWN || vt == VT_DISPATCH)
        return DISP_E_TYPEMISMATCH;
    // Dates are numbers of days here; their text forms are not offered.
    if ((src.vt == VT_DATE && vt == VT_BSTR) || (src.vt == VT_BSTR && vt == VT_DATE))
        return DISP_E_TYPEMISMATCH;

    Number n;
    const HRESULT read = ReadNumber(src, n);
    if (vt == VT_BOOL) {
        // Text that is no number may still be a word such as "true", so a failed read of a string
        // goes on to PutBool. For other sources the error is final.
        if (FAILED(read) && src.vt != VT_BSTR)
            return read;
        const HRESULT hr = PutBool(src, SUCCEEDED(read) ? &n : nullptr, out);
        if (SUCCEEDED(hr))
            out.vt = VT_BOOL;
        return hr;
    }
    if (vt == VT_BSTR) {
        if (src.vt == VT_EMPTY)
            return MakeBstr("", out);
        if (FAILED(read))
            return read;
        return MakeBstr(NumberText(n, flags), out);
    }
    if (FAILED(read))
        return read;

    HRESULT hr = DISP_E_BADVARTYPE;
    switch (vt) {
    case VT_I1: hr = PutInteger(n, -128, 127, out.cVal); break;
    case VT_I2: hr = PutInteger(n, -32768, 32767, out.iVal); break;
    case VT_I4: hr = PutInteger(n, INT32_MIN, INT32_MAX, out.lVal); break;
    case VT_INT: hr = PutInteger(n, INT32_MIN, INT32_MAX, out.intVal); break;
    case VT_I8: hr = PutInteger(n, INT64_MIN, ULONGLONG(INT64_MAX), out.llVal); break;
    case VT_UI1: hr = PutInteger(n, 0, 255, out.bVal); break;
    case VT_UI2: hr = PutInteger(n, 0, 65535, out.uiVal); break;
    case VT_UI4: hr = PutInteger(n, 0, UINT32_MAX, out.ulVal); break;
    case VT_UINT: hr = PutInteger(n, 0, UINT32_MAX, out.uintVal); break;
    case VT_UI8: hr = PutInteger(n, 0, UINT64_MAX, out.ullVal); break;
    case VT_R4: hr = PutReal(n, true, out); break;
    case VT_R8: hr = PutReal(n, false, out); break;
    case VT_DATE:
        hr = PutReal(n, false, out);
        // Written as a negated range so that NaN fails too. The last day counts in full:
        // 2958465.75 is accepted and 2958466.0 is not.
        if (SUCCEEDED(hr) && !(out.date >= kMinDate && out.date < kMaxDate + 1.0))
            hr = DISP_E_OVERFLOW;
        break;
    case VT_CY: hr = PutCurrency(n, out); break;
    case VT_DECIMAL: hr = PutDecimal(n, out); break;
    default: break;
    }
    // The Put functions fill in only the value, so the type is set once here, and a failure resets
    // out to empty.
    if (SUCCEEDED(hr))
        out.vt = vt;
    else
        VariantInit(&out);
    return hr;
}

bool IsConvertibleTarget(VARTYPE vt)
{
    // A by-reference result would need storage to point to, which the conversion does not have.
    return comvt::IsValidVariantType(vt) && !(vt & VT_BYREF);
}

} // namespace

HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt)
{
    if (!pvargDest || !pvarSrc)
        return E_INVALIDARG;
    if (!IsConvertibleTarget(vt) || !comvt::IsValidVariantType(pvarSrc->vt))
        return DISP_E_BADVARTYPE;
    // Works on a copy with any reference followed. The destination may be the source itself, so
    // nothing may be written there before the conversion is done.
    VARIANT source;
    VariantInit(&source);
    HRESULT hr = VariantCopyInd(&source, pvarSrc);
    if (FAILED(hr))
        return hr;
    VARIANT result;
    VariantInit(&result);
    if (source.vt == vt) {
        // Moves the value by taking its bytes and then emptying source, so a string or array keeps
        // a single owner and is not copied again.
        std::memcpy(static_cast<void*>(&result), &source, sizeof(VARIANT));
        VariantInit(&source);
    } else {
        hr = Convert(source, wFlags, vt, result);
        VariantClear(&source);
        if (FAILED(hr))
            return hr;
    }
    // Reached only once a result is ready, so a failed conversion leaves the destination as it
    // was. If clearing fails, the result has no owner yet and is released here.
    hr = VariantClear(pvargDest);
    if (FAILED(hr)) {
        VariantClear(&result);
        return hr;
    }
    std::memcpy(static_cast<void*>(pvargDest), &result, sizeof(VARIANT));
    return S_OK;
}
