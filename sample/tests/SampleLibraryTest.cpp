// The built sample library: what it holds against its description, its
// catalogs, pages and fonts, and the pictures of its symbols of every kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "DescriptionPages.h"
#include "GdiFonts.h"
#include "OpenSample.h"
#include "SampleSource.h"
#include "SymbolPicture.h"
#include "framework/Codepage.h"
#include "nomralib32/attributes/AttrTypes.h"
#include "nomralib32/attributes/Cluster.h"
#include "nomralib32/symbols/CompositeSymbolInfo.h"
#include "nomralib32/attributes/Description.h"
#include "nomralib32/attributes/Position.h"
#include "nomralib32/attributes/SymbolAttr.h"
#include "nomralib32/symbols/SymbolPicture.h"
#include "nomralib32/attributes/Value.h"
#include "nomralib32/catalogs/CtlgCell.h"
#include "nomralib32/catalogs/CtlgRef.h"
#include "nomralib32/catalogs/CtlgTable.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/library/Nomra32Library.h"
#include "nomralib32/symbols/ShadeSymbol.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "testsupport/Output.h"
#include "testsupport/Picture.h"

namespace fs = std::filesystem;

namespace {

// NOMRA_TEST_DIR has to be a string literal, as it is joined with the file name at compile time.
const char* const kDescription = NOMRA_TEST_DIR "/geology.txt";

// Keys both tallies, the described and the stored one, so that they can be compared kind by kind.
enum Kind { kPoint, kLine, kArea, kComposite };

// Opens the library and reads its description once for the whole suite. The tests share both
// through static pointers, so a test that changed the library would affect those that run after
// it.
class SampleLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The raw pointer takes over ownership, and TearDownTestSuite deletes it. When the library
        // does not open, the assertion returns from here with s_sections still null; deleting null
        // pointers later does nothing.
        s_library = sampletest::OpenSampleLibrary().release();
        ASSERT_NE(s_library, nullptr);
        s_sections = new std::vector<sample::Section>(sample::ReadSource(kDescription));
    }
    static void TearDownTestSuite()
    {
        delete s_library;
        delete s_sections;
        s_library = nullptr;
        s_sections = nullptr;
    }

    // Asks for a composite first, because the class decides that and not TypeIs. Whatever is
    // neither composite, marker nor line counts as an area, so a symbol of an unexpected type
    // would show up as a surplus of areas.
    static Kind KindOf(Nomra::CSymbolInfo* info)
    {
        if (dynamic_cast<Nomra::CCompositeSymbolInfo*>(info))
            return kComposite;
        return info->TypeIs() == Nomra::MarkerLayer ? kPoint : info->TypeIs() == Nomra::LineLayer ? kLine : kArea;
    }

    // The caller owns the returned tree. The name is passed on as it stands and has to be cp1251,
    // like the names in the library.
    static std::unique_ptr<Nomra::CCtlgTree> Tree(const char* name)
    {
        return std::unique_ptr<Nomra::CCtlgTree>(s_library->GetCtlgTree(name));
    }

    // The picture of a symbol, written for a person to look at.
    static std::unique_ptr<sample::SymbolPicture> Picture(UINT code, double scale = 1.0, int w = 80, int h = 50)
    {
        auto p = std::make_unique<sample::SymbolPicture>(w, h);
        p->Paint(s_library->GetSymbol(code), scale);
        const testsupport::Picture picture{w, h, p->Pixels()};
        // The file name holds the code but neither scale nor size, so a second picture of the same
        // symbol replaces the files of the first.
        const std::string name = "sample-" + std::to_string(code);
        testsupport::WritePng(testsupport::OutputPath(name + ".png"), picture);
        // Four times larger, pixel for pixel, to look at closely.
        testsupport::WritePng(testsupport::OutputPath(name + "-x4.png"), testsupport::Zoom(picture, 4));
        return p;
    }

    // Walks the chain of layers and stops at the first one that is not a transparent fill; a
    // marker or line layer fails the cast and ends it too. An empty chain gives true, so callers
    // check for a missing symbol first. The static_cast relies on the next layers being
    // CVariantSymbol as well.
    static bool AllTransparent(Nomra::CVariantSymbol* layer)
    {
        for (; layer; layer = static_cast<Nomra::CVariantSymbol*>(layer->GetNextLayer())) {
            auto* fill = dynamic_cast<Nomra::CShadeSymbol*>(layer);
            if (!fill || fill->GetGridType() != Nomra::Transparent)
                return false;
        }
        return true;
    }

    // Counts exact matches only: a pixel blended with its neighbour's colour is left out.
    static int CountColour(const std::vector<COLORREF>& px, COLORREF c)
    {
        return int(std::count(px.begin(), px.end(), c));
    }

    static Nomra::CNomra32Library* s_library;
    static std::vector<sample::Section>* s_sections;
};

Nomra::CNomra32Library* SampleLibrary::s_library = nullptr;
std::vector<sample::Section>* SampleLibrary::s_sections = nullptr;

// Tallies the description and the library separately and compares them kind by kind. A symbol lost
// in the build and one stored under another kind both make a pair of counts differ.
TEST_F(SampleLibrary, HoldsEverySymbolOfItsDescriptionByKind)
{
    std::map<Kind, int> described;
    for (const sample::Section& s : *s_sections) {
        if (s.kind == "point")
            ++described[kPoint];
        else if (s.kind == "line")
            ++described[kLine];
        else if (s.kind == "area")
            ++described[kArea];
        else if (s.kind == "composite")
            ++described[kComposite];
        else if (s.kind == "table") {
            // Each cell brings a mixed fill and its composite with the outline.
            int cells = 1;
            // The cells are the product of the axis lengths, and an axis has one entry more than
            // it has semicolons. With 2, 3 and 1 semicolons that is 3 * 4 * 2 = 24 cells. An empty
            // axis text counts as one entry and leaves the product unchanged.
            for (const char* axis : {"x", "y", "z"}) {
                const std::string a = s.Get(axis);
                cells *= int(std::count(a.begin(), a.end(), ';')) + 1;
            }
            described[kArea] += cells;
            described[kComposite] += cells;
        }
    }
    std::map<Kind, int> stored;
    // Takes only the codes from the map and asks GetSymbol for the symbols, the same way the other
    // tests reach them.
    for (const auto& [code, info] : s_library->m_symbols)
        ++stored[KindOf(s_library->GetSymbol(code))];
    EXPECT_EQ(stored[kPoint], described[kPoint]);
    EXPECT_EQ(stored[kLine], described[kLine]);
    EXPECT_EQ(stored[kArea], described[kArea]);
    EXPECT_EQ(stored[kComposite], described[kComposite]);
    // Equal counts alone would also hold for an empty description and an empty library; these
    // lower bounds rule that out.
    EXPECT_GE(stored[kPoint], 40);
    EXPECT_GE(stored[kLine], 25);
    EXPECT_GE(stored[kArea], 80);
}

// Turns the expectation round for transparent fills, which must leave the field white. The other
// symbols must leave more than 8 pixels that are not white, so a stray dot does not pass for a
// picture.
TEST_F(SampleLibrary, EverySymbolIsBoundAndItsPictureIsNotBlank)
{
    for (const auto& [code, unused] : s_library->m_symbols) {
        Nomra::CSymbolInfo* info = s_library->GetSymbol(code);
        ASSERT_NE(info->GetSymbol(), nullptr) << code;
        // A new picture for each symbol, so that ink from the one before cannot count.
        sample::SymbolPicture picture;
        picture.Paint(info);
        // Composites are sorted out before their layers are looked at, and they have to draw in
        // any case.
        if (KindOf(info) != kComposite && AllTransparent(info->GetSymbol()))
            EXPECT_EQ(picture.InkCount(), 0) << "transparent symbol " << code << " draws";
        else
            EXPECT_GT(picture.InkCount(), 8) << "symbol " << code << " draws nothing";
    }
}

TEST_F(SampleLibrary, CatalogsAreNamedWithTheDefaultFirst)
{
    // Literals here are cp1251, as the library holds its names.
    EXPECT_EQ(std::string(s_library->GetDefaultCatalogName()), "Геологическая карта");
    // Collected into a set, so neither the order of the list nor a repeated name affects the
    // comparison. Which catalog is the default is checked through its own call above.
    std::set<std::string> names;
    const CStringList& list = s_library->GetCatalogNames();
    // GetNext moves pos on and sets it to null after the last name, which is why the loop has no
    // step of its own.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        names.insert(std::string(list.GetNext(pos)));
    EXPECT_EQ(names, (std::set<std::string>{"Геологическая карта", "Полезные ископаемые"}));
}

TEST_F(SampleLibrary, DefaultCatalogHasThreeLevelsResolvedReferencesAndKnownCodes)
{
    // An empty name asks for the default catalog.
    std::unique_ptr<Nomra::CCtlgTree> tree(s_library->GetCtlgTree(""));
    ASSERT_TRUE(tree);
    EXPECT_GE(tree->GetSize(), 200);
    int maxLevel = 0, refs = 0, terminals = 0;
    // The tree is read as a flat array in which each item carries its depth, so one loop reaches
    // all levels.
    for (INT_PTR i = 0; i < tree->GetSize(); ++i) {
        Nomra::CCtlgItem* item = (*tree)[i];
        maxLevel = std::max(maxLevel, int(item->m_nLevel));
        // Items of kind 4 convert to CCtlgRef and must have found their target. Those of kind 9
        // carry the code of a symbol that the library must be able to supply.
        if (item->m_nKind == 4) {
            ++refs;
            const Nomra::CCtlgRef* ref = Nomra::CCtlgRef::FromItem(item);
            ASSERT_TRUE(ref);
            EXPECT_NE(ref->m_pTarget, nullptr) << "reference " << item->m_nCode << " points nowhere";
        }
        if (item->m_nKind == 9) {
            ++terminals;
            EXPECT_NE(s_library->GetSymbol(item->m_nCode), nullptr) << item->m_nCode;
        }
    }
    // Levels count from 0, so a deepest level of 2 means three levels.
    EXPECT_EQ(maxLevel, 2);
    EXPECT_GE(refs, 5);
    EXPECT_GE(terminals, 120);
    // Every symbol but the generated cell fills is shown somewhere.
    EXPECT_NE(tree->FindEx(5001, 0), nullptr);
}

TEST_F(SampleLibrary, TableSpreadsAgeLithologyAndFaciesOverThreeAxes)
{
    std::unique_ptr<Nomra::CCtlgTree> tree(s_library->GetCtlgTree(""));
    ASSERT_TRUE(tree);
    // A null result from the conversion stops the test here, before the table is used.
    Nomra::CCtlgTable* table = Nomra::CCtlgTable::FromItem(tree->Find(190));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetAxisCount(), 3);
    EXPECT_EQ(table->GetAxisSize(0), 3);
    EXPECT_EQ(table->GetAxisSize(1), 4);
    EXPECT_EQ(table->GetAxisSize(2), 2);
    for (int z = 0; z < 2; ++z)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 3; ++x) {
                // Stops the test unless the cell holds exactly one item, because the next line
                // reads item 0 without asking again.
                ASSERT_EQ(table->GetCellSize(x, y, z), 1);
                const UINT code = table->GetTableItem(x, y, z, 0)->m_nCode;
                // The code tells the cell's place: x = 2, y = 3, z = 1 gives 5000 + 100 + 30 + 2 =
                // 5132. Codes stay distinct only while the x and y axes have at most ten entries.
                EXPECT_EQ(code, UINT(5000 + z * 100 + y * 10 + x));
                EXPECT_TRUE(dynamic_cast<Nomra::CCompositeSymbolInfo*>(s_library->GetSymbol(code)));
            }
    // A reference to a cell item resolves to the table.
    EXPECT_EQ(tree->FindEx(5001, 0), table);
}

TEST_F(SampleLibrary, SecondCatalogReadsOnDemand)
{
    std::unique_ptr<Nomra::CCtlgTree> tree = Tree("Полезные ископаемые");
    ASSERT_TRUE(tree);
    // 3128 is a symbol of the library, as the test of the index labels shows. That it is not found
    // here shows that this tree holds its own selection and not the whole library.
    EXPECT_NE(tree->Find(1204), nullptr);
    EXPECT_EQ(tree->Find(3128), nullptr);
}

TEST_F(SampleLibrary, PagesAreMultipartWithTheirPictures)
{
    const fs::path folder = fs::path(NOMRA_SAMPLE_LIBRARY).replace_extension(".files");
    int pages = 0;
    for (const sample::Section& s : *s_sections) {
        if (s.kind != "page")
            continue;
        ++pages;
        std::string catalog;
        // The last argument is the item's code and the ones before it are the words of the catalog
        // name: A, B and 1204 give the folder "A B" and the file "1204.mht". Writing i + 1 < size,
        // not i < size - 1, avoids wrapping round when there are no arguments.
        for (size_t i = 0; i + 1 < s.args.size(); ++i)
            catalog += (i ? " " : "") + s.args[i];
        // The description is held in cp1251, while folder names are made from UTF-8.
        const fs::path path = folder / cp1251::ToUtf8(catalog) / (s.args.back() + ".mht");
        // Binary mode keeps the line ends as they are in the file.
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        std::stringstream text;
        text << in.rdbuf();
        const std::string mht = text.str();
        EXPECT_NE(mht.find("Content-Type: multipart/related;"), std::string::npos);
        EXPECT_NE(mht.find("charset=\"windows-1251\""), std::string::npos);
        // The title is searched in the form HtmlText gives it, because characters with a meaning
        // in HTML do not stand in the page as they do in the description.
        EXPECT_NE(mht.find(sample::HtmlText(s.Get("title"))), std::string::npos) << path;
        // Works in both directions: a page whose code is a symbol must contain a PNG, and a page
        // for any other catalog item must not.
        const bool symbol = s_library->GetSymbol(UINT(std::atoi(s.args.back().c_str()))) != nullptr;
        // A PNG signature in base64 starts with "iVBORw0KGgo".
        EXPECT_EQ(mht.find("iVBORw0KGgo") != std::string::npos, symbol) << path;
    }
    // Without this the test would pass on a description with no pages, as the loop would check
    // nothing.
    EXPECT_GE(pages, 5);
}

TEST_F(SampleLibrary, FontComesInItsFolder)
{
    const fs::path font = fs::path(NOMRA_SAMPLE_LIBRARY).parent_path() / "fonts" / "NomraGeo.ttf";
    ASSERT_TRUE(fs::exists(font));
    // Compares sizes, not contents, which is enough to notice a copy that was cut short.
    EXPECT_EQ(fs::file_size(font), fs::file_size(fs::path(NOMRA_TEST_DIR) / "fonts" / "NomraGeo.ttf"));
}

// ---------------------------------------------------------------- pictures by kind

TEST_F(SampleLibrary, PointSymbolDrawsItsGlyphInItsColourAtTheCentre)
{
    // The first GetSymbol finds the entry by its code, the second gives its first layer. The cast
    // is null for a layer that is not a marker.
    auto* marker = dynamic_cast<Nomra::CMarkerSymbol*>(s_library->GetSymbol(1202)->GetSymbol());
    ASSERT_TRUE(marker);
    EXPECT_EQ(std::string(marker->GetFaceName()), "NomraGeo");
    const auto picture = Picture(1202);
    const std::vector<COLORREF> px = picture->Pixels();
    EXPECT_GT(CountColour(px, RGB(0x00, 0xA0, 0x50)), 10);
    // The filled square sits on the middle of the 78 x 48 field.
    EXPECT_EQ(px[size_t(24) * 80 + 39], RGB(0x00, 0xA0, 0x50));
}

TEST_F(SampleLibrary, TwoLayerPointDrawsBothLayers)
{
    const auto picture = Picture(1102);
    const std::vector<COLORREF> px = picture->Pixels();
    // Each layer has its own colour, so finding both colours shows that the second layer neither
    // went missing nor covered the first.
    EXPECT_GT(CountColour(px, RGB(0xE0, 0x00, 0x00)), 3);
    EXPECT_GT(CountColour(px, RGB(0, 0, 0)), 10);
}

TEST_F(SampleLibrary, ThrustTeethStandOnOneSideOfTheLine)
{
    const auto picture = Picture(2013, 1.0);
    const std::vector<COLORREF> px = picture->Pixels();
    // Rows 22 to 26 hold the line itself and count for neither side. The conditional picks the
    // counter and the added comparison is 1 only outside that band: row 10 adds 1 to above, row 30
    // adds 1 to below, and row 24 adds 0 to above.
    int above = 0, below = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 78; ++x)
            if (px[size_t(y) * 80 + x] != RGB(255, 255, 255))
                (y < 22 ? above : y > 26 ? below : above) += (y < 22 || y > 26);
    // Needed before the next check, which a line without any teeth would pass with two zeros.
    EXPECT_GT(above + below, 10);
    EXPECT_TRUE(above == 0 || below == 0) << above << " above, " << below << " below";
}

TEST_F(SampleLibrary, DashedBoundaryHasGaps)
{
    const auto picture = Picture(2002);
    const std::vector<COLORREF> px = picture->Pixels();
    // Becomes the topmost row with ink. The outer loop ends as soon as a row has set it, and -1
    // means the field is blank.
    int inkRow = -1;
    for (int y = 0; y < 48 && inkRow < 0; ++y)
        for (int x = 0; x < 78; ++x)
            if (px[size_t(y) * 80 + x] != RGB(255, 255, 255))
                inkRow = y;
    ASSERT_GE(inkRow, 0);
    int gaps = 0;
    // Counts a white pixel that directly follows an inked one, so a gap counts once however wide
    // it is: "##..##..##.." gives 3. White after the last dash counts as well. The loop starts at
    // 1 because it looks one pixel back.
    for (int x = 1; x < 78; ++x)
        gaps += px[size_t(inkRow) * 80 + x] == RGB(255, 255, 255) && px[size_t(inkRow) * 80 + x - 1] != RGB(255, 255, 255);
    EXPECT_GE(gaps, 3);
}

struct HatchCase {
    UINT code;
    bool columns; // lines run vertically
};

TEST_F(SampleLibrary, HatchesRunTheirWay)
{
    for (const HatchCase c : {HatchCase{3212, true}, HatchCase{3235, false}}) {
        const auto picture = Picture(c.code);
        const std::vector<COLORREF> px = picture->Pixels();
        // Accepts either colour for either symbol, so that one lambda serves both cases.
        auto ink = [&](int x, int y) { return px[size_t(y) * 80 + x] == RGB(0x90, 0x50, 0xA0) || px[size_t(y) * 80 + x] == RGB(0x00, 0x70, 0xC0); };
        int fullLines = 0;
        if (c.columns) {
            for (int x = 0; x < 78; ++x) {
                bool all = true;
                // Leaves out two rows at each end, so the edges of the field do not matter. One
                // blank pixel among the remaining 44 is enough to reject the column, as it would
                // be with a slanted or dashed line.
                for (int y = 2; y < 46; ++y)
                    all = all && ink(x, y);
                fullLines += all;
            }
        } else {
            for (int y = 0; y < 48; ++y) {
                bool all = true;
                for (int x = 2; x < 76; ++x)
                    all = all && ink(x, y);
                // Counts rows of pixels, not strokes: a line two pixels thick adds 2.
                fullLines += all;
            }
        }
        EXPECT_GE(fullLines, 3) << c.code;
    }
}

TEST_F(SampleLibrary, GridRasterAndMetafileFillsCoverTheField)
{
    // Patterns on white ground: some ink, but not a black field.
    for (UINT code : {3202u, 3204u, 3208u, 3209u, 3214u, 3222u, 3221u}) {
        const auto picture = Picture(code);
        const int ink = picture->InkCount();
        // The field has 78 * 48 = 3744 pixels. More than 93 of them must have ink, and for
        // patterns on white fewer than 2808.
        EXPECT_GT(ink, 78 * 48 / 40) << code;
        // InkCount takes every pixel that is not white, so a coloured ground alone would exceed
        // the upper limit.
        if (code != 3222 && code != 3221) { // these lie on a solid ground
            EXPECT_LT(ink, 78 * 48 * 3 / 4) << code << " is almost all ink";
        }
        auto* fill = dynamic_cast<Nomra::CShadeSymbol*>(s_library->GetSymbol(code)->GetSymbol());
        // The lines after the loop use the casts of 3214 and 3209 without a check of their own.
        // They rely on this assertion, so both codes must stay in the list.
        ASSERT_TRUE(fill);
    }
    auto* raster = dynamic_cast<Nomra::CShadeSymbol*>(s_library->GetSymbol(3214)->GetSymbol());
    EXPECT_EQ(raster->GetGridType(), Nomra::Raster);
    EXPECT_NE(raster->GetRaster(), nullptr);
    auto* meta = dynamic_cast<Nomra::CShadeSymbol*>(s_library->GetSymbol(3209)->GetSymbol());
    EXPECT_EQ(meta->GetGridType(), Nomra::Metafile);
    EXPECT_NE(meta->GetMetafile(), nullptr);
}

TEST_F(SampleLibrary, CompositeFillsInsideItsOutline)
{
    const auto picture = Picture(4005);
    // Line and ground have different colours, so counting each one tells a missing outline from a
    // missing fill.
    const std::vector<COLORREF> px = picture->Pixels();
    EXPECT_GT(CountColour(px, RGB(0xC0, 0x00, 0x00)), 60); // the contact line round it
    EXPECT_GT(CountColour(px, RGB(0xFF, 0xD0, 0xD0)), 500); // the granite's ground
    EXPECT_EQ(px[0], RGB(255, 255, 255)); // the margin stays white
}

TEST_F(SampleLibrary, RampFillsTakeTheMiddleOfTheirRamp)
{
    auto* fill = dynamic_cast<Nomra::CShadeSymbol*>(s_library->GetSymbol(3002)->GetSymbol());
    ASSERT_TRUE(fill);
    EXPECT_TRUE(fill->IsColorRange());
    const auto picture = Picture(3002);
    // Compares the middle pixel with the colour the fill itself reports, so the test does not
    // depend on the ends of the ramp.
    EXPECT_EQ(picture->Pixels()[size_t(24) * 80 + 39], fill->GetRGBColor());
}

// ---------------------------------------------------------------- attributes

TEST_F(SampleLibrary, AttributeDefinitionsKeepTheirTypesRangesAndDefaults)
{
    int described = 0;
    for (const sample::Section& sec : *s_sections)
        described += sec.kind == "attribute";
    // The comparison above adds 1 for each attribute section, so this fails if a definition was
    // dropped or two of them ended up as one entry.
    EXPECT_EQ(int(s_library->m_descriptions.size()), described);
    Attribute::Description* dip = s_library->GetAttrInfo("Угол падения");
    ASSERT_TRUE(dip);
    EXPECT_EQ(dip->m_nType, Attribute::IntAttr);
    EXPECT_EQ(std::string(dip->m_strDbfField), "DIP");
    EXPECT_EQ(dip->m_nValuesType, Attribute::ClosedInterval);
    // A closed interval keeps its bounds as two values.
    ASSERT_EQ(dip->m_arValues.size(), 2u);
    ASSERT_TRUE(dip->m_pDefault);
    EXPECT_EQ(std::string(dip->m_pDefault->toString(true)), "45");
    Attribute::Description* azimuth = s_library->GetAttrInfo("Азимут падения");
    ASSERT_TRUE(azimuth);
    // Masks out the one flag under test, since others may be set beside it.
    EXPECT_EQ(azimuth->m_dwFlags & Attribute::AngleAttr, DWORD(Attribute::AngleAttr));
    Attribute::Description* mineral = s_library->GetAttrInfo("Полезное ископаемое");
    ASSERT_TRUE(mineral);
    EXPECT_EQ(mineral->m_nValuesType, Attribute::TextArray);
    EXPECT_EQ(mineral->m_arValues.size(), 8u);
}

TEST_F(SampleLibrary, StratigraphicUnitsAreLabelledWithTheirIndex)
{
    struct Case {
        UINT code;
        const char* index;
    };
    // 3128 and 4011 must show the same index, so an index may be shared by several symbols.
    for (const Case c : {Case{3128, "J_2k"}, Case{3127, "J_2bt"}, Case{3146, "K_1al"}, Case{4011, "J_2k"}}) {
        Attribute::CSymbolAttr* rules = s_library->GetSymbolAttr(c.code);
        ASSERT_TRUE(rules) << c.code;
        // Stops the test unless there is exactly one position, because the checks below read entry
        // 0.
        ASSERT_EQ(rules->GetPositions().size(), 1u);
        EXPECT_EQ(std::string(rules->GetPositions()[0]->m_strFormula), c.index);
        EXPECT_EQ(rules->GetPositions()[0]->m_nPosition, Attribute::InsidePoly);
        // Starts at 1 so that the 0 expected below can only have been written by GetFlags.
        DWORD flags = 1;
        EXPECT_TRUE(rules->GetFlags(s_library->GetAttrInfo("Индекс"), flags));
        EXPECT_EQ(flags, 0u);
    }
}

// The dip angle of a bedding sign is written to its right.
TEST_F(SampleLibrary, BeddingSignCarriesItsDipAngleLabel)
{
    Nomra::CSymbolInfo* info = s_library->GetSymbol(1001);
    auto* marker = dynamic_cast<Nomra::CMarkerSymbol*>(info->GetSymbol());
    ASSERT_TRUE(marker);
    Attribute::CSymbolAttr* rules = s_library->GetSymbolAttr(1001);
    ASSERT_TRUE(rules);
    // MakeValue gives a new value that belongs to the caller. It gets 35, which differs from the
    // definition's default of 45.
    std::unique_ptr<Attribute::Value> dip(s_library->GetAttrInfo("Угол падения")->MakeValue());
    EXPECT_TRUE(dip->InitValue(_variant_t(LONG(35)), s_library));
    // Declared after dip and therefore destroyed before it.
    std::unique_ptr<Attribute::Cluster> labels(rules->MakeCluster(dip.get()));
    ASSERT_TRUE(labels);

    // Paints the sign once with its labels and once without, and counts the ink on the right. The
    // bare count takes account of whatever part of the sign itself reaches that far, so the
    // difference is the label's.
    auto rightInk = [&](Attribute::Cluster* clusters) {
        Nomra::CSymbolPicture picture(240, 150);
        // The marker is painted straight onto the picture's context and not through Paint, so the
        // ground is prepared here first. The larger size leaves room for text beside the sign.
        picture.Clear();
        const RECT f = picture.Field();
        marker->Paint(&picture.DC(), POINT{(f.left + f.right) / 2, (f.top + f.bottom) / 2}, 0, false, 0, 1.0,
                      clusters);
        picture.SavePng(testsupport::OutputPath(clusters ? "sample-1001-label.png" : "sample-1001-bare.png").c_str());
        const std::vector<COLORREF> px = picture.Pixels();
        int ink = 0;
        // Column 134 lies to the right of the middle of the 240 pixels, so most of the sign stays
        // out of the count.
        for (int y = 0; y < 150; ++y)
            for (int x = 134; x < 240; ++x)
                ink += px[size_t(y) * 240 + x] != RGB(255, 255, 255);
        return ink;
    };
    EXPECT_GT(rightInk(labels.get()), rightInk(nullptr) + 10);
}

} // namespace
