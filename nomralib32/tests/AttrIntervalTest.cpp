/*
 * Drives Variant::SetInterval, MakeInterval and IntervalToString through the text and binary forms
 * of an interval. A table of texts is parsed and, where accepted, checked for kind, bounds and
 * rewritten text; the other tests build intervals directly to check formatting, byte layout,
 * copying and refused sources. The interval travels inside a VT_DECIMAL variant, so the getters
 * are asked after that type is confirmed.
 */
#include <cfloat>
#include <string>

#include <gtest/gtest.h>

#include "AttrTestUtil.h"
#include "nomralib32/attributes/AttrVariant.h"
#include "testsupport/CommaLocale.h"

using namespace Attribute;

namespace {

struct IntervalCase {
    const char* text;
    bool accepted;
    IntervalType kind;
    float lower;
    float upper;
    const char* written;  // IntervalToString of the result
};

// FLT_MIN is the smallest positive normal float, not the most negative one. The "<18" and blank
// rows expect exactly this value where no lower bound was given.
const float kLow = FLT_MIN;
const float kHigh = FLT_MAX;

// The delta form is centre and half-width: "15[3]" gives 15-3=12 and 15+3=18. "3[3]" reaches down
// to 0 and passes, while "2[3]" would start at -1 and is refused. Reversed signs are normalised,
// so "18>" is written back as "<18". "-5" reads as 0 to 5, yet "1--2" keeps its bounds unsorted as
// 1 and -2.
const IntervalCase kIntervals[] = {
    {"12 - 18", true, ClosedInterval, 12, 18, "12 - 18"},
    {" > 12 , < 18", true, OpenInterval, 12, 18, ">12, <18"},
    {"15[3]", true, DeltaInterval, 12, 18, "15[3]"},
    {"2[3]", false, NoArray, 0, 0, ""},
    {"3[3]", true, DeltaInterval, 0, 6, "3[3]"},
    {"<18", true, LeftOpenInterval, kLow, 18, "<18"},
    {">12", true, RightOpenInterval, 12, kHigh, ">12"},
    {"18>", true, LeftOpenInterval, kLow, 18, "<18"},
    {"12<", true, RightOpenInterval, 12, kHigh, ">12"},
    {"-5", true, ClosedInterval, 0, 5, "0 - 5"},
    {"", true, NoArray, kLow, kHigh, ""},
    {"   ", true, NoArray, kLow, kHigh, ""},
    {"5", true, NumberInterval, 5, 5, "5"},
    {"\t0.5 ", true, NumberInterval, 0.5f, 0.5f, "0.5"},
    {"1.5 - 2.25", true, ClosedInterval, 1.5f, 2.25f, "1.5 - 2.25"},
    {"1--2", true, ClosedInterval, 1, -2, "1 - -2"},
    {"1,2", false, NoArray, 0, 0, ""},
    {">1,2", false, NoArray, 0, 0, ""},
    {"[3]", false, NoArray, 0, 0, ""},
    {"1[]", false, NoArray, 0, 0, ""},
    {"1[2", false, NoArray, 0, 0, ""},
    {"1]2", false, NoArray, 0, 0, ""},
    {"1[2]3", false, NoArray, 0, 0, ""},
    {"1[2][3]", false, NoArray, 0, 0, ""},
    {"1-[2]", false, NoArray, 0, 0, ""},
    {"1 - <2", false, NoArray, 0, 0, ""},
    {">1 - 2", false, NoArray, 0, 0, ""},
    {"1<2", false, NoArray, 0, 0, ""},
    {"12a", false, NoArray, 0, 0, ""},
    {"abc", false, NoArray, 0, 0, ""},
    {"1e5", false, NoArray, 0, 0, ""},
    {"Ж", false, NoArray, 0, 0, ""},
};

class IntervalParse : public testing::TestWithParam<IntervalCase> {};

TEST_P(IntervalParse, Table)
{
    const IntervalCase& c = GetParam();
    // The VT_I4 start value makes an untouched variant recognisable, since success changes the
    // type to VT_DECIMAL.
    _variant_t out(LONG(77));
    const bool ok = Variant::SetInterval(out, _variant_t(c.text));
    ASSERT_EQ(ok, c.accepted) << "\"" << c.text << "\"";
    if (!ok) {
        EXPECT_EQ(out.vt, VT_I4) << "a refused text leaves the variant";
        return;
    }
    ASSERT_EQ(out.vt, VT_DECIMAL);
    EXPECT_EQ(Variant::GetIntervalType(out), c.kind);
    EXPECT_EQ(Variant::GetIntervalLBound(out), c.lower);
    EXPECT_EQ(Variant::GetIntervalUBound(out), c.upper);
    EXPECT_STREQ(Variant::IntervalToString(out), c.written);
}

INSTANTIATE_TEST_SUITE_P(Texts, IntervalParse, testing::ValuesIn(kIntervals));

TEST(IntervalToString, ByKind)
{
    // A delta interval is stored by its bounds and turned back into centre and half-width: 1 and 2
    // give (1+2)/2=1.5 and (2-1)/2=0.5. The two array kinds yield empty text whatever their
    // bounds.
    const struct {
        IntervalType kind;
        float lower, upper;
        const char* text;
    } cases[] = {
        {ClosedInterval, 0.25f, 1e7f, "0.25 - 1e+07"},
        {OpenInterval, 1, 2, ">1, <2"},
        {LeftOpenInterval, kLow, 3, "<3"},
        {RightOpenInterval, 4, kHigh, ">4"},
        {DeltaInterval, 1, 2, "1.5[0.5]"},
        {NumberInterval, 7.5f, 7.5f, "7.5"},
        {NoArray, kLow, kHigh, ""},
        {EnumArray, 1, 2, ""},
        {TextArray, 1, 2, ""},
    };
    for (const auto& c : cases) {
        _variant_t v;
        Variant::MakeInterval(v, c.kind, c.lower, c.upper);
        EXPECT_STREQ(Variant::IntervalToString(v), c.text) << c.kind;
    }
}

TEST(IntervalRecord, FieldsSitWhereADecimalKeepsThem)
{
    _variant_t v;
    Variant::MakeInterval(v, DeltaInterval, 12, 18);
    // The kind occupies the two bytes after the type word. Bytes 4 to 7 are skipped because Hi32
    // lies there; the upper bound comes before the lower one.
    const BYTE* bytes = reinterpret_cast<const BYTE*>(static_cast<VARIANT*>(&v));
    EXPECT_EQ(bytes[0] | bytes[1] << 8, VT_DECIMAL);
    EXPECT_EQ(bytes[2] | bytes[3] << 8, DeltaInterval);
    float upper, lower;
    std::memcpy(&upper, bytes + 8, 4);
    std::memcpy(&lower, bytes + 12, 4);
    EXPECT_EQ(upper, 18);
    EXPECT_EQ(lower, 12);
    // A copy keeps the kind, which lives in the variant's reserved words.
    _variant_t copy(v);
    EXPECT_EQ(Variant::GetIntervalType(copy), DeltaInterval);
}

TEST(SetInterval, SourcesOtherThanText)
{
    _variant_t interval;
    Variant::MakeInterval(interval, OpenInterval, 1, 2);
    _variant_t out;
    ASSERT_TRUE(Variant::SetInterval(out, interval));
    EXPECT_EQ(Variant::GetIntervalType(out), OpenInterval);
    EXPECT_EQ(Variant::GetIntervalLBound(out), 1);
    EXPECT_EQ(Variant::GetIntervalUBound(out), 2);
    _variant_t number(LONG(5));
    EXPECT_FALSE(Variant::SetInterval(out, number));
    EXPECT_FALSE(Variant::SetInterval(out, _variant_t(2.5)));
    // Both refused numbers must leave the interval from the first call in place.
    EXPECT_EQ(Variant::GetIntervalType(out), OpenInterval);
}

TEST(IntervalLocale, DecimalPointWhateverTheLocale)
{
    testsupport::CommaLocaleScope comma;
    // Without this check a machine lacking the comma locale would pass the test without exercising
    // anything.
    ASSERT_TRUE(comma.active);
    _variant_t out;
    ASSERT_TRUE(Variant::SetInterval(out, _variant_t("1.5 - 2.25")));
    EXPECT_EQ(Variant::GetIntervalLBound(out), 1.5f);
    EXPECT_EQ(Variant::GetIntervalUBound(out), 2.25f);
    EXPECT_STREQ(Variant::IntervalToString(out), "1.5 - 2.25");
}

} // namespace
