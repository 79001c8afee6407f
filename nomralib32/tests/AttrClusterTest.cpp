/*
 * Checks how a position's formula and a list of attribute values become a cluster. Fields between
 * percent signs are replaced by value texts, and a field of a bound reference turns the whole
 * position into a symbol cluster. Further tests cover chains built from several positions, copies,
 * comparison, the deletion of long chains, and references bound through a real library. Values,
 * positions and symbols must outlive the lists and clusters that point to them, and that governs
 * the order of declarations.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "AttrTestUtil.h"
#include "nomralib32/attributes/AttrVariant.h"
#include "nomralib32/attributes/Cluster.h"
#include "nomralib32/library/Nomra32Library.h"
#include "nomralib32/attributes/Position.h"
#include "nomralib32/attributes/RefCluster.h"
#include "nomralib32/attributes/SymbolAttr.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "testsupport/LibraryFiles.h"
#include "rendercore/BasicText3.h"

using namespace Attribute;
using namespace attrtest;

namespace {

// A value list made of (name, type, value) triples, chained in order. The
// definitions live as long as the list.
class ValueList {
public:
    // The list keeps the definition, because the value made from it depends on it. The first value
    // becomes the owned head; later ones hang from m_pNext of the value before.
    ValueList& Add(const char* name, AttrType type, const _variant_t& v)
    {
        m_descriptions.push_back(MakeDescription(name, type));
        Value* value = m_descriptions.back()->MakeValue();
        value->m_value = v;
        if (!m_head)
            m_head.reset(value);
        else
            m_last->m_pNext = value;
        m_last = value;
        return *this;
    }
    // A reference value bound to symbol.
    ValueList& AddRef(const char* name, UINT code, Nomra::CSymbolInfo* symbol)
    {
        Add(name, RefAttr, _variant_t(LONG(code)));
        // Add has just made this value the last one, so m_last is the reference to bind. A null
        // symbol gives an unbound reference that still carries its code.
        RefValue::FromValue(m_last)->m_pSymbol = symbol;
        return *this;
    }
    const Value* Head() const { return m_head.get(); }

private:
    // Declared before the head so that it is destroyed after it: the values go first, then their
    // definitions.
    std::vector<std::unique_ptr<Description>> m_descriptions;
    std::unique_ptr<Value> m_head;
    Value* m_last = nullptr;
};

// One row of the formula table: values fills an empty list, and text is what the formula must turn
// into.
struct MakeCase {
    const char* name;
    const char* formula;
    std::function<void(ValueList&)> values;
    const char* text;  // the cluster's text
};

_variant_t Interval(const char* text)
{
    _variant_t v;
    Variant::SetInterval(v, _variant_t(text));
    return v;
}

std::vector<MakeCase> MakeCases()
{
    // The list most rows share, a single value depth = 12.
    auto depth = [](ValueList& l) { l.Add("depth", IntAttr, _variant_t(LONG(12))); };
    return {
        {"no fields", "Песок {\\it x}", depth, "Песок {\\it x}"},
        {"field in any case", "%DEPTH% м", depth, "12 м"},
        {"russian name in any case", "%ГЛУБИНА%", [](ValueList& l) { l.Add("глубина", IntAttr, _variant_t(LONG(3))); }, "3"},
        {"every occurrence", "%depth%-%Depth%/%depth%", depth, "12-12/12"},
        {"first value of the name", "%a%", [](ValueList& l) {
             // Names match without regard to case and the first match wins: b is passed over, A =
             // 2 is taken, and a = 3 is never reached.
             l.Add("b", IntAttr, _variant_t(LONG(1))).Add("A", IntAttr, _variant_t(LONG(2))).Add("a", IntAttr, _variant_t(LONG(3)));
         }, "2"},
        {"two fields", "%a% и %b%", [](ValueList& l) {
             l.Add("a", TextAttr, _variant_t("x")).Add("b", FloatAttr, _variant_t(2.5));
         }, "x и 2.5"},
        {"interval as text", "h=%h%", [](ValueList& l) { l.Add("h", IntervalAttr, Interval("15[3]")); }, "h=15[3]"},
        {"lone percent at the end", "%depth% 50%", depth, "12 50%"},
        {"lone percent only", "100%", depth, "100%"},
        {"missing value becomes empty", "x%nothing%y", depth, "xy"},
        {"value without a text form", "[%n%]", [](ValueList& l) {
             // A null variant has no text, so its field disappears and just the brackets remain.
             _variant_t null;
             null.vt = VT_NULL;
             l.Add("n", IntAttr, null);
         }, "[]"},
        // Each of these looped for ever when the search restarted at the beginning.
        {"value holding its own field", "%a%", [](ValueList& l) { l.Add("a", TextAttr, _variant_t("x%a%y")); }, "x%a%y"},
        {"value holding a percent", "%a%%b%", [](ValueList& l) {
             // The text put in for a field is not searched again. The 5% from a is followed by the
             // 7 from b, and its percent sign does not pair with anything later.
             l.Add("a", TextAttr, _variant_t("5%")).Add("b", TextAttr, _variant_t("7"));
         }, "5%7"},
        {"value holding a field of a later value", "%a% %b%", [](ValueList& l) {
             // The %b% that comes from the value of a stays as it is, while the %b% of the formula
             // itself becomes 7.
             l.Add("a", TextAttr, _variant_t("%b%")).Add("b", TextAttr, _variant_t("7"));
         }, "%b% 7"},
        {"empty field", "a%%b", depth, "ab"},
        {"empty field with a value of no name", "%%", [](ValueList& l) { l.Add("", TextAttr, _variant_t("%%")); }, "%%"},
    };
}

class MakeCluster : public testing::TestWithParam<MakeCase> {};

TEST_P(MakeCluster, Text)
{
    const MakeCase& c = GetParam();
    ValueList values;
    c.values(values);
    Position p(c.formula, NE, 250);
    std::unique_ptr<Cluster> cluster(p.MakeCluster(values.Head()));
    ASSERT_NE(cluster, nullptr);
    // No flags mark a plain text cluster; a symbol cluster carries flagReference and has no text.
    EXPECT_EQ(cluster->m_dwFlags, 0u);
    EXPECT_EQ(cluster->m_pPosition, &p);
    EXPECT_EQ(cluster->m_pNext, nullptr);
    ASSERT_NE(cluster->m_pText, nullptr);
    // The row's name is printed on failure, as the generated tests are only numbered.
    EXPECT_STREQ(cluster->m_pText->GetText(), c.text) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Formulas, MakeCluster, testing::ValuesIn(MakeCases()));

TEST(MakeClusterReference, FieldOfAReferenceMakesTheWholePositionTheSymbol)
{
    Nomra::CSymbolInfo symbol(42);
    ValueList values;
    values.Add("depth", IntAttr, _variant_t(LONG(1))).AddRef("Знак", 42, &symbol);
    // The text around the reference field and the depth field are dropped: one bound reference
    // decides the whole position. The field is also spelt in another case than the value's name.
    Position p("%depth% %знак% rest", SS, 100);
    std::unique_ptr<Cluster> cluster(p.MakeCluster(values.Head()));
    ASSERT_NE(cluster, nullptr);
    RefCluster* ref = dynamic_cast<RefCluster*>(cluster.get());
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->m_dwFlags, DWORD(Cluster::flagReference));
    EXPECT_EQ(ref->m_pText, nullptr);
    EXPECT_EQ(ref->m_pSymbol, &symbol);
    EXPECT_EQ(ref->m_nCode, 42u);
    EXPECT_EQ(ref->m_pPosition, &p);
}

TEST(MakeClusterReference, UnboundReferenceGivesNone)
{
    ValueList values;
    // The code 42 is there but no symbol is bound, and the code alone is not enough to make a
    // cluster.
    values.AddRef("s", 42, nullptr);
    Position p("%s%", SS, 100);
    EXPECT_EQ(p.MakeCluster(values.Head()), nullptr);
    EXPECT_EQ(p.MakeCluster(nullptr), nullptr) << "no list, no cluster";
}

TEST(SymbolAttrMakeCluster, ChainInPositionOrderWithoutTheEmptyOnes)
{
    ValueList values;
    values.Add("a", IntAttr, _variant_t(LONG(7))).AddRef("s", 5, nullptr);
    CSymbolAttr attrs;
    attrs.AddPosition(new Position("A%a%", NW, 1));
    attrs.AddPosition(new Position("%s%", NN, 2));  // unbound: no cluster
    // A null position is accepted and stored, and MakeCluster passes over it.
    attrs.AddPosition(nullptr);
    attrs.AddPosition(new Position("C", NE, 3));
    std::unique_ptr<Cluster> head(attrs.MakeCluster(values.Head()));
    ASSERT_NE(head, nullptr);
    EXPECT_STREQ(head->m_pText->GetText(), "A7");
    ASSERT_NE(head->m_pNext, nullptr);
    EXPECT_STREQ(head->m_pNext->m_pText->GetText(), "C");
    // Positions without a cluster keep their places: A is 0, the unbound one 1, the null one 2 and
    // C is 3. The chain links A directly to C.
    EXPECT_EQ(head->m_pNext->m_pPosition, attrs.m_arPositions[3]);
    EXPECT_EQ(head->m_pNext->m_pNext, nullptr);
    EXPECT_EQ(attrs.MakeCluster(nullptr), nullptr);
}

// A copy gets its own text, since two clusters must not delete the same one, but shares the
// position. Followers are left out, so cloning one cluster does not copy a chain.
TEST(ClusterCopies, CloneTakesTheMarkupAndNoFollowers)
{
    Position p("x", NE, 1);
    Cluster c(new CBasicText3("{\\bf A}"), &p);
    c.m_pNext = new Cluster(new CBasicText3("B"), &p);
    std::unique_ptr<Cluster> copy(c.Clone());
    ASSERT_NE(copy->m_pText, nullptr);
    EXPECT_NE(copy->m_pText, c.m_pText);
    EXPECT_STREQ(copy->m_pText->GetText(), "{\\bf A}");
    EXPECT_EQ(copy->m_pPosition, &p);
    EXPECT_EQ(copy->m_pNext, nullptr);

    Nomra::CSymbolInfo symbol(9);
    RefCluster ref(&p, &symbol, 9);
    std::unique_ptr<Cluster> refCopy(ref.Clone());
    auto* r = dynamic_cast<RefCluster*>(refCopy.get());
    ASSERT_NE(r, nullptr);
    // The symbol is shared by pointer, not cloned; the cluster only refers to it.
    EXPECT_EQ(r->m_pSymbol, &symbol);
    EXPECT_EQ(r->m_nCode, 9u);
}

TEST(ClusterCopies, LongChainsAreDeletedWithoutRecursion)
{
    Position p("x", NE, 1);
    auto* head = new Cluster(new CBasicText3("0"), &p);
    Cluster* last = head;
    // A destructor that deleted its follower recursively would nest one call per cluster and run
    // out of stack at this length. The followers have no text, which keeps the building cheap.
    for (int i = 0; i < 200000; ++i) {
        last->m_pNext = new Cluster(nullptr, &p);
        last = last->m_pNext;
    }
    delete head;
}

TEST(SymbolAttrCopies, CloneCopiesPositionsAndFlags)
{
    auto d = MakeDescription("a", IntAttr);
    CSymbolAttr attrs;
    attrs.SetFlags(d.get(), 4);
    attrs.AddPosition(new Position("%a%", SE, 120));
    // The null entry is dropped by the copy, hence a single position below.
    attrs.AddPosition(nullptr);
    std::unique_ptr<CSymbolAttr> copy(attrs.Clone());
    ASSERT_EQ(copy->m_arPositions.size(), 1u);
    EXPECT_NE(copy->m_arPositions[0], attrs.m_arPositions[0]);
    EXPECT_TRUE(*copy->m_arPositions[0] == *attrs.m_arPositions[0]);
    DWORD flags = 0;
    // Flags are found by the definition, so the same definition that set them on the original must
    // find them in the copy.
    EXPECT_TRUE(copy->GetFlags(d.get(), flags));
    EXPECT_EQ(flags, 4u);
}

TEST(PositionCompare, FormulaPositionAndSize)
{
    Position a("%a%", NE, 10);
    EXPECT_TRUE(a == Position("%a%", NE, 10));
    // Unlike the field lookup in MakeCluster, where %DEPTH% finds depth, comparison is sensitive
    // to case.
    EXPECT_FALSE(a == Position("%A%", NE, 10)) << "formulas compare exactly";
    EXPECT_FALSE(a == Position("%a%", NW, 10));
    EXPECT_FALSE(a == Position("%a%", NE, 11));
    Position none;
    EXPECT_EQ(none.m_nPosition, InvalidPosition);
    EXPECT_EQ(none.m_nSize, 0);
    EXPECT_TRUE(none.m_strFormula.IsEmpty());
}

// ---- reference values against a library

class RefValueLibrary : public testing::Test {
protected:
    void SetUp() override
    {
        // Create answers 1 on success. The assertion ends the set-up on failure, before a symbol
        // is inserted into a library that was not made.
        ASSERT_EQ(library.Create(dir.File("refs.nomra").c_str()), 1);
        library.InsertSymbol(42, new Nomra::CSymbolInfo(42));
    }
    // Declared before the library so that the directory is still there while the library is
    // destroyed.
    TempDir dir;
    Nomra::CNomra32Library library;
};

TEST_F(RefValueLibrary, InitValueBindsTheSymbol)
{
    auto d = MakeDescription("Знак", RefAttr);
    std::unique_ptr<Value> v(d->MakeValue());
    // The code may arrive as text: "42" is turned into the number before the library is asked for
    // the symbol.
    ASSERT_TRUE(v->InitValue(_variant_t("42"), &library));
    RefValue* ref = RefValue::FromValue(v.get());
    EXPECT_EQ(ref->m_pSymbol, library.GetSymbol(42));
    EXPECT_TRUE(ref->m_bInitialized);
    EXPECT_STREQ(ref->toString(false), "Знак = 42");

    // An absent code still answers true, with no symbol bound.
    std::unique_ptr<Value> absent(d->MakeValue());
    // True therefore means that the code was usable, not that a symbol was found; callers must
    // look at m_pSymbol for that.
    EXPECT_TRUE(absent->InitValue(_variant_t(LONG(7)), &library));
    EXPECT_EQ(RefValue::FromValue(absent.get())->m_pSymbol, nullptr);

    std::unique_ptr<Value> zero(d->MakeValue());
    // Code 0 is refused outright and the value stays uninitialised, unlike the absent code 7
    // above.
    EXPECT_FALSE(zero->InitValue(_variant_t(LONG(0)), &library));
    EXPECT_FALSE(zero->m_bInitialized);
}

TEST_F(RefValueLibrary, BoundReferenceMakesAReferenceCluster)
{
    auto d = MakeDescription("s", RefAttr);
    std::unique_ptr<Value> v(d->MakeValue());
    // The full path from code to cluster: InitValue looks up the symbol in the library, and
    // MakeCluster passes both symbol and code on. Without a found symbol the result would be null.
    ASSERT_TRUE(v->InitValue(_variant_t(LONG(42)), &library));
    Position p("%s%", SS, 100);
    std::unique_ptr<Cluster> c(p.MakeCluster(v.get()));
    auto* ref = dynamic_cast<RefCluster*>(c.get());
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->m_pSymbol, library.GetSymbol(42));
    EXPECT_EQ(ref->m_nCode, 42u);
}

} // namespace
