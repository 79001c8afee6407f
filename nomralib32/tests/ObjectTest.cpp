// Colour, ramp, layer-chain, binding-state and copying rules of the stored
// objects, and their records in the archive encoding.
#include <gtest/gtest.h>

#include "nomralib32/symbols/ColorRamp.h"
#include "nomralib32/symbols/CompositeSymbolInfo.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/ShadeSymbol.h"
#include "nomralib32/symbols/VariantSymbol.h"
#include "testsupport/ArchiveBytes.h"
#include "testsupport/ByteBuilder.h"

using namespace Nomra;

namespace {

// The caller owns the head and frees the chain through it. All layers share one id, and a count of
// 1 or less gives just the head.
CVariantSymbol* Chain(UINT id, int layers)
{
    auto* head = new CVariantSymbol(id);
    // Keeping the tail avoids walking the chain for each new layer, which matters for the 200000
    // layers of the last chain test.
    CNomra32Object* last = head;
    for (int i = 1; i < layers; ++i) {
        last->SetNextLayer(new CVariantSymbol(id));
        last = last->GetNextLayer();
    }
    return head;
}

} // namespace

TEST(ColorRamp, StepsAreMiddlesOfEqualParts)
{
    // The ramp runs from the second colour at the low steps to the first at the high ones. Step 1
    // of 5 has its middle at (1 - 0.5) / 5 = 0.1, so red is 255 * 0.1 = 25.5, cut to 25, and blue
    // 255 * 0.9 = 229.5, cut to 229.
    const CColorRamp ramp(1, 255, 0, 0, 0, 0, 255);
    struct Case {
        int current, total;
        COLORREF expected;
    } cases[] = {
        {1, 1, RGB(127, 0, 127)},
        {3, 5, RGB(127, 0, 127)},
        {1, 2, RGB(63, 0, 191)},
        {2, 2, RGB(191, 0, 63)},
        {1, 5, RGB(25, 0, 229)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ramp.ColorValue(c.current, c.total), c.expected) << c.current << "/" << c.total;
}

TEST(ColorRamp, ChannelsCutToLowByteAndOddTotalsStayFinite)
{
    // Each channel keeps its low eight bits and is not clamped: 0x1FF becomes FF, but 0x100
    // becomes 00 and 0x10A becomes 0A.
    const CColorRamp ramp(1, 0x1FF, 0x100, 0x10A, 0, 0, 0);
    EXPECT_EQ(ramp.GetFirstColor(), RGB(0xFF, 0x00, 0x0A));
    // Totals of 0 or below count as one step instead of dividing by zero.
    EXPECT_EQ(ramp.ColorValue(1, 0), ramp.ColorValue(1, 1));
    EXPECT_EQ(ramp.ColorValue(1, -3), ramp.ColorValue(1, 1));
    (void)ramp.ColorValue(0x7FFFFFFF, 1);
}

TEST(VariantSymbol, ColourFollowsRampAndRange)
{
    CVariantSymbol plain(3);
    plain.SetRgbColor(0x112, 0x34, 0x56);
    EXPECT_EQ(plain.GetRGBColor(), RGB(0x12, 0x34, 0x56));
    // The total comes first and the current step second, the reverse of ColorValue: this is step 2
    // of 5.
    plain.SetColorRange(5, 2);
    EXPECT_EQ(plain.GetRGBColor(), RGB(0x12, 0x34, 0x56)) << "no ramp: only the numbers change";
    EXPECT_EQ(plain.GetColorRangeTotal(), 5);

    CColorRamp ramp(9, 255, 0, 0, 0, 0, 255);
    CVariantSymbol ranged(3);
    ranged.SetColorRamp(&ramp);
    EXPECT_EQ(ranged.GetColorRampId(), 9u);
    // Step 3 of 5 has its middle at 2.5 / 5 = 0.5, exactly halfway between the two colours.
    EXPECT_EQ(ranged.GetRGBColor(), ramp.ColorValue(3, 5)) << "no range: the middle";
    ranged.SetColorRange(5, 2);
    EXPECT_EQ(ranged.GetColor(), ramp.ColorValue(2, 5));
    EXPECT_EQ(ranged.GetRGBColor(), ramp.ColorValue(2, 5));
    // The ramp is a stack object that the layer only borrows; this drops the link before both go
    // out of scope.
    ranged.SetColorRamp(nullptr);
}

TEST(VariantSymbol, ScaleAndYDirectionReachTheWholeChain)
{
    CVariantSymbol* head = Chain(4, 3);
    // Both setters are called on the head only, and each must pass the value on to the layers
    // behind it.
    head->SetYDir(-1);
    head->SetScale(2.0);
    int layers = 0;
    for (CNomra32Object* o = head; o; o = o->GetNextLayer(), ++layers) {
        auto* layer = static_cast<CVariantSymbol*>(o);
        EXPECT_EQ(layer->GetYDir(), -1);
        EXPECT_EQ(layer->GetScale(), 2.0);
    }
    // Makes sure the loop really visited three layers; a chain cut short would pass the checks
    // inside it.
    EXPECT_EQ(layers, 3);
    delete head;
}

TEST(VariantSymbol, RoundsHalvesAwayFromZero)
{
    // The last value is far outside the range of int, where a plain conversion has no defined
    // result, so it must stop at the largest int.
    const std::pair<double, int> cases[] = {{2.5, 3}, {-2.5, -3}, {0.7, 1}, {-0.7, -1}, {0.49, 0}, {1e300, INT32_MAX}};
    for (auto [value, expected] : cases)
        EXPECT_EQ(CVariantSymbol::Round(value), expected) << value;
}

TEST(VariantSymbol, DescriptionAppendsTheId)
{
    CVariantSymbol layer(42);
    CString text("x");
    // The line is added behind what the text already holds, and the return value is the whole
    // text, "x" included.
    const CString copy = layer.Description(text);
    EXPECT_EQ(text, CString("xВнутренний ID: 000042\n"));
    EXPECT_EQ(copy, text);
}

TEST(VariantSymbol, CopiesOfAPrivateLayerOwnTheirOwnRamp)
{
    // Copy construction and assignment of a free-standing layer with a private
    // ramp: each object deletes only its own ramp (ASan checks the frees).
    auto* original = new CVariantSymbol(0);
    original->SetColorRamp(new CColorRamp(0, 255, 0, 0, 0, 0, 255));
    auto* copy = new CVariantSymbol(*original);
    ASSERT_NE(copy->GetColorRamp(), nullptr);
    EXPECT_NE(copy->GetColorRamp(), original->GetColorRamp());
    EXPECT_EQ(copy->GetColorRamp()->GetFirstColor(), original->GetColorRamp()->GetFirstColor());
    // Assignment is checked on its own, as it is a separate path from copy construction and could
    // still share the pointer.
    CVariantSymbol assigned(0);
    assigned = *original;
    EXPECT_NE(assigned.GetColorRamp(), original->GetColorRamp());
    // Goes first on purpose: if the copy had kept the original's ramp, the next line would read
    // freed memory.
    delete original;
    EXPECT_EQ(copy->GetColorRamp()->ColorValue(1, 1), RGB(127, 0, 127));
    delete copy;

    // A ramp of the table is shared, never copied.
    CColorRamp shared(9, 1, 2, 3, 4, 5, 6);
    CVariantSymbol owned(7);
    owned.SetColorRamp(&shared);
    CVariantSymbol other(owned);
    EXPECT_EQ(other.GetColorRamp(), &shared);
}

TEST(VariantSymbol, LongChainsAreFreedWithoutRecursion)
{
    // A destructor that deleted its next layer recursively would need a stack frame per layer and
    // overflow the stack at this length.
    CVariantSymbol* head = Chain(1, 200000);
    delete head;
}

TEST(SymbolInfo, UnboundInfoAnswersFromItsStoredFields)
{
    CSymbolInfo info(12);
    // With nothing bound, TypeIs is answered from this number, and 2 means a line layer.
    info.SetSymbolType(2);
    EXPECT_EQ(info.GetSymbolId(), 0u);
    EXPECT_EQ(info.TypeIs(), UINT(LineLayer));
    // The cast selects the overload that takes an id; the one below takes a layer pointer.
    info.SetSymbol(UINT(77));
    EXPECT_EQ(info.GetSymbolId(), 77u);

    CLineSymbol line(77);
    info.SetSymbol(&line);
    EXPECT_EQ(info.TypeIs(), UINT(LineLayer));
    // Ignored because a layer is bound: after unbinding, the type is still that of the line and
    // not 1.
    info.SetSymbolType(1);
    // A bare nullptr would not say which type is meant, so the cast names the pointer overload.
    // The line is declared after info and destroyed before it, so unbinding also leaves no pointer
    // to a dead layer.
    info.SetSymbol(static_cast<CVariantSymbol*>(nullptr));
    EXPECT_EQ(info.TypeIs(), UINT(LineLayer)) << "the stored type is kept while bound";
}

TEST(CompositeSymbolInfo, AnswersFromFillElseOutline)
{
    CCompositeSymbolInfo composite(20);
    // The fill id comes first. Ids alone are enough for GetSymbolId and TypeIs, while GetSymbol
    // stays null until layers are bound.
    composite.SetSymbolIds(30, 40);
    EXPECT_EQ(composite.GetSymbolId(), 30u);
    EXPECT_EQ(composite.TypeIs(), UINT(ShadeLayer));
    EXPECT_EQ(composite.GetSymbol(), nullptr);
    CLineSymbol outline(40);
    // Without a fill layer the outline answers; once both are bound the fill wins again.
    composite.SetSymbols(nullptr, &outline);
    EXPECT_EQ(composite.GetSymbol(), &outline);
    CShadeSymbol fill(30);
    composite.SetSymbols(&fill, &outline);
    EXPECT_EQ(composite.GetSymbol(), &fill);
    // Both layers are declared after the composite and destroyed before it, so they are unbound
    // first.
    composite.SetSymbols(nullptr, nullptr);
}

TEST(CompositeSymbolInfo, ClonesAreFreeStandingAndOwnTheirLayers)
{
    CCompositeSymbolInfo composite(20);
    composite.SetSymbolIds(30, 40);
    CShadeSymbol fill(30);
    // Only the fill is bound. The outline id 40 set above survives the null pointer and must reach
    // the clone.
    composite.SetSymbols(&fill, nullptr);
    CNomra32Object* clone = composite.Clone();
    auto* copy = dynamic_cast<CCompositeSymbolInfo*>(clone);
    ASSERT_NE(copy, nullptr);
    // The clone gets code 0 instead of 20 but keeps both symbol ids.
    EXPECT_EQ(copy->GetCode(), 0u);
    EXPECT_EQ(copy->GetFillSymbolId(), 30u);
    EXPECT_EQ(copy->GetOutlineSymbolId(), 40u);
    // Would try to free the stack object fill if the clone had kept the pointer instead of a layer
    // of its own.
    delete clone;
    composite.SetSymbols(nullptr, nullptr);
}

// Records: each class's bytes as the format tables give them, read and written back.
struct RecordCase {
    const char* name;
    ByteBuilder bytes;
};

static std::vector<RecordCase> RecordCases()
{
    std::vector<RecordCase> cases;
    cases.push_back({"CNomra32Object",
                     ByteBuilder().newClass(1, "CNomra32Object").u32(0x0A0B0C0D).null()});
    // The next layer is stored whole in the middle of its parent's record. The colours FF and
    // FF0000 therefore belong to the inner ramp, and 123456 and 654321, which come last, to the
    // outer one. The inner ramp refers back to the class by index 1, as its name was already
    // written.
    cases.push_back({"CColorRamp chain",
                     ByteBuilder()
                         .newClass(1, "CColorRamp")
                         .u32(9)
                         .oldClass(1)
                         .u32(9)
                         .null()
                         .u32(0x000000FF)
                         .u32(0x00FF0000)
                         .u32(0x00123456)
                         .u32(0x00654321)});
    // The ramp follows the colour as a complete nested object.
    cases.push_back({"CVariantSymbol with ramp",
                     ByteBuilder()
                         .newClass(1, "CVariantSymbol")
                         .u32(5)
                         .null()
                         .u32(0x00112233)
                         .newClass(1, "CColorRamp")
                         .u32(9)
                         .null()
                         .u32(1)
                         .u32(2)});
    cases.push_back({"CSymbolInfo",
                     ByteBuilder().newClass(1, "CSymbolInfo").u32(100).null().u32(7).u32(2)});
    // After id and next layer come the same two numbers as in the record above, here 0 and 3, and
    // then the fill id and the outline id.
    cases.push_back({"CCompositeSymbolInfo",
                     ByteBuilder().newClass(1, "CCompositeSymbolInfo").u32(200).null().u32(0).u32(3).u32(100).u32(150)});
    return cases;
}

TEST(Records, EachClassReadsAndWritesBackItsBytes)
{
    for (const RecordCase& c : RecordCases()) {
        // Only the common base is asked for; the class name in the record decides which object is
        // built.
        CObject* object = testsupport::LoadObject(c.bytes.bytes, RUNTIME_CLASS(CNomra32Object));
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_EQ(testsupport::StoreObject(object), c.bytes.bytes) << c.name;
        // What the record holds.
        if (auto* layer = dynamic_cast<CVariantSymbol*>(object)) {
            EXPECT_EQ(layer->GetColor(), COLORREF(0x00112233));
            ASSERT_NE(layer->GetColorRamp(), nullptr);
            EXPECT_EQ(layer->GetColorRampId(), 9u) << "the ramp id is the ramp's object id";
            // The layer does not own this ramp, so deleting the object below would leave it
            // behind. The ramp must not be used after this.
            delete layer->GetColorRamp();
        } else if (auto* composite = dynamic_cast<CCompositeSymbolInfo*>(object)) {
            EXPECT_EQ(composite->GetCode(), 200u);
            EXPECT_EQ(composite->GetFillSymbolId(), 100u);
            EXPECT_EQ(composite->GetOutlineSymbolId(), 150u);
        } else if (auto* info = dynamic_cast<CSymbolInfo*>(object)) {
            EXPECT_EQ(info->GetGraphicsId(), 7u);
            EXPECT_EQ(info->TypeIs(), UINT(LineLayer));
        } else if (auto* ramp = dynamic_cast<CColorRamp*>(object)) {
            EXPECT_EQ(ramp->GetFirstColor(), COLORREF(0x00123456));
            // Stops the test before the next line follows the pointer.
            ASSERT_NE(ramp->GetNextLayer(), nullptr);
            EXPECT_EQ(static_cast<CColorRamp*>(ramp->GetNextLayer())->GetSecondColor(), COLORREF(0x00FF0000));
        }
        delete object;
    }
}
