#include "nomralib32/attributes/AttrVariant.h"

#include <cstring>
#include <string>

#include "com/Numbers.h"
#include "framework/Exception.h"

namespace Variant {

using namespace Attribute;

namespace {

DWORD FloatBits(float f)
{
    DWORD d;
    std::memcpy(&d, &f, 4);
    return d;
}

float BitsFloat(DWORD d)
{
    float f;
    std::memcpy(&f, &d, 4);
    return f;
}

} // namespace

void MakeInterval(VARIANT& out, IntervalType kind, float lower, float upper)
{
    VariantClear(&out);
    out.decVal.signscale = USHORT(kind);
    out.decVal.Hi32 = 0;
    out.decVal.Lo32 = FloatBits(upper);
    out.decVal.Mid32 = FloatBits(lower);
    out.vt = VT_DECIMAL;
}

bool IsInterval(const VARIANT& v)
{
    return v.vt == VT_DECIMAL;
}

IntervalType GetIntervalType(const VARIANT& interval)
{
    return IntervalType(interval.decVal.signscale);
}

float GetIntervalLBound(const VARIANT& interval)
{
    return BitsFloat(interval.decVal.Mid32);
}

float GetIntervalUBound(const VARIANT& interval)
{
    return BitsFloat(interval.decVal.Lo32);
}

// ---- parsing

namespace {

bool Has(const std::string& s, const char* set)
{
    return s.find_first_of(set) != std::string::npos;
}

float Number(const std::string& s)
{
    return float(comnum::Atof(s.c_str()));
}

// A text without blanks, or false when it holds a character other than
// digits and , - . < > [ ].
bool Compact(const char* text, std::string& out)
{
    out.clear();
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        if (c == ' ' || c == '\t')
            continue;
        if (!((c >= '0' && c <= '9') || std::strchr(",-.<>[]", c)))
            return false;
        out += c;
    }
    return true;
}

struct Parsed {
    IntervalType kind;
    float lower;
    float upper;
};

// "c[d]": one '[' after at least one character, ']' last, something between.
bool ParseDelta(const std::string& s, Parsed& out)
{
    const size_t open = s.find('[');
    if (open == std::string::npos || open == 0 || s.find('[', open + 1) != std::string::npos)
        return false;
    const size_t close = s.find(']');
    if (close != s.size() - 1 || close < open + 2)
        return false;
    const float c = Number(s.substr(0, open));
    const float d = Number(s.substr(open + 1, close - open - 1));
    if (c - d < 0)
        return false;
    out = {DeltaInterval, c - d, c + d};
    return true;
}

bool ParseText(const char* text, Parsed& out)
{
    std::string s;
    if (!Compact(text, s))
        return false;
    if (s.empty()) {
        out = {NoArray, kNoLowerBound, kNoUpperBound};
        return true;
    }
    if (!Has(s, "><-[],")) {
        const float n = Number(s);
        out = {NumberInterval, n, n};
        return true;
    }
    if (Has(s, "[]"))
        return !Has(s, "><-,") && ParseDelta(s, out);
    const size_t dash = s.find('-');
    if (dash != std::string::npos) {
        if (Has(s, ",<>"))
            return false;
        out = {ClosedInterval, Number(s.substr(0, dash)), Number(s.substr(dash + 1))};
        return true;
    }
    const size_t comma = s.find(',');
    if (comma != std::string::npos) {
        const std::string left = s.substr(0, comma);
        const std::string right = s.substr(comma + 1);
        if (left.empty() || left[0] != '>' || right.empty() || right[0] != '<')
            return false;
        out = {OpenInterval, Number(left.substr(1)), Number(right.substr(1))};
        return true;
    }
    const bool leftOpen = s.front() == '<' || s.back() == '>';
    const bool rightOpen = s.front() == '>' || s.back() == '<';
    if (!leftOpen && !rightOpen)
        return false;
    for (char& c : s)
        if (c == '<' || c == '>')
            c = ' ';
    const float n = Number(s);
    if (leftOpen)
        out = {LeftOpenInterval, kNoLowerBound, n};
    else
        out = {RightOpenInterval, n, kNoUpperBound};
    return true;
}

} // namespace

bool SetInterval(_variant_t& out, const _variant_t& text)
{
    if (text.vt == VT_DECIMAL) {
        MakeInterval(out, GetIntervalType(text), GetIntervalLBound(text), GetIntervalUBound(text));
        return true;
    }
    if (text.vt != VT_BSTR)
        return false;
    Parsed parsed;
    if (!ParseText(static_cast<const char*>(_bstr_t(text.bstrVal, true)), parsed))
        return false;
    MakeInterval(out, parsed.kind, parsed.lower, parsed.upper);
    return true;
}

CString IntervalToString(const VARIANT& interval)
{
    const float lower = GetIntervalLBound(interval);
    const float upper = GetIntervalUBound(interval);
    std::string s;
    switch (GetIntervalType(interval)) {
    case ClosedInterval: s = comnum::Format("%g - %g", double(lower), double(upper)); break;
    case OpenInterval: s = comnum::Format(">%g, <%g", double(lower), double(upper)); break;
    case LeftOpenInterval: s = comnum::Format("<%g", double(upper)); break;
    case RightOpenInterval: s = comnum::Format(">%g", double(lower)); break;
    case DeltaInterval:
        s = comnum::Format("%g[%g]", double(lower + upper) * 0.5, double(upper - lower) * 0.5);
        break;
    case NumberInterval: s = comnum::Format("%g", double(lower)); break;
    default: break;
    }
    return CString(s);
}

// ---- archive form

namespace {

[[noreturn]] void Refuse(CArchive& ar)
{
    AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
}

void StoreInterval(CArchive& ar, const VARIANT& v)
{
    ar << WORD(VT_DECIMAL) << WORD(v.decVal.signscale) << DWORD(0) << DWORD(v.decVal.Lo32)
       << DWORD(v.decVal.Mid32);
}

void LoadInterval(CArchive& ar, _variant_t& v)
{
    WORD type, kind;
    DWORD unused, upper, lower;
    ar >> type >> kind >> unused >> upper >> lower;
    v.Clear();
    v.decVal.signscale = kind;
    v.decVal.Hi32 = 0;
    v.decVal.Lo32 = upper;
    v.decVal.Mid32 = lower;
    v.vt = VT_DECIMAL;
}

// Width of the value of a fixed-size type in the archive form, 0 for none.
UINT FixedWidth(VARTYPE vt)
{
    switch (vt) {
    case VT_EMPTY: case VT_NULL: return 0;
    case VT_I1: case VT_UI1: return 1;
    case VT_I2: case VT_UI2: case VT_BOOL: return 2;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_R4: case VT_ERROR: return 4;
    case VT_I8: case VT_UI8: case VT_R8: case VT_CY: case VT_DATE: return 8;
    default: return UINT(-1);
    }
}

void StorePlain(CArchive& ar, const VARIANT& v)
{
    ar << WORD(v.vt);
    if (v.vt == VT_BSTR) {
        const DWORD n = SysStringByteLen(v.bstrVal);
        ar << n;
        if (n)
            ar.Write(v.bstrVal, n);
        return;
    }
    const UINT width = FixedWidth(v.vt);
    if (width == UINT(-1))
        Refuse(ar);
    // The value fields of a variant all start at offset 8, little-endian.
    if (width)
        ar.Write(&v.llVal, width);
}

void LoadPlain(CArchive& ar, _variant_t& v)
{
    WORD vt;
    ar >> vt;
    if (vt == VT_BSTR) {
        DWORD n;
        ar >> n;
        ar.CheckAvailable(n);
        BSTR s = SysAllocStringByteLen(nullptr, n);
        if (!s)
            AfxThrowMemoryException();
        if (ar.Read(s, n) != n) {
            SysFreeString(s);
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
        }
        v.Clear();
        v.bstrVal = s;
        v.vt = VT_BSTR;
        return;
    }
    const UINT width = FixedWidth(vt);
    if (width == UINT(-1))
        Refuse(ar);
    LONGLONG bits = 0;
    if (width && ar.Read(&bits, width) != width)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    v.Clear();
    v.llVal = bits;
    v.vt = vt;
}

} // namespace

void Serialize(CArchive& ar, _variant_t& v)
{
    if (ar.IsStoring()) {
        // Refuse before writing anything: a value without an archive form
        // must not leave half a record behind.
        if (v.vt != VT_DECIMAL && v.vt != VT_BSTR && FixedWidth(v.vt) == UINT(-1))
            Refuse(ar);
        ar << WORD(v.vt);
        if (v.vt == VT_DECIMAL)
            StoreInterval(ar, v);
        else
            StorePlain(ar, v);
        return;
    }
    WORD vt;
    ar >> vt;
    if (vt == VT_DECIMAL)
        LoadInterval(ar, v);
    else
        LoadPlain(ar, v);
}

} // namespace Variant
