/*
 * Checks VariantChangeType by turning each outcome into a short text and comparing it with the
 * expected one. Small builders make the source variants, a table of cases drives one parameterized
 * test, and three separate tests cover converting in place, reading through a reference and
 * running under a locale with a decimal comma. Besides values and error codes, the table test
 * checks that a failed conversion leaves the destination untouched. Variants that may own a string
 * are cleared by the test that made them.
 */
#include <cctype>
#include <clocale>
#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "com/ComUtil.h"
#include "com/Numbers.h"
#include "com/Variant.h"
#include "testsupport/CommaLocale.h"

namespace {

// Narrows each character to one byte, which is enough for the ASCII text these tests expect. The
// length comes from the BSTR, so an embedded null would not cut the text short, and a null BSTR
// gives an empty string.
std::string Ascii(BSTR b)
{
    std::string s;
    for (UINT i = 0; i < SysStringLen(b); ++i)
        s += char(b[i]);
    return s;
}

// A short, exact text of a variant's type and value.
std::string Describe(const VARIANT& v)
{
    // The type is part of the text, so a right value in the wrong type still fails: 7 as VT_I2 is
    // "I2:7" and as VT_INT is "INT:7".
    switch (v.vt) {
    case VT_EMPTY: return "EMPTY";
    case VT_NULL: return "NULL";
    case VT_I1: return "I1:" + std::to_string(v.cVal);
    case VT_I2: return "I2:" + std::to_string(v.iVal);
    case VT_I4: return "I4:" + std::to_string(v.lVal);
    case VT_INT: return "INT:" + std::to_string(v.intVal);
    case VT_I8: return "I8:" + std::to_string(v.llVal);
    case VT_UI1: return "UI1:" + std::to_string(v.bVal);
    case VT_UI2: return "UI2:" + std::to_string(v.uiVal);
    case VT_UI4: return "UI4:" + std::to_string(v.ulVal);
    case VT_UINT: return "UINT:" + std::to_string(v.uintVal);
    case VT_UI8: return "UI8:" + std::to_string(v.ullVal);
    // 9 significant digits tell any two floats apart, and 17 do the same for doubles below, so a
    // result that is off by the last bit shows up.
    case VT_R4: return "R4:" + comnum::Format("%.9g", v.fltVal);
    case VT_R8: return "R8:" + comnum::Format("%.17g", v.dblVal);
    case VT_DATE: return "DATE:" + comnum::Format("%.17g", v.date);
    // Shows the raw count of ten-thousandths, so 1.5 appears as "CY:15000" and rounding in the
    // fourth decimal is visible.
    case VT_CY: return "CY:" + std::to_string(v.cyVal.int64);
    case VT_BOOL: return "BOOL:" + std::to_string(v.boolVal);
    case VT_BSTR: return "BSTR:" + Ascii(v.bstrVal);
    case VT_DECIMAL:
        // Reads as sign, high 32 bits, scale, then low 32 bits. -0.250 is "DEC:-0/3:250", which
        // also pins the scale, so 0.25 and 0.250 count as different results. The middle 32 bits
        // are added only when they are not zero.
        return comnum::Format("DEC:%s%u/%u:%u", v.decVal.sign ? "-" : "", unsigned(v.decVal.Hi32),
                              unsigned(v.decVal.scale), unsigned(v.decVal.Lo32)) +
               (v.decVal.Mid32 ? ":" + std::to_string(v.decVal.Mid32) : "");
    default: return "vt " + std::to_string(v.vt);
    }
}

// Takes the type as given, without checking it. That lets the cases build variants with an unknown
// type or with a by-reference flag.
VARIANT Make(VARTYPE vt, std::function<void(VARIANT&)> fill)
{
    VARIANT v;
    VariantInit(&v);
    fill(v);
    // Set after fill, so the type stands whatever fill has written into the variant.
    v.vt = vt;
    return v;
}
VARIANT I4(LONG n) { return Make(VT_I4, [=](VARIANT& v) { v.lVal = n; }); }
VARIANT I2(SHORT n) { return Make(VT_I2, [=](VARIANT& v) { v.iVal = n; }); }
VARIANT UI1(BYTE n) { return Make(VT_UI1, [=](VARIANT& v) { v.bVal = n; }); }
VARIANT I8(LONGLONG n) { return Make(VT_I8, [=](VARIANT& v) { v.llVal = n; }); }
VARIANT UI8(ULONGLONG n) { return Make(VT_UI8, [=](VARIANT& v) { v.ullVal = n; }); }
VARIANT R8(double d) { return Make(VT_R8, [=](VARIANT& v) { v.dblVal = d; }); }
VARIANT R4(float f) { return Make(VT_R4, [=](VARIANT& v) { v.fltVal = f; }); }
// Uses VARIANT_TRUE, which is -1 and not 1; the expected "BOOL:-1" and "I4:-1" rest on that.
VARIANT Bool(bool b) { return Make(VT_BOOL, [=](VARIANT& v) { v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE; }); }
// n is in ten-thousandths: Cy(25000) is 2.5 and Cy(-5) is -0.0005.
VARIANT Cy(LONGLONG n) { return Make(VT_CY, [=](VARIANT& v) { v.cyVal.int64 = n; }); }
// The variant owns the allocated string, so whoever calls this has to clear it.
VARIANT Str(const char16_t* s) { return Make(VT_BSTR, [=](VARIANT& v) { v.bstrVal = SysAllocString(s); }); }
VARIANT Empty() { return Make(VT_EMPTY, [](VARIANT&) {}); }
VARIANT Null() { return Make(VT_NULL, [](VARIANT&) {}); }
// Sets only the low 64 bits of the magnitude; the high part stays as VariantInit left it. The
// scale is not checked, so a case can pass 29 to see it refused.
VARIANT Dec(bool negative, BYTE scale, ULONGLONG lo)
{
    return Make(VT_DECIMAL, [=](VARIANT& v) {
        v.decVal.sign = negative ? DECIMAL_NEG : 0;
        v.decVal.scale = scale;
        v.decVal.Lo64 = lo;
    });
}

struct Case {
    const char* name;
    // A function and not a ready variant, so each test makes its own source when it runs and can
    // clear it without touching the table.
    std::function<VARIANT()> source;
    VARTYPE vt;
    USHORT flags;
    HRESULT hr;
    // Compared only when hr is a success code. Failing cases leave it empty, since the test then
    // expects the old destination value.
    const char* result;  // on success
};

// Ties come in pairs, because one alone would not tell half-to-even from other rules: 2.5 gives 2
// and 3.5 gives 4, and the same is asked of reals, text and currency. Range checks sit right at
// the edge, such as -32768 and 32768 for VT_I2. Names must stay distinct once everything but
// letters and digits has become an underscore, as they turn into test names.
const Case kCases[] = {
    // Integers between each other, with range checks.
    {"i4 to i2", [] { return I4(-32768); }, VT_I2, 0, S_OK, "I2:-32768"},
    {"i4 to i2 overflow", [] { return I4(32768); }, VT_I2, 0, DISP_E_OVERFLOW, ""},
    {"i4 to ui1", [] { return I4(255); }, VT_UI1, 0, S_OK, "UI1:255"},
    {"negative to ui1", [] { return I4(-1); }, VT_UI1, 0, DISP_E_OVERFLOW, ""},
    {"negative to ui4", [] { return I4(-1); }, VT_UI4, 0, DISP_E_OVERFLOW, ""},
    {"i8 min to i4", [] { return I8(INT64_MIN); }, VT_I4, 0, DISP_E_OVERFLOW, ""},
    {"i8 to i4", [] { return I8(-2147483648LL); }, VT_I4, 0, S_OK, "I4:-2147483648"},
    {"ui8 max to i8", [] { return UI8(UINT64_MAX); }, VT_I8, 0, DISP_E_OVERFLOW, ""},
    {"ui8 max to bstr", [] { return UI8(UINT64_MAX); }, VT_BSTR, 0, S_OK, "BSTR:18446744073709551615"},
    {"i2 to int", [] { return I2(-7); }, VT_INT, 0, S_OK, "INT:-7"},
    // Reals to integers round half to even.
    {"2.5 to i4", [] { return R8(2.5); }, VT_I4, 0, S_OK, "I4:2"},
    {"3.5 to i4", [] { return R8(3.5); }, VT_I4, 0, S_OK, "I4:4"},
    {"-2.5 to i4", [] { return R8(-2.5); }, VT_I4, 0, S_OK, "I4:-2"},
    {"-2.6 to i4", [] { return R8(-2.6); }, VT_I4, 0, S_OK, "I4:-3"},
    {"2.4999 to i2", [] { return R8(2.4999); }, VT_I2, 0, S_OK, "I2:2"},
    {"r8 to i4 overflow", [] { return R8(2147483647.5); }, VT_I4, 0, DISP_E_OVERFLOW, ""},
    {"r8 to i4 top", [] { return R8(2147483647.4); }, VT_I4, 0, S_OK, "I4:2147483647"},
    {"r8 -0.5 to ui1", [] { return R8(-0.5); }, VT_UI1, 0, S_OK, "UI1:0"},
    {"r8 2^63 to i8", [] { return R8(9223372036854775808.0); }, VT_I8, 0, DISP_E_OVERFLOW, ""},
    {"r8 -2^63 to i8", [] { return R8(-9223372036854775808.0); }, VT_I8, 0, S_OK, "I8:-9223372036854775808"},
    {"r8 to r4 overflow", [] { return R8(1e300); }, VT_R4, 0, DISP_E_OVERFLOW, ""},
    {"r4 to r8", [] { return R4(0.5f); }, VT_R8, 0, S_OK, "R8:0.5"},
    // Numbers to text: a decimal point in every locale.
    {"i4 to bstr", [] { return I4(-42); }, VT_BSTR, 0, S_OK, "BSTR:-42"},
    {"r8 to bstr", [] { return R8(2.5); }, VT_BSTR, 0, S_OK, "BSTR:2.5"},
    {"r8 0.1 to bstr", [] { return R8(0.1); }, VT_BSTR, 0, S_OK, "BSTR:0.1"},
    {"r8 large to bstr", [] { return R8(1e20); }, VT_BSTR, 0, S_OK, "BSTR:1E+20"},
    {"r8 small to bstr", [] { return R8(1.5e-7); }, VT_BSTR, 0, S_OK, "BSTR:1.5E-07"},
    {"r8 15 digits", [] { return R8(1.0 / 3.0); }, VT_BSTR, 0, S_OK, "BSTR:0.333333333333333"},
    {"r4 7 digits", [] { return R4(1.0f / 3.0f); }, VT_BSTR, 0, S_OK, "BSTR:0.3333333"},
    {"cy to bstr", [] { return Cy(15000); }, VT_BSTR, 0, S_OK, "BSTR:1.5"},
    {"cy negative to bstr", [] { return Cy(-5); }, VT_BSTR, 0, S_OK, "BSTR:-0.0005"},
    {"decimal to bstr", [] { return Dec(true, 3, 12345); }, VT_BSTR, 0, S_OK, "BSTR:-12.345"},
    {"bool to bstr", [] { return Bool(true); }, VT_BSTR, 0, S_OK, "BSTR:-1"},
    {"bool to bstr alpha", [] { return Bool(true); }, VT_BSTR, VARIANT_ALPHABOOL, S_OK, "BSTR:True"},
    {"false to bstr alpha", [] { return Bool(false); }, VT_BSTR, VARIANT_ALPHABOOL, S_OK, "BSTR:False"},
    // Text to numbers.
    {"bstr to i4", [] { return Str(u" 12 "); }, VT_I4, 0, S_OK, "I4:12"},
    {"bstr signed", [] { return Str(u"-7"); }, VT_I4, 0, S_OK, "I4:-7"},
    {"bstr plus", [] { return Str(u"+7"); }, VT_I2, 0, S_OK, "I2:7"},
    {"bstr fraction to i4", [] { return Str(u"2.5"); }, VT_I4, 0, S_OK, "I4:2"},
    {"bstr fraction 3.5 to i4", [] { return Str(u"3.5"); }, VT_I4, 0, S_OK, "I4:4"},
    {"bstr to r8", [] { return Str(u"2.25"); }, VT_R8, 0, S_OK, "R8:2.25"},
    {"bstr point only", [] { return Str(u".5"); }, VT_R8, 0, S_OK, "R8:0.5"},
    {"bstr exponent", [] { return Str(u"1.5e3"); }, VT_I4, 0, S_OK, "I4:1500"},
    {"bstr comma is no point", [] { return Str(u"2,5"); }, VT_R8, 0, DISP_E_TYPEMISMATCH, ""},
    {"bstr empty", [] { return Str(u""); }, VT_I4, 0, DISP_E_TYPEMISMATCH, ""},
    {"bstr blank", [] { return Str(u"  "); }, VT_R8, 0, DISP_E_TYPEMISMATCH, ""},
    {"bstr letters", [] { return Str(u"12a"); }, VT_I4, 0, DISP_E_TYPEMISMATCH, ""},
    {"bstr bad exponent", [] { return Str(u"1e"); }, VT_R8, 0, DISP_E_TYPEMISMATCH, ""},
    {"bstr overflow", [] { return Str(u"99999999999"); }, VT_I4, 0, DISP_E_OVERFLOW, ""},
    {"bstr huge real", [] { return Str(u"1e999"); }, VT_R8, 0, DISP_E_OVERFLOW, ""},
    {"bstr to i8 exact", [] { return Str(u"9223372036854775807"); }, VT_I8, 0, S_OK, "I8:9223372036854775807"},
    {"bstr to decimal", [] { return Str(u"-0.250"); }, VT_DECIMAL, 0, S_OK, "DEC:-0/3:250"},
    {"bstr to cy", [] { return Str(u"1.23456"); }, VT_CY, 0, S_OK, "CY:12346"},
    {"bstr to bool word", [] { return Str(u"true"); }, VT_BOOL, 0, S_OK, "BOOL:-1"},
    {"bstr to bool number", [] { return Str(u"0"); }, VT_BOOL, 0, S_OK, "BOOL:0"},
    {"bstr to bool bad", [] { return Str(u"yes"); }, VT_BOOL, 0, DISP_E_TYPEMISMATCH, ""},
    // Booleans, currency, decimals.
    {"true to i4", [] { return Bool(true); }, VT_I4, 0, S_OK, "I4:-1"},
    {"true to ui1", [] { return Bool(true); }, VT_UI1, 0, DISP_E_OVERFLOW, ""},
    {"number to bool", [] { return R8(0.1); }, VT_BOOL, 0, S_OK, "BOOL:-1"},
    {"cy to i4", [] { return Cy(25000); }, VT_I4, 0, S_OK, "I4:2"},
    {"cy 3.5 to i4", [] { return Cy(35000); }, VT_I4, 0, S_OK, "I4:4"},
    {"r8 to cy", [] { return R8(-1.25); }, VT_CY, 0, S_OK, "CY:-12500"},
    {"ui1 to bstr", [] { return UI1(200); }, VT_BSTR, 0, S_OK, "BSTR:200"},
    {"i4 to cy", [] { return I4(3); }, VT_CY, 0, S_OK, "CY:30000"},
    {"decimal to i4", [] { return Dec(false, 1, 25); }, VT_I4, 0, S_OK, "I4:2"},
    {"decimal to r8", [] { return Dec(true, 2, 125); }, VT_R8, 0, S_OK, "R8:-1.25"},
    {"r8 to decimal", [] { return R8(0.5); }, VT_DECIMAL, 0, S_OK, "DEC:0/1:5"},
    {"i4 to decimal", [] { return I4(-3); }, VT_DECIMAL, 0, S_OK, "DEC:-0/0:3"},
    {"r8 1e29 to decimal", [] { return R8(1e29); }, VT_DECIMAL, 0, DISP_E_OVERFLOW, ""},
    {"bad decimal scale", [] { return Dec(false, 29, 1); }, VT_I4, 0, E_INVALIDARG, ""},
    // Empty and null.
    {"empty to i4", [] { return Empty(); }, VT_I4, 0, S_OK, "I4:0"},
    {"empty to bstr", [] { return Empty(); }, VT_BSTR, 0, S_OK, "BSTR:"},
    {"empty to bool", [] { return Empty(); }, VT_BOOL, 0, S_OK, "BOOL:0"},
    {"empty to null", [] { return Empty(); }, VT_NULL, 0, S_OK, "NULL"},
    {"null to i4", [] { return Null(); }, VT_I4, 0, DISP_E_TYPEMISMATCH, ""},
    {"null to bstr", [] { return Null(); }, VT_BSTR, 0, DISP_E_TYPEMISMATCH, ""},
    {"i4 to null", [] { return I4(1); }, VT_NULL, 0, DISP_E_TYPEMISMATCH, ""},
    {"anything to empty", [] { return I4(1); }, VT_EMPTY, 0, S_OK, "EMPTY"},
    // Dates are days; their text forms are not offered.
    {"r8 to date", [] { return R8(1.5); }, VT_DATE, 0, S_OK, "DATE:1.5"},
    {"date out of range", [] { return R8(3e6); }, VT_DATE, 0, DISP_E_OVERFLOW, ""},
    {"date to bstr", [] { return Make(VT_DATE, [](VARIANT& v) { v.date = 1; }); }, VT_BSTR, 0,
     DISP_E_TYPEMISMATCH, ""},
    // Unknown types.
    {"to a type that does not exist", [] { return I4(1); }, 15, 0, DISP_E_BADVARTYPE, ""},
    {"to by-reference", [] { return I4(1); }, VT_I4 | VT_BYREF, 0, DISP_E_BADVARTYPE, ""},
    {"from a type that does not exist", [] { return Make(15, [](VARIANT&) {}); }, VT_I4, 0, DISP_E_BADVARTYPE, ""},
    {"same type", [] { return Str(u"same"); }, VT_BSTR, 0, S_OK, "BSTR:same"},
};

// Carries no state of its own; each Case arrives through GetParam, so every table row runs and
// fails as a test by itself.
class ChangeType : public testing::TestWithParam<Case> {};

TEST_P(ChangeType, Table)
{
    const Case& c = GetParam();
    VARIANT src = c.source();
    // A known value that no case expects as its result, so an untouched destination can be told
    // from a written one.
    VARIANT dst = I4(777);
    const HRESULT hr = VariantChangeType(&dst, &src, c.flags, c.vt);
    EXPECT_EQ(hr, c.hr);
    // Branches on the expected code, not the returned one. If a conversion succeeds where it
    // should fail, the destination check reports that too.
    if (SUCCEEDED(c.hr))
        EXPECT_EQ(Describe(dst), c.result);
    else
        EXPECT_EQ(Describe(dst), "I4:777") << "a failure leaves the destination";
    // Both may own a string: the source in the text cases, the destination when the target is
    // VT_BSTR.
    VariantClear(&src);
    VariantClear(&dst);
}

INSTANTIATE_TEST_SUITE_P(Conversions, ChangeType, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             // Test names may hold only letters, digits and underscores, so "-2.5
                             // to i4" becomes "_2_5_to_i4".
                             std::string n;
                             for (const char* p = info.param.name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

// The destination is cleared during the call, so this works only if the source has been copied and
// converted before that.
TEST(ChangeTypeInPlace, SourceAndDestinationMayBeOne)
{
    VARIANT v = Str(u"41.5");
    ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_I4), S_OK);
    // "41.5" is read as 415 with scale 1; the quotient 41 is odd, so the tie goes up to 42. The
    // string the variant held is released by the call.
    EXPECT_EQ(Describe(v), "I4:42");
    // Goes back to text in the same variant, so the last clear has a new string to free.
    ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_BSTR), S_OK);
    EXPECT_EQ(Describe(v), "BSTR:42");
    VariantClear(&v);
}

TEST(ChangeTypeInPlace, ByReferenceSource)
{
    double d = 6.5;
    // The variant only points at d, which must outlive it, and there is nothing in it to clear.
    VARIANT r = Make(VT_R8 | VT_BYREF, [&](VARIANT& v) { v.pdblVal = &d; });
    VARIANT out;
    VariantInit(&out);
    ASSERT_EQ(VariantChangeType(&out, &r, 0, VT_I4), S_OK);
    // The value is read through the pointer and then rounded like any other double: 6.5 is a tie
    // and 6 is even.
    EXPECT_EQ(Describe(out), "I4:6");
}

// A process locale with a decimal comma changes nothing.
TEST(ChangeTypeLocale, DecimalPointInAnyLocale)
{
    // The locale belongs to the whole process. The scope's destructor sets "C" again, also when
    // one of the assertions below returns early.
    testsupport::CommaLocaleScope comma;
    ASSERT_TRUE(comma.active) << "could not make a locale with a decimal comma";
    // Makes sure the comma is really in force; without it the checks below would pass and prove
    // nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    VARIANT v = R8(2.5);
    VARIANT out;
    VariantInit(&out);
    // A double is printed through the number formatter, the place where a locale's comma could
    // slip into the text.
    EXPECT_EQ(VariantChangeType(&out, &v, 0, VT_BSTR), S_OK);
    EXPECT_EQ(Describe(out), "BSTR:2.5");
    VariantClear(&out);
    // Plain digits with a point are parsed by hand into an exact decimal, so this covers the path
    // without Strtod.
    VARIANT s = Str(u"2.5");
    EXPECT_EQ(VariantChangeType(&out, &s, 0, VT_R8), S_OK);
    EXPECT_EQ(out.dblVal, 2.5);
    VariantClear(&s);
    // The exponent sends the text through Strtod instead, the other way of reading a number. The
    // old string was cleared first, because assigning over a variant does not free what it holds.
    s = Str(u"1e40");
    EXPECT_EQ(VariantChangeType(&out, &s, 0, VT_R8), S_OK);
    EXPECT_EQ(out.dblVal, 1e40);
    VariantClear(&s);
    // The number helpers are also called directly, so a failure here points at them and not at the
    // conversion around them.
    EXPECT_EQ(comnum::Atof("1.75"), 1.75);
    EXPECT_EQ(comnum::Format("%g", 0.5), "0.5");
}

} // namespace
