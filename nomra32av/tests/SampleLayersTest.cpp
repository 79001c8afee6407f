// Every parameter export on layers of each kind in the sample library, with
// the numbers in points of its description (geology.txt, in 0.01 mm).

#include "PluginFixture.h"
#include "framework/Codepage.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/library/Nomra32Library.h"
#include "nomralib32/symbols/SymbolInfo.h"

namespace {

// Opens the sample library anew for each test. Expected sizes are hundredths of a millimetre times
// 72 / 2540: a circle of 800 gives 22.677165 points. The handle of a symbol also serves as the
// handle of its first layer.
class OgdSampleLayers : public PluginTest {
protected:
    void SetUp() override
    {
        PluginTest::SetUp();
        ASSERT_EQ(ogd().ogdOpenLibrary(cp1251::FromUtf8(NOMRA32AV_SAMPLE).c_str()), 0);
    }
    void TearDown() override
    {
        ogd().ogdCloseLibrary();
        PluginTest::TearDown();
    }
    // The glyph of a marker layer as the model reads it, so that the signs
    // of the sample font may change.
    static int ModelGlyph(unsigned code, int layer)
    {
        // This helper reads the library through the model classes directly and not through ogd(),
        // so the expected glyph does not come from the export under test.
        InitNomralib32ExtDLL();
        Nomra::CNomra32Library library;
        // Open reports success with 1. The result -1 stands for a library that did not open as
        // well as for a layer that is missing or no marker.
        if (library.Open(cp1251::FromUtf8(NOMRA32AV_SAMPLE).c_str(), false) != 1)
            return -1;
        Nomra::CNomra32Object* o = library.GetSymbol(code)->GetSymbol();
        // Layers count from 1, so layer 1 takes no step. If the chain ends early, o becomes null,
        // the cast below gives null too and the result is -1.
        for (int i = 1; o && i < layer; ++i)
            o = o->GetNextLayer();
        auto* marker = dynamic_cast<Nomra::CMarkerSymbol*>(o);
        // The number is copied out before Close, because the layer was reached through the library
        // and must not be used afterwards.
        const int glyph = marker ? marker->GetGlyph() : -1;
        library.Close();
        return glyph;
    }
};

TEST_F(OgdSampleLayers, PointSymbolWithTwoLayers)
{
    // 1102: a circle 800 and a dot 320 in red.
    const int circle = ogd().ogdGetSymbol(1102);
    ASSERT_NE(circle, 0);
    EXPECT_EQ(Take(ogd().ogdGetSymbolType(1102)), "MARKER");
    EXPECT_EQ(ogd().ogdGetLayers(circle), 2);
    // Layer 2 is asked from the symbol's handle; both handles stay usable side by side because
    // they belong to the same symbol.
    const int dot = ogd().ogdGetSymbolLayer(circle, 2);
    EXPECT_EQ(Take(ogd().ogdGetMarkerFont(circle)), "NomraGeo");
    EXPECT_EQ(ogd().ogdGetMarkerSmb(circle), ModelGlyph(1102, 1));
    EXPECT_EQ(ogd().ogdGetMarkerSmb(dot), ModelGlyph(1102, 2));
    EXPECT_NEAR(ogd().ogdGetMarkerSize(circle), 22.677165f, 1e-5);
    EXPECT_NEAR(ogd().ogdGetMarkerSize(dot), 9.070866f, 1e-5);
    EXPECT_EQ(ogd().ogdGetMarkerOffsetX(dot), 0.0f);
    EXPECT_EQ(ogd().ogdGetIsMarkerRotated(circle), 0);
    EXPECT_EQ(ogd().ogdGetColorR(dot, 0, 0), 0xE0);
    EXPECT_EQ(ogd().ogdGetColorG(dot, 0, 0), 0x00);
    float l, t, r, b;
    // The box covers the layers from the given one on. The dot of 320 lies inside the circle of
    // 800, so both sides are 800, or 22.677165 points.
    ogd().ogdGetMarkerBBox(circle, &l, &t, &r, &b);
    EXPECT_NEAR(r - l, 22.677165f, 1e-4);
    // The y axis points up in this box, so the height is top minus bottom, the reverse of screen
    // coordinates.
    EXPECT_NEAR(t - b, 22.677165f, 1e-4);
}

TEST_F(OgdSampleLayers, DashedLineOverASolidOne)
{
    // 2016: width 40, then width 30 with template 5000, dash 240, gap 180.
    const int solid = ogd().ogdGetSymbol(2016);
    ASSERT_NE(solid, 0);
    EXPECT_EQ(Take(ogd().ogdGetSymbolType(2016)), "PEN");
    const int ticks = ogd().ogdGetSymbolLayer(solid, 2);
    EXPECT_NEAR(ogd().ogdGetPenWidth(solid), 1.1338583f, 1e-6);
    EXPECT_EQ(ogd().ogdGetPenStyle(solid), 0);
    // A solid layer gives an empty string here, which still has to be taken over and freed.
    EXPECT_EQ(Take(ogd().ogdGetPenTemplate(solid)), "");
    EXPECT_NEAR(ogd().ogdGetPenWidth(ticks), 0.85039371f, 1e-6);
    // The dash of 240 gives 240 * 72 / 2540 = 6.8031497 points, and the gap of 180 gives
    // 5.1023622.
    EXPECT_NEAR(ogd().ogdGetPenDash(ticks), 6.8031497f, 1e-6);
    EXPECT_NEAR(ogd().ogdGetPenGap(ticks), 5.1023622f, 1e-6);
    EXPECT_EQ(Take(ogd().ogdGetPenTemplate(ticks)), "5000");
    EXPECT_NE(ogd().ogdGetPenStyle(ticks), 0);
    EXPECT_EQ(ogd().ogdGetPenDelay(ticks), 0.0f);
    EXPECT_EQ(ogd().ogdGetPenOffset(ticks), 0.0f);
    EXPECT_EQ(ogd().ogdGetColorR(ticks, 0, 0), 0xE0);
}

TEST_F(OgdSampleLayers, LineWithTemplateMarkersAndOffsets)
{
    // 2013: width 40, then teeth every 500 after a delay of 250, marker 600 high.
    const int line = ogd().ogdGetSymbol(2013);
    const int teeth = ogd().ogdGetSymbolLayer(line, 2);
    // The delay of 250 gives 7.0866142 points, and the spacing of 500 is reported as the gap,
    // 14.173228.
    EXPECT_NEAR(ogd().ogdGetPenDelay(teeth), 7.0866142f, 1e-5);
    EXPECT_NEAR(ogd().ogdGetPenGap(teeth), 14.173228f, 1e-5);
    // The marker repeated along a line has a handle of its own, which the marker exports accept.
    // The plain first layer has none and gives 0 below.
    const int tooth = ogd().ogdGetPenMarker(teeth);
    ASSERT_NE(tooth, 0);
    EXPECT_NEAR(ogd().ogdGetMarkerSize(tooth), 17.007874f, 1e-5);
    EXPECT_EQ(ogd().ogdGetPenMarker(line), 0);
    // 2003: the second layer lies 60 to the side.
    const int contact = ogd().ogdGetSymbol(2003);
    EXPECT_NEAR(ogd().ogdGetPenOffset(ogd().ogdGetSymbolLayer(contact, 2)), 1.7007874f, 1e-6);
    // The same call gave a handle above; fetching another symbol is what turned its answer to 0.
    EXPECT_EQ(ogd().ogdGetPenMarker(teeth), 0) << "handles of 2013 are stale after 2003";
}

TEST_F(OgdSampleLayers, LineWithBeginAndEndMarkers)
{
    // 2023: end markers 600 high at both ends.
    const int line = ogd().ogdGetSymbol(2023);
    // End markers are separate from the repeated marker that ogdGetPenMarker gives, and each end
    // is asked for by itself.
    const int begin = ogd().ogdGetBMarker(line);
    const int end = ogd().ogdGetEMarker(line);
    ASSERT_NE(begin, 0);
    ASSERT_NE(end, 0);
    EXPECT_NEAR(ogd().ogdGetMarkerSize(begin), 17.007874f, 1e-5);
    EXPECT_NEAR(ogd().ogdGetMarkerSize(end), 17.007874f, 1e-5);
    EXPECT_EQ(ogd().ogdGetBOffset(line), 0.0f);
    // 2022: an arrowhead at the end only, its tip on the line's end.
    const int arrow = ogd().ogdGetSymbol(2022);
    // An end without a marker gives 0, so a caller has to test the handle before it asks for
    // sizes.
    EXPECT_EQ(ogd().ogdGetBMarker(arrow), 0);
    const int head = ogd().ogdGetEMarker(arrow);
    ASSERT_NE(head, 0);
    EXPECT_EQ(ogd().ogdGetMarkerOffsetX(head), 0.0f);
}

TEST_F(OgdSampleLayers, RampLineColourAtItsSteps)
{
    // 2009 lies on ramp 9004 (FFF2B0 towards A04010): step 1 of 1 is the middle.
    const int line = ogd().ogdGetSymbol(2009);
    // The arguments after the handle are the total and then the step. The middle is taken per
    // channel with integer division: red (255 + 160) / 2 = 207, green (242 + 64) / 2 = 153, blue
    // (176 + 16) / 2 = 96.
    EXPECT_EQ(ogd().ogdGetColorR(line, 1, 1), (0xFF + 0xA0) / 2);
    EXPECT_EQ(ogd().ogdGetColorG(line, 1, 1), (0xF2 + 0x40) / 2);
    EXPECT_EQ(ogd().ogdGetColorB(line, 1, 1), (0xB0 + 0x10) / 2);
}

TEST_F(OgdSampleLayers, GridFillsWithDotsAndMarkers)
{
    // 3204: circles on a 350 x 300 grid, then dots 30 offset by (175, 150).
    const int circles = ogd().ogdGetSymbol(3204);
    EXPECT_EQ(Take(ogd().ogdGetSymbolType(3204)), "FILL");
    const int dots = ogd().ogdGetSymbolLayer(circles, 2);
    EXPECT_EQ(ogd().ogdGetFillType(circles), 0);
    // The periods are not affected by the fill's elements: 350 gives 9.9212598 points and 300
    // gives 8.503937.
    EXPECT_NEAR(ogd().ogdGetFillPeriodX(circles), 9.9212598f, 1e-5);
    EXPECT_NEAR(ogd().ogdGetFillPeriodY(circles), 8.503937f, 1e-5);
    EXPECT_EQ(Take(ogd().ogdGetFillFlags(circles)), "11100000") << "fixed";
    // The flags are a string of eight characters, 0 or 1; these two layers differ in the fourth.
    EXPECT_EQ(Take(ogd().ogdGetFillFlags(dots)), "11110000");
    // The offset (175, 150) is half the grid period of the circles, so the dots fall between them:
    // 175 gives 4.9606299 points.
    EXPECT_NEAR(ogd().ogdGetFillOffsetX(dots), 4.9606299f, 1e-5);
    EXPECT_NEAR(ogd().ogdGetFillOffsetY(dots), 4.251968f, 1e-6);
    // Dots have no marker, so their size of 30 is read as the fill width, while the circles get
    // their size from a marker handle.
    EXPECT_NEAR(ogd().ogdGetFillWidth(dots), 0.8503937f, 1e-6);
    const int circle = ogd().ogdGetFillMarker(circles);
    ASSERT_NE(circle, 0);
    EXPECT_NEAR(ogd().ogdGetMarkerSize(circle), 14.173228f, 1e-5);
    EXPECT_EQ(ogd().ogdGetFillMarker(dots), 0);
}

TEST_F(OgdSampleLayers, HatchesAndCheckers)
{
    // 3201: horizontal hatch every 212, then flipped dashes 500 long on checkers 424 offset by 106, ordered and fixed.
    const int hatch = ogd().ogdGetSymbol(3201);
    const int checkers = ogd().ogdGetSymbolLayer(hatch, 2);
    EXPECT_EQ(ogd().ogdGetFillType(hatch), 3);
    // For a horizontal hatch the distance between lines is the Y period: 212 gives 6.0094488
    // points.
    EXPECT_NEAR(ogd().ogdGetFillPeriodY(hatch), 6.0094488f, 1e-5);
    EXPECT_EQ(ogd().ogdGetFillType(checkers), 1);
    EXPECT_EQ(Take(ogd().ogdGetFillFlags(checkers)), "11000000");
    EXPECT_NEAR(ogd().ogdGetFillOffsetY(checkers), 3.0047244f, 1e-5);
    const int dash = ogd().ogdGetFillMarker(checkers);
    ASSERT_NE(dash, 0);
    // The flipped dash is reported as rotated, a plain yes or no and not an angle.
    EXPECT_EQ(ogd().ogdGetIsMarkerRotated(dash), 1);
    EXPECT_NEAR(ogd().ogdGetMarkerSize(dash), 14.173228f, 1e-5);
    // 3206: a forward diagonal every 250 is 250 / sqrt 2 apart across.
    const int diagonal = ogd().ogdGetSymbol(3206);
    EXPECT_EQ(ogd().ogdGetFillType(diagonal), 4);
    // 250 * 72 / 2540 = 7.0866142 points, divided by the square root of 2 gives 5.0109925. The
    // diagonal types are divided in this way, the horizontal hatch above is not.
    EXPECT_NEAR(ogd().ogdGetFillPeriodX(diagonal), 5.0109925f, 1e-5);
    // 3203: the hatch is drawn with line 2110, 25 wide.
    const int lined = ogd().ogdGetSymbol(3203);
    // The line of a hatch is a handle for the pen exports, so its width and dash are read like
    // those of a line symbol.
    const int line = ogd().ogdGetFillLine(lined);
    ASSERT_NE(line, 0);
    EXPECT_NEAR(ogd().ogdGetPenWidth(line), 0.70866142f, 1e-6);
    EXPECT_NEAR(ogd().ogdGetPenDash(line), 4.251968f, 1e-6);
}

TEST_F(OgdSampleLayers, RasterAndMetafileFills)
{
    // Each fetch makes the handle before it stale, so the type is read within the same statement.
    EXPECT_EQ(ogd().ogdGetFillType(ogd().ogdGetSymbol(3214)), 8);
    EXPECT_EQ(ogd().ogdGetFillType(ogd().ogdGetSymbol(3209)), 9);
}

TEST_F(OgdSampleLayers, CompositeFillAndOutline)
{
    // 4001: fill 3201, outline 2101 (width 30).
    EXPECT_EQ(Take(ogd().ogdGetSymbolType(4001)), "COMPOSITE");
    // Fill and outline are taken from the same symbol 4001, so fetching the outline leaves the
    // fill's handle valid for the checks that follow.
    const int fill = ogd().ogdGetFillSymbol(4001);
    const int outline = ogd().ogdGetOutlineSymbol(4001);
    EXPECT_EQ(ogd().ogdGetFillType(fill), 3);
    EXPECT_EQ(ogd().ogdGetLayers(fill), 2);
    EXPECT_NEAR(ogd().ogdGetPenWidth(outline), 0.8503937f, 1e-6);
    EXPECT_EQ(ogd().ogdGetColorB(outline, 0, 0), 0xA0);
    // Fetching a composite as a symbol gives its fill, under the very handle that ogdGetFillSymbol
    // returned.
    EXPECT_EQ(ogd().ogdGetSymbol(4001), fill);
}

} // namespace
