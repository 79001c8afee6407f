/*
 * Compares the archive records of attributes with bytes assembled by hand, in both directions:
 * objects are stored and matched with golden bytes, and those bytes are loaded, inspected and
 * stored again. The tests build up from single variants through values and descriptions to a table
 * of symbol attributes, whose records refer back to earlier objects by number. Damaged streams
 * must end in CArchiveException. The last test reads seed files from disk and builds label
 * clusters from one of the loaded tables.
 */
#include <algorithm>
#include <cstdio>
#include <functional>

#include <gtest/gtest.h>

#include "AttrTestUtil.h"
#include "testsupport/AttrTableRecords.h"
#include "nomralib32/attributes/AttrVariant.h"
#include "nomralib32/attributes/Cluster.h"
#include "nomralib32/attributes/Position.h"
#include "rendercore/BasicText3.h"
#include "nomralib32/attributes/SymbolAttr.h"

using namespace Attribute;
using namespace attrtest;

namespace {

// Takes a non-const reference because the same Serialize call also loads; the mode of the archive
// decides the direction.
Bytes StoreVariant(_variant_t& v)
{
    return Store([&](CArchive& ar) { Variant::Serialize(ar, v); });
}

_variant_t LoadVariant(const Bytes& bytes)
{
    _variant_t v;
    Load(bytes, [&](CArchive& ar) { Variant::Serialize(ar, v); });
    return v;
}

// Builds variants of types set through a raw union member. The type is assigned after fill, so
// fill can write the member without caring about the tag.
_variant_t Typed(VARTYPE vt, std::function<void(VARIANT&)> fill)
{
    _variant_t v;
    fill(v);
    v.vt = vt;
    return v;
}

// Holds functions instead of finished values, so each call yields a fresh variant. The name also
// becomes part of the test's name.
struct RecordCase {
    const char* name;
    std::function<_variant_t()> value;
    std::function<void(ByteBuilder&)> bytes;  // after the leading type word
};

// In these records the type word appears twice, followed by a payload as wide as the type: one
// byte for VT_I1, eight for VT_I8. A string carries its length in bytes, so two UTF-16 characters
// give 4. Currency is an integer scaled by 10000, which makes -15000 stand for -1.5, and true is
// stored as 0xFFFF.
std::vector<RecordCase> RecordCases()
{
    return {
        {"empty", [] { return _variant_t(); }, [](ByteBuilder& b) { b.u16(VT_EMPTY).u16(VT_EMPTY); }},
        {"null", [] { return Typed(VT_NULL, [](VARIANT&) {}); }, [](ByteBuilder& b) { b.u16(VT_NULL).u16(VT_NULL); }},
        {"i2", [] { return _variant_t(SHORT(-2)); }, [](ByteBuilder& b) { b.u16(VT_I2).u16(VT_I2).u16(0xFFFE); }},
        {"i4", [] { return _variant_t(LONG(0x01020304)); }, [](ByteBuilder& b) { b.u16(VT_I4).u16(VT_I4).u32(0x01020304); }},
        {"r4", [] { return _variant_t(1.5f); }, [](ByteBuilder& b) { b.u16(VT_R4).u16(VT_R4).u32(FloatBits(1.5f)); }},
        {"r8", [] { return _variant_t(2.5); }, [](ByteBuilder& b) { b.u16(VT_R8).u16(VT_R8); U64(b, DoubleBits(2.5)); }},
        {"cy", [] { return Typed(VT_CY, [](VARIANT& v) { v.cyVal.int64 = -15000; }); },
         [](ByteBuilder& b) { b.u16(VT_CY).u16(VT_CY); U64(b, ULONGLONG(-15000LL)); }},
        {"date", [] { return _variant_t(1.5, VT_DATE); },
         [](ByteBuilder& b) { b.u16(VT_DATE).u16(VT_DATE); U64(b, DoubleBits(1.5)); }},
        {"bstr", [] { return _variant_t("Аб"); },
         [](ByteBuilder& b) { b.u16(VT_BSTR).u16(VT_BSTR).u32(4).u16(0x0410).u16(0x0431); }},
        {"empty bstr", [] { return _variant_t(""); }, [](ByteBuilder& b) { b.u16(VT_BSTR).u16(VT_BSTR).u32(0); }},
        {"error", [] { return _variant_t(LONG(E_FAIL), VT_ERROR); },
         [](ByteBuilder& b) { b.u16(VT_ERROR).u16(VT_ERROR).u32(0x80004005u); }},
        {"bool", [] { return _variant_t(true); }, [](ByteBuilder& b) { b.u16(VT_BOOL).u16(VT_BOOL).u16(0xFFFF); }},
        {"i1", [] { return Typed(VT_I1, [](VARIANT& v) { v.cVal = -1; }); },
         [](ByteBuilder& b) { b.u16(VT_I1).u16(VT_I1).u8(0xFF); }},
        {"ui1", [] { return _variant_t(BYTE(200)); }, [](ByteBuilder& b) { b.u16(VT_UI1).u16(VT_UI1).u8(200); }},
        {"ui2", [] { return Typed(VT_UI2, [](VARIANT& v) { v.uiVal = 0xBEEF; }); },
         [](ByteBuilder& b) { b.u16(VT_UI2).u16(VT_UI2).u16(0xBEEF); }},
        {"ui4", [] { return Typed(VT_UI4, [](VARIANT& v) { v.ulVal = 0xDEADBEEF; }); },
         [](ByteBuilder& b) { b.u16(VT_UI4).u16(VT_UI4).u32(0xDEADBEEF); }},
        {"i8", [] { return _variant_t(LONGLONG(-2)); },
         [](ByteBuilder& b) { b.u16(VT_I8).u16(VT_I8); U64(b, ~0ull - 1); }},
        {"ui8", [] { return Typed(VT_UI8, [](VARIANT& v) { v.ullVal = 0x0102030405060708ull; }); },
         [](ByteBuilder& b) { b.u16(VT_UI8).u16(VT_UI8); U64(b, 0x0102030405060708ull); }},
        {"int", [] { return _variant_t(LONG(-3), VT_INT); }, [](ByteBuilder& b) { b.u16(VT_INT).u16(VT_INT).u32(DWORD(-3)); }},
        {"uint", [] { return Typed(VT_UINT, [](VARIANT& v) { v.uintVal = 9; }); },
         [](ByteBuilder& b) { b.u16(VT_UINT).u16(VT_UINT).u32(9); }},
        {"interval",
         [] {
             _variant_t v;
             Variant::MakeInterval(v, DeltaInterval, 12, 18);
             v.decVal.Hi32 = 0xAAAAAAAA;  // not stored: written as 0
             return v;
         },
         [](ByteBuilder& b) {
             // The payload follows the DECIMAL memory order: kind, the Hi32 place as zero, then
             // the upper bound 18 ahead of the lower bound 12.
             b.u16(VT_DECIMAL).u16(VT_DECIMAL).u16(DeltaInterval).u32(0).u32(FloatBits(18)).u32(FloatBits(12));
         }},
    };
}

class VariantRecord : public testing::TestWithParam<RecordCase> {};

TEST_P(VariantRecord, GoldenBytesBothWays)
{
    const RecordCase& c = GetParam();
    _variant_t v = c.value();
    ByteBuilder golden;
    c.bytes(golden);
    EXPECT_EQ(StoreVariant(v), golden.bytes) << c.name;
    // Loads from the golden bytes, not from the stored ones, so a matching mistake in writing and
    // reading cannot cancel out.
    _variant_t back = LoadVariant(golden.bytes);
    EXPECT_EQ(back.vt, c.value().vt);
    // Storing the loaded variant again checks its payload without a separate comparison for each
    // type.
    EXPECT_EQ(StoreVariant(back), golden.bytes) << "read and written again";
}

INSTANTIATE_TEST_SUITE_P(Types, VariantRecord, testing::ValuesIn(RecordCases()),
                         [](const testing::TestParamInfo<RecordCase>& info) {
                             std::string n = info.param.name;
                             // GoogleTest accepts letters, digits and underscores in parameter
                             // names, so "empty bstr" becomes "empty_bstr".
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

TEST(VariantRecordLoad, TextAndIntervalValues)
{
    _variant_t s = LoadVariant(ByteBuilder().u16(VT_BSTR).u16(VT_BSTR).u32(4).u16(0x0410).u16(0x0431).bytes);
    EXPECT_STREQ(static_cast<const char*>(_bstr_t(s)), "Аб");
    // The interval's own type word and unused bytes are not looked at.
    _variant_t i = LoadVariant(
        ByteBuilder().u16(VT_DECIMAL).u16(0x1234).u16(ClosedInterval).u32(0x55555555).u32(FloatBits(2)).u32(FloatBits(1)).bytes);
    EXPECT_EQ(i.vt, VT_DECIMAL);
    EXPECT_EQ(Variant::GetIntervalType(i), ClosedInterval);
    // The record holds 2 before 1, and the upper bound comes first, so 1 is the lower bound.
    EXPECT_EQ(Variant::GetIntervalLBound(i), 1);
    EXPECT_EQ(Variant::GetIntervalUBound(i), 2);
    // The filler 0x55555555 from the record must not survive loading.
    EXPECT_EQ(i.decVal.Hi32, 0u);
}

TEST(VariantRecordLoad, DamagedRecordsAreRefused)
{
    // The rows with VT_I4 followed by another type show that the second type word is checked too,
    // not just the leading one. The long string claims 0xFFFFFFF0 bytes with two present; the
    // short one claims 4 with two present. The cut interval ends before both bounds.
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"unknown type", ByteBuilder().u16(15).u16(15).bytes},
        {"dispatch", ByteBuilder().u16(VT_I4).u16(VT_DISPATCH).u32(0).bytes},
        {"array", ByteBuilder().u16(VT_I4).u16(VT_ARRAY | VT_I4).u32(0).bytes},
        {"by reference", ByteBuilder().u16(VT_I4).u16(VT_BYREF | VT_I4).u32(0).bytes},
        {"decimal in the plain form", ByteBuilder().u16(VT_I4).u16(VT_DECIMAL).u32(0).bytes},
        {"string longer than the stream", ByteBuilder().u16(VT_BSTR).u16(VT_BSTR).u32(0xFFFFFFF0u).u16(0x41).bytes},
        {"string cut short", ByteBuilder().u16(VT_BSTR).u16(VT_BSTR).u32(4).u16(0x41).bytes},
        {"number cut short", ByteBuilder().u16(VT_I4).u16(VT_I4).u16(1).bytes},
        {"interval cut short", ByteBuilder().u16(VT_DECIMAL).u16(VT_DECIMAL).u16(2).u32(0).bytes},
        {"no second type", ByteBuilder().u16(VT_I4).bytes},
        {"nothing", Bytes()},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Throws<CArchiveException>([&] { LoadVariant(c.bytes); })) << c.name;
}

TEST(VariantRecordStore, TypesWithoutAnArchiveFormAreRefused)
{
    for (VARTYPE vt : {VARTYPE(VT_UNKNOWN), VARTYPE(VT_DISPATCH), VARTYPE(VT_I4 | VT_BYREF)}) {
        _variant_t v;
        v.vt = vt;  // null pointers: nothing to release
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            EXPECT_TRUE(Throws<CArchiveException>([&] { Variant::Serialize(ar, v); })) << vt;
            // Close flushes the archive buffer, so the zero length checked below means that
            // nothing was written, not that bytes were still waiting.
            ar.Close();
        }
        EXPECT_EQ(file.GetLength(), 0u) << "nothing written for " << vt;
        // Puts the tag back to empty before the destructor clears the variant.
        v.vt = VT_EMPTY;
    }
}

// ---- descriptions and values

Bytes I4Value(ByteBuilder& b, DWORD n, bool initialised)
{
    // A value's record is its variant, the initialised byte and a reference to the next value,
    // here null to end the chain. The builder is extended in place, which is what the callers rely
    // on; they ignore the returned copy.
    b.u16(VT_I4).u16(VT_I4).u32(n).u8(initialised ? 1 : 0).null();
    return b.bytes;
}

TEST(DescriptionRecord, GoldenBytesAndOwners)
{
    // The admissible values are made without an owner, while the default comes from MakeValue,
    // which ties it to the description. The checks on the loaded object below depend on this
    // difference.
    auto d = MakeDescription("Глубина", IntAttr, true, ClosedInterval, {_variant_t(LONG(10)), _variant_t(LONG(20))});
    d->m_strDbfField = "DEPTH";
    d->m_dwFlags = AngleAttr;
    Value* def = d->MakeValue();
    def->m_value = _variant_t(LONG(15));
    def->m_bInitialized = true;
    d->SetDefaultValue(def);

    ByteBuilder golden;
    // CArchive numbers classes and objects in one sequence. The first value brings its class name
    // and uses up two numbers; later values point to class 1 and use one each.
    golden.count(2).newClass(1, "Value");  // class 1, value 2
    I4Value(golden, 10, false);
    golden.oldClass(1);               // value 3
    I4Value(golden, 20, false);
    // The database field name precedes the attribute name, and the default value closes the record
    // after the flags.
    golden.u32(IntAttr).str("DEPTH").str("Глубина").u8(1).u32(ClosedInterval).u32(AngleAttr);
    golden.oldClass(1);               // value 4
    I4Value(golden, 15, true);
    EXPECT_EQ(ctlgtest::Save(*d), golden.bytes);

    Description loaded;
    Load(golden.bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_STREQ(loaded.m_strName, "Глубина");
    EXPECT_STREQ(loaded.m_strDbfField, "DEPTH");
    EXPECT_TRUE(loaded.m_bMandatory);
    EXPECT_EQ(loaded.m_nType, IntAttr);
    EXPECT_EQ(loaded.m_nValuesType, ClosedInterval);
    EXPECT_EQ(loaded.m_dwFlags, DWORD(AngleAttr));
    ASSERT_EQ(loaded.m_arValues.size(), 2u);
    EXPECT_EQ(loaded.m_arValues[0]->m_pOwner, nullptr);
    // A value without an owner has no name to show, so toString puts a placeholder before the 20.
    EXPECT_STREQ(loaded.m_arValues[1]->toString(false), "[атрибут] = 20");
    ASSERT_NE(loaded.m_pDefault, nullptr);
    // The owner is not part of a value's record; loading has to set it to the description being
    // read, not to the one that was saved.
    EXPECT_EQ(loaded.m_pDefault->m_pOwner, &loaded);
    EXPECT_TRUE(loaded.m_pDefault->m_bInitialized);
    EXPECT_STREQ(loaded.m_pDefault->toString(false), "Глубина = 15");
    // With the kind ClosedInterval the admissible values 10 and 20 act as bounds, so 15 passes
    // although it equals neither.
    EXPECT_TRUE(loaded.CheckValue(loaded.m_pDefault));
    EXPECT_EQ(ctlgtest::Save(loaded), golden.bytes);
}

// A description record with the given bytes as its admissible values.
Bytes DescriptionWithValues(const Bytes& values)
{
    // The values argument must bring its own leading count. The remaining fields are minimal, and
    // the final null means no default value.
    ByteBuilder b;
    b.append(values).u32(IntAttr).str("").str("a").u8(0).u32(0).u32(0).null();
    return b.bytes;
}

// n values chained through their next references.
Bytes Chain(int n)
{
    ByteBuilder b;
    // The list counts one value, the head; the others sit inside the record of the value before
    // them. Chain(3) is therefore a class tag and body, twice an old-class tag and body, then a
    // null.
    b.count(1).newClass(1, "Value");
    for (int i = 0; i < n; ++i) {
        b.u16(VT_EMPTY).u16(VT_EMPTY).u8(0);
        // The last value gets no tag here, because the null after the loop takes the place of its
        // next reference.
        if (i + 1 < n)
            b.oldClass(1);
    }
    b.null();
    return b.bytes;
}

TEST(DescriptionRecord, ValueChains)
{
    Description d;
    // A chain of 200 must load whole and one of 5000 must be refused, so the accepted depth ends
    // somewhere between the two.
    Load(DescriptionWithValues(Chain(200)), [&](CArchive& ar) { d.Serialize(ar); });
    int length = 0;
    for (const Value* v = d.m_arValues[0]; v; v = v->m_pNext)
        ++length;
    EXPECT_EQ(length, 200);
    // This load goes into the same description, which still holds the chain of 200 from before.
    EXPECT_TRUE(Throws<CArchiveException>(
        [&] { Load(DescriptionWithValues(Chain(5000)), [&](CArchive& ar) { d.Serialize(ar); }); }));
}

TEST(DescriptionRecord, SharedOrCyclicValuesAreRefused)
{
    // Number 1 is the class and 2 the first value, so ref(2) lists that value a second time. A
    // description holds its values by pointer, and two entries for one object would leave its
    // ownership unclear.
    ByteBuilder shared;
    shared.count(2).newClass(1, "Value");
    I4Value(shared, 1, false);
    shared.ref(2);
    ByteBuilder cycle;
    // The value is number 2 itself, so its next reference points back to it and following the
    // chain would not end.
    cycle.count(1).newClass(1, "Value").u16(VT_EMPTY).u16(VT_EMPTY).u8(0).ref(2);
    ByteBuilder wrongClass;
    wrongClass.count(1).newClass(1, "Position").str("").u32(0).u32(0).u32(0).u32(0);
    ByteBuilder tooMany;
    // Announces 1000 values with none behind the count; the bytes that follow belong to the rest
    // of the description.
    tooMany.count(1000);
    for (const Bytes& values : {shared.bytes, cycle.bytes, wrongClass.bytes, tooMany.bytes}) {
        // A new description for each case keeps what a refused load left behind out of the next
        // one.
        Description d;
        EXPECT_TRUE(Throws<CArchiveException>(
            [&] { Load(DescriptionWithValues(values), [&](CArchive& ar) { d.Serialize(ar); }); }));
    }
}

TEST(DescriptionRecord, ReferenceValueAsDefault)
{
    ByteBuilder b;
    // With no admissible values before it, RefValue becomes class 1. Its body has the same layout
    // as a plain value, which is why I4Value can write it.
    b.count(0).u32(RefAttr).str("").str("r").u8(0).u32(0).u32(0).newClass(1, "RefValue");
    I4Value(b, 77, true);
    Description d;
    Load(b.bytes, [&](CArchive& ar) { d.Serialize(ar); });
    RefValue* ref = RefValue::FromValue(d.m_pDefault);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->m_pSymbol, nullptr) << "bound again by InitValue, not by loading";
    // With no symbol bound, the text falls back to the stored number 77.
    EXPECT_STREQ(ref->toString(false), "r = 77");
    EXPECT_EQ(ctlgtest::Save(d), b.bytes);
}

// ---- the attribute table: descriptions, then the symbol attributes

using AttrTable = testsupport::AttrTableRecords;

Bytes SampleTable()
{
    // Numbers run on across the table: class 1 and description 2, class 3 and attributes 4, class
    // 5 and positions 6 and 7. Adding or removing an object shifts the later ones, and the ref and
    // oldClass arguments must follow.
    ByteBuilder b;
    b.count(1).newClass(1, "Description");  // class 1, description 2
    b.count(0).u32(TextAttr).str("NAME").str("Имя").u8(0).u32(0).u32(0).null();
    b.count(2).u32(100).newClass(1, "CSymbolAttr");  // class 3, attributes 4
    // One definition entry: a reference to the description already read, then its flags, 5.
    b.count(1).ref(2).u32(5);
    b.count(2).newClass(1, "Position");  // class 5, position 6
    b.str("%Имя%").u32(NE).u32(NE).u32(NE).u32(250);
    b.oldClass(5);  // position 7
    b.str("{\\it x}").u32(OnLine).u32(OnLine).u32(OnLine).u32(300);
    // Code 101 points back to attributes 4 instead of carrying a second copy.
    b.u32(101).ref(4);
    return b.bytes;
}

TEST(SymbolAttrRecord, LoadThenSaveIsByteStable)
{
    const Bytes golden = SampleTable();
    AttrTable table;
    Load(golden, [&](CArchive& ar) { table.Serialize(ar); });
    ASSERT_EQ(table.descriptions.size(), 1u);
    ASSERT_EQ(table.symbols.size(), 2u);
    CSymbolAttr* a = table.symbols[0].second;
    EXPECT_EQ(table.symbols[1].second, a) << "two codes share one object";
    EXPECT_EQ(a->m_pLibrary, nullptr);
    ASSERT_EQ(a->m_definitions.size(), 1u);
    DWORD flags = 0;
    // The reference inside the attributes must lead to the description at the head of the table,
    // which is the one asked for here.
    EXPECT_TRUE(a->GetFlags(table.descriptions[0], flags));
    EXPECT_EQ(flags, 5u);
    ASSERT_EQ(a->m_arPositions.size(), 2u);
    EXPECT_TRUE(*a->m_arPositions[0] == Position("%Имя%", NE, 250));
    EXPECT_TRUE(*a->m_arPositions[1] == Position("{\\it x}", OnLine, 300));
    // Equal bytes also require the shared attributes to be written once and then referenced, as a
    // second full copy would lengthen the stream.
    EXPECT_EQ(Store([&](CArchive& ar) { table.Serialize(ar); }), golden);
}

TEST(SymbolAttrRecord, DefinitionMetFirstInsideIsRefused)
{
    auto d = MakeDescription("a", IntAttr);
    CSymbolAttr attrs;
    attrs.SetFlags(d.get(), 1);
    attrs.AddPosition(new Position("%a%", SS, 100));
    // Saved without a table, the description is new to the archive and is written in full inside
    // the attributes, where SampleTable has a mere reference.
    const Bytes bytes = ctlgtest::Save(attrs);
    CSymbolAttr loaded;  // the sanitizer reports the definition if it is not freed
    EXPECT_TRUE(Throws<CArchiveException>([&] { Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }); }));
}

TEST(SymbolAttrRecord, RemovedDefinitionIsForgotten)
{
    auto a = MakeDescription("a", IntAttr);
    auto b = MakeDescription("b", IntAttr);
    CSymbolAttr attrs;
    attrs.SetFlags(a.get(), 1);
    attrs.SetFlags(b.get(), 2);
    // Setting flags for a again must overwrite the 1 at index 0 with 3, leaving two entries and
    // b's 2 untouched.
    attrs.SetFlags(a.get(), 3);
    ASSERT_EQ(attrs.m_definitions.size(), 2u);
    EXPECT_EQ(attrs.m_definitions[0].second, 3u) << "replaced in place";
    // Drops the entry alone; the description still belongs to its unique_ptr and serves as the
    // lookup key below.
    attrs.RemoveDescription(a.get());
    DWORD flags = 0;
    EXPECT_FALSE(attrs.GetFlags(a.get(), flags));
    EXPECT_TRUE(attrs.GetFlags(b.get(), flags));
    EXPECT_EQ(flags, 2u);
}

TEST(SymbolAttrRecord, DamagedRecordsAreRefused)
{
    const Bytes sample = SampleTable();
    // Collects prefixes whose lengths go up in steps of 7 from the empty stream, followed by two
    // tables built by hand.
    std::vector<Bytes> damaged;
    // Every proper prefix of the table ends too early.
    for (size_t n = 0; n < sample.size(); n += 7)
        damaged.emplace_back(sample.begin(), sample.begin() + long(n));
    // A position shared by two symbol attributes' lists.
    ByteBuilder shared;
    shared.count(0).count(2).newClass(1, "CSymbolAttr").count(0).count(1).newClass(1, "Position");
    shared.str("").u32(1).u32(1).u32(1).u32(1);
    shared.u32(2).oldClass(1).count(0).count(1).ref(4);
    damaged.push_back(shared.bytes);
    // A map key that is not a definition.
    ByteBuilder notDefinition;
    // A Position stands where SampleTable has its reference to a description.
    notDefinition.count(0).count(1).u32(1).newClass(1, "CSymbolAttr").count(1).newClass(1, "Position");
    notDefinition.str("").u32(1).u32(1).u32(1).u32(1);
    damaged.push_back(notDefinition.bytes);
    for (const Bytes& bytes : damaged) {
        AttrTable table;
        EXPECT_TRUE(Throws<CArchiveException>([&] { Load(bytes, [&](CArchive& ar) { table.Serialize(ar); }); }))
            << bytes.size() << " bytes";
    }
}

TEST(PositionRecord, LastOfThePositionWordsIsKept)
{
    // The three position words differ on purpose: 1 and 2 are dropped, 3 is kept as NE, and saving
    // repeats it three times.
    const Bytes bytes = ByteBuilder().str("f").u32(1).u32(2).u32(3).u32(40).bytes;
    Position p;
    Load(bytes, [&](CArchive& ar) { p.Serialize(ar); });
    EXPECT_EQ(p.m_nPosition, NE);
    EXPECT_EQ(p.m_nSize, 40);
    EXPECT_EQ(ctlgtest::Save(p), ByteBuilder().str("f").u32(3).u32(3).u32(3).u32(40).bytes);
}

} // namespace

namespace {

Bytes ReadSeed(const char* name)
{
    const std::string path = std::string(NOMRA_TEST_DIR) + "/fuzz/corpus/fuzz_attributes/" + name;
    // Binary mode keeps the bytes as they are, without newline translation, which a byte-for-byte
    // comparison needs.
    FILE* f = std::fopen(path.c_str(), "rb");
    Bytes out;
    if (!f)
        return out;
    // An int tells EOF apart from a data byte of 0xFF.
    int c;
    while ((c = std::fgetc(f)) != EOF)
        out.push_back(BYTE(c));
    std::fclose(f);
    return out;
}

// The fuzzer's seeds are tables that read and write back byte for byte.
TEST(AttrFuzzSeeds, ReadAndWriteBack)
{
    for (const char* name : {"empty", "table", "reference"}) {
        const Bytes seed = ReadSeed(name);
        // ReadSeed answers no bytes when the file cannot be opened, so this catches a missing
        // seed. Even the seed called "empty" must contain some bytes.
        ASSERT_FALSE(seed.empty()) << name;
        AttrTable table;
        Load(seed, [&](CArchive& ar) { table.Serialize(ar); });
        EXPECT_EQ(Store([&](CArchive& ar) { table.Serialize(ar); }), seed) << name;
    }
    AttrTable table;
    Load(ReadSeed("table"), [&](CArchive& ar) { table.Serialize(ar); });
    ASSERT_EQ(table.descriptions.size(), 3u);
    ASSERT_EQ(table.symbols.size(), 2u);
    // Values are made from the descriptions at index 2 and 1 and filled from their defaults, then
    // linked so that n leads to h.
    std::unique_ptr<Value> h(table.descriptions[2]->MakeValue());
    h->m_value = table.descriptions[2]->m_pDefault->m_value;
    std::unique_ptr<Value> n(table.descriptions[1]->MakeValue());
    n->m_value = table.descriptions[1]->m_pDefault->m_value;
    // release hands h over to the chain, so its unique_ptr no longer frees it. The link must be in
    // place before MakeCluster receives the head.
    n->m_pNext = h.release();
    std::unique_ptr<Cluster> labels(table.symbols[0].second->MakeCluster(n.get()));
    ASSERT_NE(labels, nullptr);
    EXPECT_STREQ(labels->m_pText->GetText(), "Песок% ");
    // The second label hangs on the first through m_pNext, so the link is confirmed before its
    // text is read.
    ASSERT_NE(labels->m_pNext, nullptr);
    EXPECT_STREQ(labels->m_pNext->m_pText->GetText(), "15[3]") << "the empty field %% has no value";
}

} // namespace
