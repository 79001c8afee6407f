// Real pictures of symbols as the catalog's list shows them (80 x 50 pixels,
// MM_HIMETRIC), compared with reference PNGs in tests/reference. Run with
// NOMRA_UPDATE_REFERENCE=1 to write new references after looking at them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "testsupport/ReferencePictures.h"
#include "gdi/FontResources.h"
#include "nomralib32/attributes/Cluster.h"
#include "nomralib32/symbols/ColorRamp.h"
#include "nomralib32/symbols/CompositeSymbolInfo.h"
#include "nomralib32/attributes/Position.h"
#include "rendercore/BasicText3.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/symbols/ShadeSymbol.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "nomralib32/symbols/SymbolPicture.h"

using namespace Nomra;
using namespace testsupport;

namespace {

// Returns a new marker that the caller must give an owner: a unique_ptr, or another symbol through
// a setter such as SetNextLayer or SetBeginMarker. The size is in hundredths of a millimetre and
// serves for both sides of the cell, so 900 is a square of 9 mm.
CMarkerSymbol* GeoMarker(UINT id, BYTE glyph, WORD size, COLORREF color)
{
    auto* m = new CMarkerSymbol(id);
    m->SetFaceName("NomraGeo");
    m->SetGlyph(glyph);
    m->SetCellSize(size, size);
    m->SetColor(color);
    return m;
}

CLineSymbol* GeoLine(UINT id, const char* templ, short dash, short gap, WORD width, COLORREF color)
{
    auto* l = new CLineSymbol(id);
    // The style follows from the template: an empty string gives 0, anything else 1. The first
    // character is read unconditionally, so a plain line needs "" and not a null pointer.
    l->SetStyle(templ[0] ? 1 : 0, 0);
    l->SetTemplate(templ, dash, gap);
    l->SetWidth(width);
    l->SetColor(color);
    return l;
}

// Each symbol is a private chain (object id 0) that owns its markers.
struct Sample {
    const char* name;
    // A factory rather than a finished symbol: each call builds a fresh chain that the caller has
    // to delete, and nothing is built while the static table is initialised.
    std::function<CVariantSymbol*()> make;
};

const Sample kSamples[] = {
    {"marker_bedding", [] { return GeoMarker(0, 0x21, 900, RGB(0, 0, 0)); }},
    {"marker_two_layers",
     [] {
         CMarkerSymbol* head = GeoMarker(0, 0x2E, 1000, RGB(200, 0, 0));
         head->SetNextLayer(GeoMarker(0, 0x21, 500, RGB(0, 0, 160)));
         return head;
     }},
    {"marker_turned",
     [] {
         CMarkerSymbol* head = GeoMarker(0, 0x21, 900, RGB(0, 0, 0));
         head->SetFlags(MarkerFlip);
         return head;
     }},
    {"line_ticks", [] { return GeoLine(0, "3010", 150, 100, 30, RGB(0, 0, 0)); }},
    {"line_dashes_offset",
     [] {
         CLineSymbol* head = GeoLine(0, "", 0, 0, 40, RGB(0, 0, 0));
         CLineSymbol* second = GeoLine(0, "10", 200, 100, 30, RGB(0, 120, 0));
         second->SetOffsets(150, 0, 0, 0);
         head->SetNextLayer(second);
         return head;
     }},
    {"line_markers",
     [] {
         CLineSymbol* l = GeoLine(0, "4010", 150, 150, 20, RGB(160, 0, 0));
         l->SetTemplateMarker(GeoMarker(0, 0x40, 400, 0));
         l->SetBeginMarker(GeoMarker(0, 0x21, 500, 0));
         // The end marker is a second object although it equals the begin marker. The line owns
         // its markers, so one object set in both places would have two owners.
         l->SetEndMarker(GeoMarker(0, 0x21, 500, 0));
         l->SetOffsets(0, 200, 200, 0);
         return l;
     }},
};

class SymbolPictureTest : public ::testing::TestWithParam<Sample> {
protected:
    // Runs once before the first sample, since the markers ask for the NomraGeo face by name and
    // the font has to be registered by then.
    static void SetUpTestSuite()
    {
        ASSERT_GT(gdi::AddFontResourceUtf8(std::string(NOMRA_SOURCE_DIR) + "/sample/fonts/NomraGeo.ttf"), 0);
    }
};

// Takes the base type, so markers and lines go through the same Paint at the default picture size.
// The symbol stays with the caller.
Picture Render(CVariantSymbol* symbol)
{
    CSymbolPicture picture;
    picture.Paint(symbol);
    return Picture{picture.Width(), picture.Height(), picture.Pixels()};
}

} // namespace

TEST_P(SymbolPictureTest, MatchesReference)
{
    const Sample& sample = GetParam();
    std::unique_ptr<CVariantSymbol> symbol(sample.make());
    const Picture got = Render(symbol.get());
    // Written before the comparison, so the picture is there to look at when the sample doesn't
    // match. Only this output is enlarged four times; the comparison gets the original pixels.
    WritePng(testsupport::OutputPath(std::string("symbol_") + sample.name + ".png"), Zoom(got, 4));
    const std::string mismatch = CompareWithReference(got, sample.name);
    EXPECT_TRUE(mismatch.empty()) << mismatch;
}

// The sample's name becomes part of the test's name as well as the name of its pictures, so a new
// sample needs a unique one made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Samples, SymbolPictureTest, ::testing::ValuesIn(kSamples),
                         [](const ::testing::TestParamInfo<Sample>& info) { return std::string(info.param.name); });

namespace {

// Edges are inclusive pixel positions, so right - left is one less than the number of columns.
struct Box {
    int left, top, right, bottom;
};

// Any pixel that isn't pure white counts as ink. The edges start inside out, so a blank 80 x 50
// picture gives left 80, top 50, right -1 and bottom -1; callers can test right >= 0 to see
// whether something was drawn.
Box InkBox(const Picture& p)
{
    int left = p.width, right = -1, top = p.height, bottom = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.At(x, y) != RGB(255, 255, 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return Box{left, top, right, bottom};
}

// The bedding sign (a bar with a stem below it) drawn at the field's centre
// (39, 24) upright, turned by 90 degrees, and as a glyph that lies turned in
// the font: its ink stays around the anchor.
Box TurnedBox(int angle, BYTE flags)
{
    CSymbolPicture picture;
    std::unique_ptr<CMarkerSymbol> marker(GeoMarker(0, 0x21, 900, RGB(0, 0, 0)));
    marker->SetFlags(flags);
    // The marker paints straight to the DC here, not through the picture's own Paint, so the
    // background has to be cleared first.
    picture.Clear();
    const RECT f = picture.Field();
    marker->Paint(&picture.DC(), POINT{(f.left + f.right) / 2, (f.top + f.bottom) / 2}, angle, false, 0, 1.0, nullptr);
    return InkBox(Picture{picture.Width(), picture.Height(), picture.Pixels()});
}

} // namespace

TEST(SymbolPicture, TurnedGlyphsStayOnTheirAnchor)
{
    // The fixture's setup belongs to another test suite, so this test registers the font itself
    // and also works when run alone.
    ASSERT_GT(gdi::AddFontResourceUtf8(std::string(NOMRA_SOURCE_DIR) + "/sample/fonts/NomraGeo.ttf"), 0);
    const Box upright = TurnedBox(0, 0);
    // Has to come before the centre check: a blank picture would give (80 - 1) / 2 = 39.5, which
    // is within 2 of 39 and would pass.
    ASSERT_GE(upright.right, 0) << "the glyph is drawn";
    EXPECT_NEAR((upright.left + upright.right) / 2.0, 39, 2);
    EXPECT_LE(upright.right - upright.left, 34) << "a 9 mm cell is 34 pixels";
    EXPECT_LE(upright.top, 24);
    EXPECT_GE(upright.bottom, 24);
    // Each of these pairs of angle and flag leaves the sign lying on its side. The tight centring
    // check therefore moves from x to y, while along x the ink only has to reach the anchor, give
    // or take a pixel.
    for (const Box& b : {TurnedBox(90, 0), TurnedBox(180, MarkerFlip), TurnedBox(270, 0), TurnedBox(0, MarkerFlip)}) {
        EXPECT_LE(b.left, 40);
        EXPECT_GE(b.right, 38);
        EXPECT_LE(b.top, 25);
        EXPECT_GE(b.bottom, 23);
        EXPECT_NEAR((b.top + b.bottom) / 2.0, 24, 2) << "turned across the line through the anchor";
    }
}

// A formatted label on a line: the line gets a gap and the label sits in it.
TEST(SymbolPicture, LabelOnTheLine)
{
    // The cluster is given only the address of this position; being static, it outlives the label.
    static const Attribute::Position onLine("J1", Attribute::OnLine, 300);
    std::unique_ptr<Attribute::Cluster> label(new Attribute::Cluster(new CBasicText3("J1"), &onLine));
    std::unique_ptr<CLineSymbol> line(GeoLine(0, "", 0, 0, 40, RGB(0, 0, 0)));
    CSymbolPicture picture;
    picture.Clear();
    const RECT f = picture.Field();
    const int middle = (f.top + f.bottom) / 2;
    POINT pts[3] = {{f.left, middle}, {(f.left + f.right) / 2, middle}, {f.right, middle}};
    // The label is lent to the line for this call; the unique_ptr keeps it, and its size is asked
    // for afterwards.
    line->Paint(&picture.DC(), pts, 3, 0, 0, 1.0, LineAllLayers, label.get());
    const Picture got{picture.Width(), picture.Height(), picture.Pixels()};
    WritePng(testsupport::OutputPath("symbol_line_label.png"), Zoom(got, 4));
    const CSize size = label->SizeDP(&picture.DC(), 1.0, 0);
    ASSERT_GT(size.cx, 0) << "the label has a size";
    // The middle row is blank around the centre (the gap) and inked at both ends.
    int row = -1;
    // Finds the topmost inked row in column 2, near the line's left end, so the checks below don't
    // depend on how the line's width is rounded to pixels.
    for (int y = 0; y < got.height && row < 0; ++y)
        if (got.At(2, y) != RGB(255, 255, 255))
            row = y;
    ASSERT_GE(row, 0);
    EXPECT_NE(got.At(5, row), RGB(255, 255, 255));
    EXPECT_NE(got.At(74, row), RGB(255, 255, 255));
    int ink = 0;
    for (int y = 0; y < got.height; ++y)
        for (int x = 30; x < 50; ++x)
            ink += got.At(x, y) != RGB(255, 255, 255);
    EXPECT_GT(ink, 0) << "the label is drawn in the gap";
}

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// Returns a new fill without an owner; the tests pass it on to a symbol info.
CShadeSymbol* SolidFill(COLORREF color)
{
    auto* fill = new CShadeSymbol(0);
    fill->SetGridType(UniformFill);
    fill->SetColor(color);
    return fill;
}

// Pixels are stored row by row, so (39, 24) in a picture 80 wide is entry 24 * 80 + 39 = 1959. The
// coordinates must lie inside the picture, as nothing is checked here.
COLORREF At(const CSymbolPicture& picture, int x, int y)
{
    return picture.Pixels()[size_t(y) * size_t(picture.Width()) + size_t(x)];
}

} // namespace

// A ramped uniform fill at the list's scale shows one colour of the ramp; in
// the magnifier's scale it steps through the ramp in six strips.
TEST(SymbolPicture, RampedFillShowsStripsAwayFromScaleOne)
{
    CSymbolInfo info;
    CShadeSymbol* fill = SolidFill(RGB(0, 0, 0));
    fill->SetColorRamp(new CColorRamp(0, 255, 0, 0, 0, 0, 255));
    info.SetSymbol(fill);
    CSymbolPicture picture(240, 150);
    picture.Paint(&info, 1.0);
    EXPECT_EQ(At(picture, 10, 75), At(picture, 228, 75)) << "one colour at scale 1";
    // Without this, two white pixels would satisfy the equality above.
    EXPECT_NE(At(picture, 10, 75), kWhite);
    picture.Paint(&info, 2.8);
    WritePng(testsupport::OutputPath("symbol_ramp_strips.png"), Picture{picture.Width(), picture.Height(), picture.Pixels()});
    std::vector<COLORREF> strips;
    for (int p = 0; p < 6; ++p)
        strips.push_back(At(picture, 238 * p / 6 + 20, 75));
    for (int p = 1; p < 6; ++p)
        EXPECT_NE(strips[size_t(p)], strips[size_t(p - 1)]) << "strip " << p;
}

// A composite sits inside its field by two pixels plus its outline's reach,
// so an outline with an offset second line stays whole.
TEST(SymbolPicture, CompositeKeepsItsOutlineInsideTheField)
{
    CLineSymbol* outline = GeoLine(0, "", 0, 0, 40, RGB(0, 0, 0));
    CLineSymbol* second = GeoLine(0, "", 0, 0, 30, RGB(0, 120, 0));
    second->SetOffsets(150, 0, 0, 0);
    outline->SetNextLayer(second);
    CCompositeSymbolInfo info;
    info.SetSymbols(SolidFill(RGB(200, 200, 0)), outline);
    CSymbolPicture picture;
    picture.Paint(&info);
    const Picture got{picture.Width(), picture.Height(), picture.Pixels()};
    WritePng(testsupport::OutputPath("symbol_composite.png"), Zoom(got, 4));
    // The field covers columns 0 to 77 and rows 0 to 47 of the 80 x 50 picture. These two loops
    // walk its outermost rows and columns, which the outline must leave white.
    for (int x = 0; x < 78; ++x)
        for (int y : {0, 47})
            EXPECT_EQ(At(picture, x, y), kWhite) << x << "," << y;
    for (int y = 0; y < 48; ++y)
        for (int x : {0, 77})
            EXPECT_EQ(At(picture, x, y), kWhite) << x << "," << y;
    EXPECT_EQ(At(picture, 39, 24), RGB(200, 200, 0)) << "the fill inside";
    int green = 0;
    // Counts exact matches only, so the black line and the yellow fill don't add to it.
    for (COLORREF c : got.pixels)
        green += c == RGB(0, 120, 0);
    EXPECT_GT(green, 0) << "the offset line is drawn";
}

// A symbol without graphics is crossed from corner to corner; no symbol at all
// leaves the picture white.
TEST(SymbolPicture, SymbolWithoutGraphicsIsCrossed)
{
    CSymbolInfo info;
    info.SetSymbolType(2);
    CSymbolPicture picture;
    picture.Paint(&info);
    EXPECT_NE(At(picture, 39, 24), kWhite) << "the crossing";
    // Looks one row up and down because the diagonals fall between pixels: at x = 4 the one from
    // the top left is at 4 * 47 / 77 = 2.4, the other at 47 - 2.4 = 44.6.
    auto inkNear = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            if (At(picture, x, y + dy) != kWhite)
                return true;
        return false;
    };
    EXPECT_TRUE(inkNear(4, 2)) << "from the top left";
    EXPECT_TRUE(inkNear(4, 45)) << "from the bottom left";
    // In the middle column both diagonals are close to row 24, so row 5 must stay blank.
    EXPECT_EQ(At(picture, 39, 5), kWhite);
    // The cast selects the overload for symbol infos. Reusing the picture also shows that Paint
    // wipes the crossing drawn before.
    picture.Paint(static_cast<CSymbolInfo*>(nullptr));
    int ink = 0;
    for (COLORREF c : picture.Pixels())
        ink += c != kWhite;
    EXPECT_EQ(ink, 0);
}
