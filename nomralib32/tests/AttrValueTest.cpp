/*
 * Checks how an attribute description accepts or refuses a value, and how a value is filled from a
 * variant and printed as text. A table of cases drives the description's check through a
 * parameterised test; the tests after it go through creation, InitValue and toString. They read
 * the value's state directly: the stored variant, the owner pointer and the initialised flag. A
 * refusal, an empty text and a conversion error leave that state in different conditions, so a
 * false result alone does not say whether the old content survived.
 */
#include <gtest/gtest.h>

#include "AttrTestUtil.h"
#include "nomralib32/attributes/AttrVariant.h"

using namespace Attribute;
using namespace attrtest;

namespace {

// One row of the check table. The rows are written as plain brace lists, so a member added or
// moved here shifts the meaning of the values in the rows below.
struct CheckCase {
    const char* name;
    AttrType type;
    // When this is false, a zero value passes before the list or interval is applied: 0 is
    // accepted against {3, 5}, while the same 0 is refused when the attribute is mandatory.
    bool mandatory;
    IntervalType kind;
    // For ClosedInterval this holds the lower and then the upper end, for the two half-open kinds
    // a single bound, and for EnumArray the permitted values themselves.
    std::vector<_variant_t> admissible;
    _variant_t value;
    bool accepted;
};

// The names of the half-open kinds need care. LeftOpenInterval has no lower end and includes its
// bound: with 10, the values 10 and -5 pass and 11 fails. RightOpenInterval has no upper end and
// also includes its bound: 10 passes and 9 fails. A closed interval with one value instead of two
// refuses even that value, so 10 against {10} fails, and an optional zero is what still gets
// through.
std::vector<CheckCase> CheckCases()
{
    typedef std::vector<_variant_t> V;
    // The LONG casts select the variant constructor that yields VT_I4, the type the integer
    // attributes store.
    const _variant_t i0(LONG(0)), i3(LONG(3)), i4(LONG(4)), i5(LONG(5)), i9(LONG(9)), i10(LONG(10)),
        i11(LONG(11)), i20(LONG(20)), i21(LONG(21)), im5(LONG(-5));
    return {
        {"optional zero, any list", IntAttr, false, EnumArray, V{i3, i5}, i0, true},
        {"mandatory zero is checked", IntAttr, true, EnumArray, V{i3, i5}, i0, false},
        {"enumerated member", IntAttr, true, EnumArray, V{i3, i5}, i5, true},
        {"enumerated non-member", IntAttr, false, EnumArray, V{i3, i5}, i4, false},
        {"enumerated, empty list", MarkerAttr, true, EnumArray, V{}, i3, false},
        {"enumerated texts as numbers", IntAttr, true, EnumArray, V{_variant_t("3")}, i3, true},
        {"closed, lower end", IntAttr, true, ClosedInterval, V{i10, i20}, i10, true},
        {"closed, upper end", IntAttr, true, ClosedInterval, V{i10, i20}, i20, true},
        {"closed, above", IntAttr, true, ClosedInterval, V{i10, i20}, i21, false},
        {"closed, below", IntAttr, true, ClosedInterval, V{i10, i20}, i9, false},
        {"closed, one value", IntAttr, true, ClosedInterval, V{i10}, i10, false},
        {"closed, one value, optional zero", IntAttr, false, ClosedInterval, V{i10}, i0, true},
        {"closed, one value, other", IntAttr, false, ClosedInterval, V{i10}, i5, false},
        {"left-open, at the bound", IntAttr, true, LeftOpenInterval, V{i10}, i10, true},
        {"left-open, above", IntAttr, true, LeftOpenInterval, V{i10}, i11, false},
        {"left-open, negative", IntAttr, true, LeftOpenInterval, V{i10}, im5, true},
        {"left-open, no bound", IntAttr, true, LeftOpenInterval, V{}, i5, false},
        {"right-open, at the bound", IntAttr, true, RightOpenInterval, V{i10}, i10, true},
        {"right-open, below", IntAttr, true, RightOpenInterval, V{i10}, i9, false},
        {"right-open, no bound", IntAttr, true, RightOpenInterval, V{}, i9, false},
        {"open kind accepts", IntAttr, true, OpenInterval, V{i10, i20}, i5, true},
        {"no kind accepts", IntAttr, true, NoArray, V{}, i5, true},
        {"reference code", RefAttr, true, EnumArray, V{i3}, i3, true},
        {"float optional zero", FloatAttr, false, ClosedInterval, V{_variant_t(2.0), _variant_t(3.0)}, _variant_t(0.0), true},
        {"float inside", FloatAttr, true, ClosedInterval, V{_variant_t(2.0), _variant_t(3.0)}, _variant_t(2.5), true},
        {"float outside", FloatAttr, true, ClosedInterval, V{_variant_t(2.0), _variant_t(3.0)}, _variant_t(3.5), false},
        {"float mandatory zero", FloatAttr, true, RightOpenInterval, V{_variant_t(0.5)}, _variant_t(0.0), false},
        {"float enumerated", FloatAttr, true, EnumArray, V{_variant_t(0.5), _variant_t(1.5)}, _variant_t(1.5), true},
        {"azimuth below", AzimuthAttr, false, NoArray, V{}, _variant_t(-1.0), false},
        {"azimuth zero", AzimuthAttr, true, NoArray, V{}, _variant_t(0.0), true},
        {"azimuth full turn", AzimuthAttr, true, NoArray, V{}, _variant_t(360.0), true},
        {"azimuth beyond", AzimuthAttr, false, NoArray, V{}, _variant_t(360.5), false},
        {"text always", TextAttr, true, EnumArray, V{}, _variant_t("x"), true},
        {"cell always", CellAttr, true, EnumArray, V{}, _variant_t("A1"), true},
        {"interval always", IntervalAttr, true, EnumArray, V{}, _variant_t(LONG(1)), true},
    };
}

// The fixture carries no state; it exists to give the rows their parameter type.
class CheckValue : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckValue, Table)
{
    const CheckCase& c = GetParam();
    auto d = MakeDescription("a", c.type, c.mandatory, c.kind, c.admissible);
    auto v = MakeValue(d.get(), c.value);
    // The row's name goes into the message because the generated test names carry just the
    // position in the table.
    EXPECT_EQ(d->CheckValue(v.get()), c.accepted) << c.name;
}

// ValuesIn copies the rows out of the temporary vector. Every row runs as a test of its own, so a
// failing row does not hide the ones after it.
INSTANTIATE_TEST_SUITE_P(Rules, CheckValue, testing::ValuesIn(CheckCases()));

// Text that is no number raises an error instead of being reported as refused, whereas a null
// value pointer is an ordinary refusal. Callers have to be ready for both outcomes.
TEST(CheckValueErrors, ValueWithoutNumberRaises)
{
    auto d = MakeDescription("a", IntAttr, true, EnumArray, {_variant_t(LONG(1))});
    auto v = MakeValue(d.get(), _variant_t("abc"));
    EXPECT_THROW(d->CheckValue(v.get()), _com_error);
    EXPECT_FALSE(d->CheckValue(nullptr));
}

TEST(MakeValue, KindByType)
{
    auto ref = MakeDescription("r", RefAttr);
    // The pointer returned by the description belongs to the caller, hence the unique_ptr. The
    // description stays alive longer because the new value points back to it through m_pOwner.
    std::unique_ptr<Value> rv(ref->MakeValue());
    EXPECT_NE(RefValue::FromValue(rv.get()), nullptr);
    EXPECT_EQ(rv->m_pOwner, ref.get());
    EXPECT_FALSE(rv->m_bInitialized);
    auto num = MakeDescription("n", FloatAttr);
    std::unique_ptr<Value> nv(num->MakeValue());
    // FromValue tells the kinds apart by returning null for a value that is not a reference value.
    EXPECT_EQ(RefValue::FromValue(nv.get()), nullptr);
    EXPECT_EQ(nv->m_pOwner, num.get());
    EXPECT_EQ(nv->m_value.vt, VT_EMPTY);
}

// ---- InitValue

TEST(InitValue, IntegerFromEmptyTextFailsAndKeepsTheValue)
{
    // For the four numeric types an empty text is a quiet failure: the result is false, nothing is
    // raised, and the 7 stored before stays with its flag still unset.
    for (AttrType type : {IntAttr, MarkerAttr, FloatAttr, AzimuthAttr}) {
        auto d = MakeDescription("a", type);
        auto v = MakeValue(d.get(), _variant_t(LONG(7)));
        EXPECT_FALSE(v->InitValue(_variant_t(""), nullptr)) << type;
        EXPECT_EQ(v->m_value.vt, VT_I4);
        EXPECT_EQ(v->m_value.lVal, 7);
        EXPECT_FALSE(v->m_bInitialized);
    }
}

TEST(InitValue, ConversionByType)
{
    // Both ends are given so that the same value can first take a number inside 10 to 20 and then
    // one outside it.
    auto i = MakeDescription("i", IntAttr, true, ClosedInterval, {_variant_t(LONG(10)), _variant_t(LONG(20))});
    auto iv = MakeValue(i.get(), _variant_t());
    EXPECT_TRUE(iv->InitValue(_variant_t("12"), nullptr));
    EXPECT_EQ(iv->m_value.vt, VT_I4);
    EXPECT_EQ(iv->m_value.lVal, 12);
    EXPECT_TRUE(iv->m_bInitialized);
    // Stored and flagged even when the check refuses it.
    EXPECT_FALSE(iv->InitValue(_variant_t(30.4), nullptr));
    // 30.4 is converted to the integer 30, which lies above 20. The refusal does not bring back
    // the 12, so a caller that needs the old value after a false result must have kept it.
    EXPECT_EQ(iv->m_value.lVal, 30);
    EXPECT_TRUE(iv->m_bInitialized);

    auto f = MakeDescription("f", FloatAttr);
    auto fv = MakeValue(f.get(), _variant_t());
    EXPECT_TRUE(fv->InitValue(_variant_t("2.5"), nullptr));
    EXPECT_EQ(fv->m_value.vt, VT_R8);
    // Exact comparison is fine here because 2.5 has an exact binary form.
    EXPECT_EQ(fv->m_value.dblVal, 2.5);

    auto t = MakeDescription("t", TextAttr);
    auto tv = MakeValue(t.get(), _variant_t());
    // A text attribute converts whatever comes in to a string, so the number 5 is stored as the
    // BSTR "5".
    EXPECT_TRUE(tv->InitValue(_variant_t(LONG(5)), nullptr));
    EXPECT_EQ(tv->m_value.vt, VT_BSTR);
    EXPECT_STREQ(tv->toString(true), "5");
    EXPECT_FALSE(tv->m_bInitialized) << "texts leave the flag as it is";

    auto h = MakeDescription("h", IntervalAttr);
    auto hv = MakeValue(h.get(), _variant_t());
    EXPECT_TRUE(hv->InitValue(_variant_t("12 - 18"), nullptr));
    EXPECT_TRUE(Variant::IsInterval(hv->m_value));
    EXPECT_TRUE(hv->m_bInitialized);
    // Unlike an integer outside its range, a text that is not accepted as an interval is not
    // stored: the earlier "12 - 18" is still there afterwards.
    EXPECT_FALSE(hv->InitValue(_variant_t("2[3]"), nullptr));
    EXPECT_STREQ(hv->toString(true), "12 - 18");
}

TEST(InitValue, UnconvertibleRaisesAndKeepsTheValue)
{
    auto d = MakeDescription("a", IntAttr);
    auto v = MakeValue(d.get(), _variant_t(LONG(7)));
    // The conversion raises before anything is assigned, so the 7 and the unset flag survive the
    // exception.
    EXPECT_THROW(v->InitValue(_variant_t("abc"), nullptr), _com_error);
    EXPECT_EQ(v->m_value.lVal, 7);
    EXPECT_FALSE(v->m_bInitialized);
}

TEST(InitValue, WithoutOwnerTakesTheVariant)
{
    // With no owner there is no type to convert to. The variant is stored as it came, yet the
    // result is false and the flag stays unset.
    Value v;
    EXPECT_FALSE(v.InitValue(_variant_t("as is"), nullptr));
    EXPECT_EQ(v.m_value.vt, VT_BSTR);
    EXPECT_FALSE(v.m_bInitialized);
}

TEST(InitValue, PlainValueOfAReferenceDefinitionIsRefused)
{
    auto d = MakeDescription("r", RefAttr);
    // Built directly instead of through the description's MakeValue, this is a plain Value
    // although its owner defines a reference. InitValue refuses the mismatch and keeps the 3.
    Value v(d.get());
    v.m_value = _variant_t(LONG(3));
    EXPECT_FALSE(v.InitValue(_variant_t(LONG(9)), nullptr));
    EXPECT_EQ(v.m_value.lVal, 3);
}

TEST(InitValue, ReferenceNeedsACodeAndALibrary)
{
    auto d = MakeDescription("r", RefAttr);
    std::unique_ptr<Value> v(d->MakeValue());
    // The text is converted and stored as the number 5 before the lookup, which cannot succeed
    // with a null second argument. The result is false and the flag stays unset, but the code has
    // already changed.
    EXPECT_FALSE(v->InitValue(_variant_t("5"), nullptr));
    EXPECT_EQ(v->m_value.vt, VT_I4);
    EXPECT_EQ(v->m_value.lVal, 5);
    EXPECT_FALSE(v->m_bInitialized);
    EXPECT_FALSE(v->InitValue(_variant_t(LONG(0)), nullptr));
}

// ---- toString

TEST(ToString, PlainAndNamed)
{
    auto d = MakeDescription("Глубина", IntAttr);
    auto v = MakeValue(d.get(), _variant_t(LONG(12)));
    EXPECT_STREQ(v->toString(true), "12");
    EXPECT_STREQ(v->toString(false), "Глубина = 12");
    // Without an owner there is no name to print, so a fixed placeholder takes its place in the
    // named form.
    Value orphan;
    orphan.m_value = _variant_t(2.5);
    EXPECT_STREQ(orphan.toString(false), "[атрибут] = 2.5");
    Value empty;
    EXPECT_STREQ(empty.toString(true), "");
    Value null;
    // VT_EMPTY prints as an empty text, but VT_NULL cannot be converted to a string and raises.
    null.m_value.vt = VT_NULL;
    EXPECT_THROW(null.toString(true), _com_error);

    auto r = MakeDescription("Знак", RefAttr);
    auto rv = MakeValue(r.get(), _variant_t(LONG(42)));
    EXPECT_STREQ(rv->toString(true), "42");
    EXPECT_STREQ(rv->toString(false), "Знак = 42");
    RefValue loose;
    loose.m_value = _variant_t(LONG(7));
    EXPECT_STREQ(loose.toString(false), "[атрибут] = 7");
}

} // namespace
