// The symbol parameter API on a small library made for it: opening and
// closing, fetches, handles across fetches and close, start delays, and every
// parameter export with its numbers in points.

#include <cmath>
#include <memory>

#include "PluginFixture.h"
#include "TestLibrary.h"
#include "framework/Codepage.h"
#include "nomralib32/symbols/ColorRamp.h"

namespace {

using namespace testlib;

// Writes the test library once for the whole suite and opens it anew for each test, so open state
// and handles do not carry over while the file does. Tests must therefore leave the file
// unchanged.
class OgdSymbolApi : public PluginTest {
protected:
    static void SetUpTestSuite()
    {
        s_folder = new TempDir;
        testlib::Write(s_folder->File("test.nomra"));
    }
    static void TearDownTestSuite()
    {
        delete s_folder;
        s_folder = nullptr;
    }
    void SetUp() override
    {
        PluginTest::SetUp();
        ASSERT_EQ(ogd().ogdOpenLibrary(cp1251::FromUtf8(s_folder->File("test.nomra")).c_str()), 0);
    }
    void TearDown() override
    {
        // Runs also after tests that closed the library themselves, and before the base class
        // unloads the plug-in.
        ogd().ogdCloseLibrary();
        PluginTest::TearDown();
    }
    static std::string LibraryPath() { return s_folder->File("test.nomra"); }

    static TempDir* s_folder;
};

// Null outside the suite's run, so LibraryPath can be used only between SetUpTestSuite and
// TearDownTestSuite.
TempDir* OgdSymbolApi::s_folder = nullptr;

const char kOpenFirst[] = "Для выполнения операции необходимо открыть библиотеку.";

TEST_F(OgdSymbolApi, FetchesWithoutALibraryAskForOneEachTime)
{
    // SetUp has opened the library, so it is closed first, and the recorder is cleared so that the
    // count covers just the calls below.
    ogd().ogdCloseLibrary();
    m_boxes.Clear();
    EXPECT_EQ(ogd().ogdGetSymbol(kPlainLine), 0);
    // The type of a symbol that cannot be fetched is the text "NULL" and not a null pointer, so it
    // is freed like any other result.
    EXPECT_EQ(Take(ogd().ogdGetSymbolType(kPlainLine)), "NULL");
    EXPECT_EQ(ogd().ogdGetFillSymbol(kComposite), 0);
    EXPECT_EQ(ogd().ogdGetOutlineSymbol(kComposite), 0);
    // Four fetches give four boxes: the message is repeated for each call, including the fill and
    // outline fetches.
    ASSERT_EQ(m_boxes.Messages().size(), 4u);
    for (const MessageBoxRequest& box : m_boxes.Messages())
        EXPECT_EQ(std::string(box.text), kOpenFirst);
}

TEST_F(OgdSymbolApi, OpenTwiceAndCloseTwiceAreHarmless)
{
    // SetUp has already opened this library; opening it again succeeds and fetches still work.
    EXPECT_EQ(ogd().ogdOpenLibrary(cp1251::FromUtf8(LibraryPath()).c_str()), 0);
    EXPECT_NE(ogd().ogdGetSymbol(kPlainLine), 0);
    EXPECT_EQ(ogd().ogdCloseLibrary(), 0);
    // Closing with nothing open also returns 0, which lets TearDown close without checking.
    EXPECT_EQ(ogd().ogdCloseLibrary(), 0);
    EXPECT_TRUE(m_boxes.Messages().empty());
}

TEST_F(OgdSymbolApi, FailedOpenLeavesNoOpenLibraryAndTheNextOpenWorks)
{
    // Without this close the library from SetUp could still be open, and the checks would not show
    // what a failed open leaves behind.
    ogd().ogdCloseLibrary();
    EXPECT_EQ(ogd().ogdOpenLibrary("/no/such/folder/x.nomra"), -1);
    EXPECT_EQ(ogd().ogdOpenLibrary(nullptr), -1);
    // Drops whatever the failed opens may have reported, so that the single box counted below
    // comes from the fetch.
    m_boxes.Clear();
    EXPECT_EQ(ogd().ogdGetSymbol(kPlainLine), 0);
    EXPECT_EQ(m_boxes.Messages().size(), 1u);
    EXPECT_EQ(ogd().ogdOpenLibrary(cp1251::FromUtf8(LibraryPath()).c_str()), 0);
    EXPECT_NE(ogd().ogdGetSymbol(kPlainLine), 0);
}

TEST_F(OgdSymbolApi, SymbolTypesByKind)
{
    const struct {
        int code;
        const char* type;
    } cases[] = {{kDelayedLine, "PEN"}, {kMarkers, "MARKER"}, {kFills, "FILL"},
                 {kComposite, "COMPOSITE"}, {4242, "NULL"}};
    for (const auto& c : cases) {
        char* first = ogd().ogdGetSymbolType(c.code);
        char* second = ogd().ogdGetSymbolType(c.code);
        // Both strings are alive at this point, so different addresses prove separate blocks.
        EXPECT_NE(first, second);
        EXPECT_EQ(Take(first), c.type) << c.code;
        // Called just to free the second block; its text was not in question.
        Take(second);
    }
}

TEST_F(OgdSymbolApi, StartDelaysAreShiftedSoThatNoneIsNegative)
{
    const int h = ogd().ogdGetSymbol(kDelayedLine);
    ASSERT_NE(h, 0);
    const int second = ogd().ogdGetSymbolLayer(h, 2);
    // The layers move together: the earliest one lands on 0 and the other keeps its distance.
    // Stored delays of -100 and 50, for example, would come out as 0 and 150, and 150 is the
    // 4.2519684 points expected for layer 2.
    EXPECT_EQ(ogd().ogdGetPenDelay(h), 0.0f);
    EXPECT_NEAR(ogd().ogdGetPenDelay(second), 4.2519684f, 1e-6);
    // Fetching again finds nothing negative and changes nothing.
    const int again = ogd().ogdGetSymbol(kDelayedLine);
    // Fetching the symbol that is already taken keeps its handle. If the shift were applied again
    // to shifted delays, the second layer would not stay at 150.
    EXPECT_EQ(again, h);
    EXPECT_EQ(ogd().ogdGetPenDelay(h), 0.0f);
    EXPECT_NEAR(ogd().ogdGetPenDelay(ogd().ogdGetSymbolLayer(h, 2)), 4.2519684f, 1e-6);
}

TEST_F(OgdSymbolApi, OutlineOfACompositeHasItsDelaysShifted)
{
    // The outline is reached by another export than ogdGetSymbol, so the shift has to happen on
    // this path as well.
    const int outline = ogd().ogdGetOutlineSymbol(kComposite);
    ASSERT_NE(outline, 0);
    EXPECT_EQ(ogd().ogdGetPenDelay(outline), 0.0f);
    EXPECT_FLOAT_EQ(ogd().ogdGetPenDelay(ogd().ogdGetSymbolLayer(outline, 2)), Points(150));
}

TEST_F(OgdSymbolApi, LayersAreCountedAndWalkedFromAHandle)
{
    const int h = ogd().ogdGetSymbol(kDelayedLine);
    EXPECT_EQ(ogd().ogdGetLayers(h), 2);
    // Layer numbers start at 1, and layer 1 is the handle that was passed in. 0, negative numbers
    // and numbers past the last layer give 0.
    EXPECT_EQ(ogd().ogdGetSymbolLayer(h, 1), h);
    EXPECT_EQ(ogd().ogdGetSymbolLayer(h, 0), 0);
    EXPECT_EQ(ogd().ogdGetSymbolLayer(h, -1), 0);
    EXPECT_EQ(ogd().ogdGetSymbolLayer(h, 3), 0);
    const int second = ogd().ogdGetSymbolLayer(h, 2);
    EXPECT_NE(second, 0);
    EXPECT_NE(second, h);
    EXPECT_EQ(ogd().ogdGetSymbolLayer(h, 2), second) << "a layer keeps its handle";
    // Counting starts at the given layer and runs to the end, so from the second of two layers
    // there is one left and no layer 2.
    EXPECT_EQ(ogd().ogdGetLayers(second), 1);
    EXPECT_EQ(ogd().ogdGetSymbolLayer(second, 2), 0);
}

TEST_F(OgdSymbolApi, HandlesLiveUntilAnotherSymbolIsTakenOrTheLibraryCloses)
{
    const int line = ogd().ogdGetSymbol(kDelayedLine);
    // Takes a handle two steps away from the symbol, to show that derived handles live and go
    // stale together with it.
    const int marker = ogd().ogdGetPenMarker(ogd().ogdGetSymbolLayer(line, 2));
    ASSERT_NE(marker, 0);
    // A code the library does not hold leaves the handles valid.
    EXPECT_EQ(ogd().ogdGetSymbol(4242), 0);
    // The failed fetch of 4242 returned 0 but did not replace the symbol taken before, so its
    // handles still answer.
    EXPECT_FLOAT_EQ(ogd().ogdGetPenWidth(line), Points(150));
    EXPECT_EQ(ogd().ogdGetLayers(line), 2);
    EXPECT_NE(ogd().ogdGetMarkerSmb(marker), 0);
    // Another symbol makes them stale: every export gives its neutral result.
    const int plain = ogd().ogdGetSymbol(kPlainLine);
    ASSERT_NE(plain, 0);
    // The new symbol gets a new number; if the old one were given again, a stale handle would
    // silently read the wrong symbol.
    EXPECT_NE(plain, line);
    EXPECT_EQ(ogd().ogdGetPenWidth(line), 0.0f);
    EXPECT_EQ(ogd().ogdGetLayers(line), 0);
    EXPECT_EQ(ogd().ogdGetSymbolLayer(line, 1), 0);
    EXPECT_EQ(ogd().ogdGetMarkerSmb(marker), 0);
    EXPECT_EQ(ogd().ogdGetColorR(line, 5, 2), 0);
    // Closing makes every handle stale, and ids are not given again.
    ogd().ogdCloseLibrary();
    EXPECT_EQ(ogd().ogdGetPenWidth(plain), 0.0f);
    // The same file is opened and the same code fetched again, which is the likeliest way for an
    // old number to come back.
    ASSERT_EQ(ogd().ogdOpenLibrary(cp1251::FromUtf8(LibraryPath()).c_str()), 0);
    const int reopened = ogd().ogdGetSymbol(kPlainLine);
    EXPECT_NE(reopened, 0);
    for (int stale : {line, marker, plain})
        EXPECT_NE(reopened, stale);
    // Although this is the same symbol as the one reopened, its handle from before the close stays
    // stale.
    EXPECT_EQ(ogd().ogdGetPenWidth(plain), 0.0f);
    EXPECT_FLOAT_EQ(ogd().ogdGetPenWidth(reopened), Points(20));
}

TEST_F(OgdSymbolApi, NeverIssuedHandlesGiveNeutralResults)
{
    // A symbol is taken first so that live handles exist; the neutral results below then come from
    // the numbers being unknown and not from an empty table.
    ogd().ogdGetSymbol(kDelayedLine);
    for (int h : {0, -1, 12345, 0x7fffffff}) {
        EXPECT_EQ(ogd().ogdGetLayers(h), 0);
        EXPECT_EQ(ogd().ogdGetPenWidth(h), 0.0f);
        EXPECT_EQ(Take(ogd().ogdGetPenTemplate(h)), "");
        EXPECT_EQ(Take(ogd().ogdGetMarkerFont(h)), "");
        // The flags export answers with a null pointer where the template and font exports give an
        // empty string, so its result must be tested before it is read.
        EXPECT_EQ(ogd().ogdGetFillFlags(h), nullptr);
        EXPECT_EQ(ogd().ogdGetColorG(h, 5, 3), 0);
    }
}

TEST_F(OgdSymbolApi, HandlesOfAnotherKindGiveNeutralResults)
{
    const int line = ogd().ogdGetSymbol(kDelayedLine);
    // Marker and fill exports on a line layer.
    EXPECT_EQ(Take(ogd().ogdGetMarkerFont(line)), "");
    // The line is still the taken symbol here, so the neutral results come from its kind and not
    // from a stale handle.
    EXPECT_EQ(ogd().ogdGetMarkerSmb(line), 0);
    EXPECT_EQ(ogd().ogdGetMarkerSize(line), 0.0f);
    EXPECT_EQ(ogd().ogdGetIsMarkerRotated(line), 0);
    EXPECT_EQ(ogd().ogdGetFillType(line), 0);
    EXPECT_EQ(ogd().ogdGetFillFlags(line), nullptr);
    EXPECT_EQ(ogd().ogdGetFillPeriodX(line), 0.0f);
    EXPECT_EQ(ogd().ogdGetFillMarker(line), 0);
    EXPECT_EQ(ogd().ogdGetFillLine(line), 0);
    // The 7s are sentinels: a box export that wrote zeros for a wrong kind would be noticed.
    float box[4] = {7, 7, 7, 7};
    ogd().ogdGetMarkerBBox(line, &box[0], &box[1], &box[2], &box[3]);
    for (float v : box)
        EXPECT_EQ(v, 7.0f) << "outputs are not written";
    // Line exports on a marker layer.
    const int marker = ogd().ogdGetSymbol(kMarkers);
    EXPECT_EQ(ogd().ogdGetPenWidth(marker), 0.0f);
    EXPECT_EQ(ogd().ogdGetPenMarker(marker), 0);
    EXPECT_EQ(ogd().ogdGetBMarker(marker), 0);
    EXPECT_EQ(Take(ogd().ogdGetPenTemplate(marker)), "");
    EXPECT_EQ(ogd().ogdGetPenStyle(marker), 0);
}

TEST_F(OgdSymbolApi, MarkerParametersInPoints)
{
    const int plainLayer = ogd().ogdGetSymbol(kMarkers);
    const int flipped = ogd().ogdGetSymbolLayer(plainLayer, 2);
    EXPECT_EQ(Take(ogd().ogdGetMarkerFont(plainLayer)), "NomraGeo");
    // The glyph number is the character code in the marker font.
    EXPECT_EQ(ogd().ogdGetMarkerSmb(plainLayer), 'a');
    EXPECT_EQ(ogd().ogdGetMarkerSmb(flipped), 'c');
    // The cell heights 500 and 300 give 14.173228 and 8.503937 points.
    EXPECT_NEAR(ogd().ogdGetMarkerSize(plainLayer), 14.173228f, 1e-5);
    EXPECT_NEAR(ogd().ogdGetMarkerSize(flipped), 8.503937f, 1e-5);
    EXPECT_EQ(ogd().ogdGetIsMarkerRotated(plainLayer), 0);
    EXPECT_EQ(ogd().ogdGetIsMarkerRotated(flipped), 1);
    // Offsets keep their sign, and each layer reports its own; they are summed only for the box.
    EXPECT_FLOAT_EQ(ogd().ogdGetMarkerOffsetX(plainLayer), Points(-100));
    EXPECT_FLOAT_EQ(ogd().ogdGetMarkerOffsetY(plainLayer), Points(-50));
    EXPECT_FLOAT_EQ(ogd().ogdGetMarkerOffsetY(flipped), Points(20));
}

TEST_F(OgdSymbolApi, MarkerBoxIsInAYUpFrameAroundTheSummedOffsets)
{
    const int first = ogd().ogdGetSymbol(kMarkers);
    // Cells (-100,-50)-(200,450) and (40,20)-(340,520): a box 440 x 570;
    // offsets summed to (-60, -30).
    float l = 0, t = 0, r = 0, b = 0;
    ogd().ogdGetMarkerBBox(first, &l, &t, &r, &b);
    // The cells span x from -100 to 340 and y from -50 to 520. The box is centred on the summed
    // offset, so its left edge is -60 - 220 = -280 and not the -100 of the cells.
    EXPECT_FLOAT_EQ(l, Points(-60 - 220));
    // Stored y runs downwards and is negated: the upper edge -30 - 285 = -315 becomes 315, and the
    // lower edge -30 + 285 = 255 becomes -255.
    EXPECT_FLOAT_EQ(t, Points(285 + 30));
    EXPECT_FLOAT_EQ(r, Points(-60 + 220));
    EXPECT_FLOAT_EQ(b, Points(-(-30 + 285)));
    // The second layer alone: a cell 300 x 500 at (40, 20).
    ogd().ogdGetMarkerBBox(ogd().ogdGetSymbolLayer(first, 2), &l, &t, &r, &b);
    // Starting from the second layer leaves the first one out of both the size and the offset:
    // left is 40 - 150 = -110 and top is 250 - 20 = 230.
    EXPECT_FLOAT_EQ(l, Points(40 - 150));
    EXPECT_FLOAT_EQ(t, Points(250 - 20));
    EXPECT_FLOAT_EQ(r, Points(40 + 150));
    EXPECT_FLOAT_EQ(b, Points(-(20 + 250)));
    // Outputs that a script leaves out are skipped.
    float only = 0;
    // Null pointers are allowed for each output on its own; the one that is given still gets its
    // value, -60 + 220 = 160.
    ogd().ogdGetMarkerBBox(first, nullptr, nullptr, &only, nullptr);
    EXPECT_FLOAT_EQ(only, Points(160));
}

TEST_F(OgdSymbolApi, FillParametersInPoints)
{
    const int diagonal = ogd().ogdGetSymbol(kFills);
    const int vertical = ogd().ogdGetSymbolLayer(diagonal, 2);
    EXPECT_EQ(ogd().ogdGetFillType(diagonal), 4);
    EXPECT_EQ(ogd().ogdGetFillType(vertical), 2);
    EXPECT_EQ(Take(ogd().ogdGetFillFlags(diagonal)), "01010000");
    EXPECT_EQ(Take(ogd().ogdGetFillFlags(vertical)), "11110000");
    // The period of 1000 gives 28.34646 points, and a diagonal fill divides that by 1.414214,
    // giving 20.04397. The vertical fill below reports it undivided.
    EXPECT_NEAR(ogd().ogdGetFillPeriodX(diagonal), 20.04397f, 1e-5);
    // Compared exactly, so the constant 1.414214 and the order of the operations count: a more
    // precise root or another order could change the last bit of the float.
    EXPECT_EQ(ogd().ogdGetFillPeriodY(diagonal), float(1000 / 2540.0 * 72.0 / 1.414214));
    EXPECT_NEAR(ogd().ogdGetFillPeriodX(vertical), 28.34646f, 1e-5);
    EXPECT_NEAR(ogd().ogdGetFillPeriodY(vertical), 14.17323f, 1e-5);
    EXPECT_NEAR(ogd().ogdGetFillOffsetX(diagonal), -4.251968f, 1e-6);
    EXPECT_NEAR(ogd().ogdGetFillOffsetY(diagonal), 4.251968f, 1e-6);
    EXPECT_NEAR(ogd().ogdGetFillWidth(diagonal), 4.251968f, 1e-6);
    // This layer draws with a marker and has no width of its own, so the width is 0.
    EXPECT_EQ(ogd().ogdGetFillWidth(vertical), 0.0f);
    // Elements held under their own ids come back as handles.
    EXPECT_EQ(ogd().ogdGetFillMarker(diagonal), 0);
    // The diagonal layer has a line and no marker, the vertical one a marker and no line; the
    // absent element gives 0.
    const int hatch = ogd().ogdGetFillLine(diagonal);
    ASSERT_NE(hatch, 0);
    EXPECT_FLOAT_EQ(ogd().ogdGetPenWidth(hatch), Points(10));
    const int element = ogd().ogdGetFillMarker(vertical);
    ASSERT_NE(element, 0);
    EXPECT_EQ(ogd().ogdGetMarkerSmb(element), 'g');
    EXPECT_EQ(ogd().ogdGetFillLine(vertical), 0);
}

TEST_F(OgdSymbolApi, LineParametersInPoints)
{
    const int first = ogd().ogdGetSymbol(kDelayedLine);
    const int second = ogd().ogdGetSymbolLayer(first, 2);
    // The width of 150 gives 4.251968 points. The other values are compared through Points, which
    // makes the same conversion.
    EXPECT_NEAR(ogd().ogdGetPenWidth(first), 4.251968f, 1e-6);
    EXPECT_FLOAT_EQ(ogd().ogdGetPenOffset(first), Points(60));
    EXPECT_FLOAT_EQ(ogd().ogdGetPenDash(first), Points(250));
    EXPECT_FLOAT_EQ(ogd().ogdGetPenGap(first), Points(120));
    EXPECT_FLOAT_EQ(ogd().ogdGetPenGap(second), Points(500));
    EXPECT_EQ(Take(ogd().ogdGetPenTemplate(first)), "10");
    EXPECT_EQ(Take(ogd().ogdGetPenTemplate(second)), "40");
    EXPECT_EQ(ogd().ogdGetPenStyle(first), 1);
    EXPECT_EQ(ogd().ogdGetPenStyleEx(first), 1);
    // The offsets at the two ends are signed and independent of each other and of the sideways
    // offset above.
    EXPECT_FLOAT_EQ(ogd().ogdGetBOffset(first), Points(-30));
    EXPECT_FLOAT_EQ(ogd().ogdGetEOffset(first), Points(40));
    const int begin = ogd().ogdGetBMarker(first);
    const int end = ogd().ogdGetEMarker(first);
    ASSERT_NE(begin, 0);
    ASSERT_NE(end, 0);
    EXPECT_EQ(ogd().ogdGetMarkerSmb(begin), 'b');
    EXPECT_EQ(ogd().ogdGetMarkerSmb(end), 'e');
    // The first layer has markers at its ends but none along the line, and the second layer the
    // reverse, so a mix-up of the three marker exports would show.
    EXPECT_EQ(ogd().ogdGetPenMarker(first), 0);
    const int tooth = ogd().ogdGetPenMarker(second);
    ASSERT_NE(tooth, 0);
    EXPECT_EQ(ogd().ogdGetMarkerSmb(tooth), 't');
    EXPECT_EQ(ogd().ogdGetBMarker(second), 0);

    // Comes last because this fetch makes the handles of the delayed line stale.
    const int plain = ogd().ogdGetSymbol(kPlainLine);
    EXPECT_EQ(ogd().ogdGetPenStyle(plain), 0);
    EXPECT_EQ(Take(ogd().ogdGetPenTemplate(plain)), "") << "no template without a style";
}

TEST_F(OgdSymbolApi, ColoursComeFromTheRampAtTheGivenStep)
{
    // A ramp built here from the model class serves as the reference for the colours of kRampFill.
    const Nomra::CColorRamp ramp(0, 0xFF, 0, 0, 0, 0, 0xFF);
    const int fill = ogd().ogdGetSymbol(kRampFill);
    // ColorValue takes the step first and the total second, while the exports take the total
    // first: step 2 of 5 is (2, 5) here and (fill, 5, 2) below.
    const COLORREF step = ramp.ColorValue(2, 5);
    EXPECT_EQ(ogd().ogdGetColorR(fill, 5, 2), short(GetRValue(step)));
    EXPECT_EQ(ogd().ogdGetColorG(fill, 5, 2), short(GetGValue(step)));
    EXPECT_EQ(ogd().ogdGetColorB(fill, 5, 2), short(GetBValue(step)));
    // Two steps of one total must differ, otherwise an export that ignored the step could pass.
    EXPECT_NE(ogd().ogdGetColorR(fill, 5, 2), ogd().ogdGetColorR(fill, 5, 5));
    // A total of 0 or below is no step: the ramp's middle, and later steps still work.
    const COLORREF middle = ramp.ColorValue(3, 5);
    for (short total : {0, -3}) {
        EXPECT_EQ(ogd().ogdGetColorR(fill, total, 1), short(GetRValue(middle)));
        EXPECT_EQ(ogd().ogdGetColorB(fill, total, 2), short(GetBValue(middle)));
    }
    // Asked again after the totals of 0 and -3, to show that they left nothing behind in the ramp.
    EXPECT_EQ(ogd().ogdGetColorB(fill, 5, 2), short(GetBValue(step)));

    const int plain = ogd().ogdGetSymbol(kPlainLine);
    // A plain colour is the same for every total and step tried, including totals that are no step
    // count.
    for (short total : {5, 0, -1}) {
        EXPECT_EQ(ogd().ogdGetColorR(plain, total, 2), 0x99);
        EXPECT_EQ(ogd().ogdGetColorG(plain, total, 2), 0x66);
        EXPECT_EQ(ogd().ogdGetColorB(plain, total, 2), 0x33);
    }
}

TEST_F(OgdSymbolApi, CompositesGiveTheirFillAndOutline)
{
    const int fill = ogd().ogdGetFillSymbol(kComposite);
    ASSERT_NE(fill, 0);
    EXPECT_EQ(ogd().ogdGetFillType(fill), 4);
    const int outline = ogd().ogdGetOutlineSymbol(kComposite);
    ASSERT_NE(outline, 0);
    EXPECT_FLOAT_EQ(ogd().ogdGetPenWidth(outline), Points(150));
    EXPECT_EQ(ogd().ogdGetFillType(fill), 4) << "fill and outline of one symbol stay valid together";
    // The symbol itself is drawn from its fill.
    EXPECT_EQ(ogd().ogdGetSymbol(kComposite), fill);
    // A symbol that is no composite has no fill to give, and a composite without an outline still
    // gives its fill.
    EXPECT_EQ(ogd().ogdGetFillSymbol(kDelayedLine), 0);
    EXPECT_EQ(ogd().ogdGetOutlineSymbol(kNoOutline), 0);
    EXPECT_NE(ogd().ogdGetFillSymbol(kNoOutline), 0);
}

TEST_F(OgdSymbolApi, SymbolWithoutGraphicsGivesNoHandle)
{
    // The code exists in the library, but the result is the same 0 as for an unknown code, so a
    // caller cannot tell the two apart by the handle.
    EXPECT_EQ(ogd().ogdGetSymbol(kNoGraphics), 0);
}

} // namespace
