// Index text layout through the loaded plug-in, on fixture faces whose glyphs
// are boxes of known size: the records of the layout string, the geometry of
// pieces and scripts, widths adding up, per-character fields, the root style of
// a formatted text, the destination buffer, messages, and the
// measures of plain texts.

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "PluginFixture.h"
#include "framework/Profile.h"
#include "gdi/FontResources.h"
#include "testsupport/Command.h"

namespace {

const char kFace[] = "NomraIndexTest";

struct Record {
    int x = 0, y = 0;
    std::string face, style, size, text;
};

// Six fields a record: x|y|face|style|size|text|.
std::vector<Record> Records(const std::string& layout)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t bar; (bar = layout.find('|', start)) != std::string::npos; start = bar + 1)
        fields.push_back(layout.substr(start, bar - start));
    EXPECT_EQ(start, layout.size()) << "the string ends with its last field";
    EXPECT_EQ(fields.size() % 6, 0u) << layout;
    std::vector<Record> records;
    for (size_t i = 0; i + 5 < fields.size(); i += 6)
        records.push_back({std::stoi(fields[i]), std::stoi(fields[i + 1]), fields[i + 2], fields[i + 3],
                           fields[i + 4], fields[i + 5]});
    return records;
}

class OgdIndexLayout : public PluginTest {
protected:
    static void SetUpTestSuite()
    {
        for (const char* style : {"Regular", "Bold", "Italic"})
            ASSERT_GT(gdi::AddFontResourceUtf8(std::string(NOMRA32AV_TEST_FONTS) + "/NomraIndexTest-" + style + ".ttf"), 0);
    }
    void SetUp() override
    {
        PluginTest::SetUp();
        for (const char* entry : {"Font0", "Font1", "Font2"})
            Store().WriteProfileString("", entry, kFace);
    }
    static CProfileStore Store() { return CProfileStore("Ostrel", "nomra32av"); }
    std::string Index(const char* markup) { return Take(ogd().ogdBuildIndex(markup)); }
    // Width of one glyph box (advance 600 of an em equal to the cell height).
    static int Advance(double size) { return int(std::lround(0.6 * int(size))); }
    // Height of a glyph's black box (700 units), whole units up.
    static int GlyphHeight(double size) { return int(std::ceil(0.7 * int(size) - 1e-6)); }

    // BaseSize 1200 is 423.33 in 0.01 mm; scripts at 60 percent.
    const double kBase = 1200 * 2540.0 / 7200.0;
    const double kChild = kBase * 0.6;
};

TEST_F(OgdIndexLayout, SubscriptBelowThenTheNextPiece)
{
    const auto r = Records(Index("H_2O"));
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].text, "H");
    EXPECT_EQ(r[1].text, "2");
    EXPECT_EQ(r[2].text, "O");
    EXPECT_EQ(r[0].size, " 12.00");
    EXPECT_EQ(r[1].size, "  7.20");
    EXPECT_EQ(r[2].size, " 12.00");
    for (const Record& x : r) {
        EXPECT_EQ(x.face, kFace);
        EXPECT_EQ(x.style, "Regular");
    }
    EXPECT_EQ(r[0].x, 0);
    EXPECT_EQ(r[1].x, Advance(kBase)) << "the script starts where its base ends";
    EXPECT_LT(r[1].y, r[0].y);
    EXPECT_EQ(r[1].y, 0) << "the lowest edge lies at 0";
    EXPECT_EQ(r[2].x, r[1].x + Advance(kChild)) << "widths add up";
    EXPECT_EQ(r[2].y, r[0].y);
    // The box widens each piece by a tenth; its height runs from the script's
    // foot to the top of the base letters.
    EXPECT_EQ(ogd().ogdGetIndexWidth("H_2O"), int(Advance(kBase) * 1.1) + int(Advance(kChild) * 1.1) +
                                                  int(Advance(kBase) * 1.1));
    EXPECT_EQ(ogd().ogdGetIndexHeight("H_2O"), r[0].y + GlyphHeight(kBase));
}

TEST_F(OgdIndexLayout, ScriptsAboveAndBelowTheBase)
{
    const auto r = Records(Index("x^2_3y"));
    ASSERT_EQ(r.size(), 4u);
    EXPECT_GT(r[1].y, r[0].y) << "superscript above";
    EXPECT_LT(r[2].y, r[0].y) << "subscript below";
    EXPECT_EQ(r[1].x, r[2].x);
    EXPECT_EQ(r[3].x, r[1].x + Advance(kChild));
    // Two levels of child scale.
    const auto deep = Records(Index("x^{2_1}"));
    ASSERT_EQ(deep.size(), 3u);
    EXPECT_EQ(deep[1].size, "  7.20");
    EXPECT_EQ(deep[2].size, "  4.32");
    EXPECT_LT(deep[2].y, deep[1].y);
    EXPECT_EQ(deep[2].x, deep[1].x + Advance(kChild));
}

TEST_F(OgdIndexLayout, AScriptChainOfSeveralPiecesKeepsTheNextPieceClear)
{
    // The superscript is a Greek piece after the group's empty root, then an
    // italic one: the base's next piece starts after both.
    const auto r = Records(Index("T^{#а<b>}1"));
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[1].text, "a");
    EXPECT_EQ(r[2].text, "b");
    EXPECT_EQ(r[2].style, "Italic");
    EXPECT_EQ(r[3].text, "1");
    EXPECT_EQ(r[3].x, r[2].x + Advance(kChild));
}

TEST_F(OgdIndexLayout, PiecesInOrderWithTheirStyles)
{
    struct Case { const char* markup; std::vector<std::pair<std::string, std::string>> pieces; };
    const Case cases[] = {
        {"<ab>c", {{"ab", "Italic"}, {"c", "Regular"}}},
        {"[ab]c", {{"ab", "Bold"}, {"c", "Regular"}}},
        {"a[b<c>]", {{"a", "Regular"}, {"b", "Bold"}, {"c", ""}}},  // no bold italic face: empty style
        {"a>b", {{"a", "Regular"}, {"b", "Italic"}}},  // a depth of -1 counts as on
    };
    for (const Case& c : cases) {
        const auto r = Records(Index(c.markup));
        ASSERT_EQ(r.size(), c.pieces.size()) << c.markup;
        int x = 0;
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].text, c.pieces[i].first) << c.markup;
            EXPECT_EQ(r[i].style, c.pieces[i].second) << c.markup;
            EXPECT_EQ(r[i].x, x) << c.markup;
            x += Advance(kBase) * int(r[i].text.size());
        }
    }
}

TEST_F(OgdIndexLayout, NoBaseText)
{
    const auto r = Records(Index("^2"));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].x, 0);
    EXPECT_EQ(r[0].y, 0);
    EXPECT_EQ(ogd().ogdGetIndexWidth("^2"), int(Advance(kChild) * 1.1));
    EXPECT_EQ(Index(""), "");
    EXPECT_EQ(ogd().ogdGetIndexWidth(""), 0);
    EXPECT_EQ(ogd().ogdGetIndexHeight(nullptr), 0);
}

TEST_F(OgdIndexLayout, FormattedTextPerCharacter)
{
    char out[512];
    int width = -1, height = -1;
    ASSERT_EQ(ogd().ogdBuildFormattedText("ab", kFace, "Regular", 1200, out, sizeof out, &width, &height, 1), 0);
    const std::string w = std::to_string(Advance(kBase));
    const std::string nb = "\xA0";
    EXPECT_EQ(std::string(out), "0|0|NomraIndexTest|Regular| 12.00|" + w + nb + "a" + nb + w + nb + "b|");
    EXPECT_EQ(width, int(2 * Advance(kBase) * 1.1));
    EXPECT_EQ(height, GlyphHeight(kBase));
    // '#' and '*' have no face here: the sign is dropped.
    ASSERT_EQ(ogd().ogdBuildFormattedText("#а*b", kFace, "", 1200, out, sizeof out, &width, &height, 0), 0);
    EXPECT_EQ(std::string(out), "0|0|NomraIndexTest|Regular| 12.00|\xE0" "b|");
}

TEST_F(OgdIndexLayout, TheStyleArgumentSetsTheRootFlags)
{
    struct Case { const char* face; const char* style; const char* expected; };
    const Case cases[] = {
        {kFace, "Italic", "Italic"},
        {kFace, "Bold", "Bold"},
        {kFace, "bold", "Regular"},  // compared case-sensitively
        {kFace, "Regular", "Regular"},
        // A face without bold or italic fonts: every lookup falls back to
        // "Normal", so the root becomes bold italic (a style the face lacks).
        {"No Such Face Anywhere", "Normal", ""},
    };
    for (const Case& c : cases) {
        char out[512];
        int width = 0, height = 0;
        ASSERT_EQ(ogd().ogdBuildFormattedText("a", c.face, c.style, 1200, out, sizeof out, &width, &height, 0), 0);
        const auto r = Records(out);
        ASSERT_EQ(r.size(), 1u) << c.style;
        EXPECT_EQ(r[0].style, c.expected) << c.face << " " << c.style;
    }
}

TEST_F(OgdIndexLayout, ADestinationTooSmallIsLeftAlone)
{
    const std::string layout = Index("H_2O");
    std::vector<char> out(layout.size() + 8, 'Z');
    int width = -1, height = -1;
    EXPECT_EQ(ogd().ogdBuildIndex2("H_2O", out.data(), unsigned(layout.size())), 1) << "the NUL must fit";
    EXPECT_EQ(out[0], 'Z');
    EXPECT_EQ(ogd().ogdBuildFormattedText("H_2O", kFace, "Regular", 1200, out.data(), unsigned(layout.size()),
                                          &width, &height, 0),
              1);
    EXPECT_EQ(out[0], 'Z');
    EXPECT_EQ(width, -1);
    EXPECT_EQ(height, -1);
    EXPECT_EQ(ogd().ogdBuildIndex2("H_2O", nullptr, 4096), 1);
    EXPECT_EQ(ogd().ogdBuildIndex2("H_2O", out.data(), unsigned(layout.size() + 1)), 0);
    EXPECT_EQ(std::string(out.data()), layout);
    EXPECT_EQ(out[layout.size() + 1], 'Z');
}

TEST_F(OgdIndexLayout, Messages)
{
    struct Case { const char* markup; std::vector<std::string> boxes; bool empty; };
    const Case cases[] = {
        {"a>", {"Перебор закрывающих >"}, false},
        {"a]", {"Перебор закрывающих ]"}, false},
        {"<a", {"Перебор открывающих <"}, false},
        {"[a", {"Перебор открывающих ["}, false},
        {"a>>[", {"Перебор закрывающих >", "Перебор закрывающих >", "Перебор открывающих ["}, false},
        {"x^{2", {"Нарушена парность скобок {}"}, true},
        {"x}", {"Нарушена парность скобок {}"}, true},
    };
    for (const Case& c : cases) {
        m_boxes.Clear();
        const std::string layout = Index(c.markup);
        ASSERT_EQ(m_boxes.Messages().size(), c.boxes.size()) << c.markup;
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            EXPECT_EQ(std::string(m_boxes.Messages()[i].text), c.boxes[i]) << c.markup;
            EXPECT_EQ(m_boxes.Messages()[i].type, UINT(MB_OK));
        }
        EXPECT_EQ(layout.empty(), c.empty) << c.markup;
    }
    char out[16] = "unchanged";
    int width = -1, height = -1;
    EXPECT_EQ(ogd().ogdBuildFormattedText("{", kFace, "", 1200, out, sizeof out, &width, &height, 0), 0);
    EXPECT_EQ(std::string(out), "");
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

TEST_F(OgdIndexLayout, PlainTextMeasures)
{
    struct Case { const char* text; const char* spec; int width; int height; };
    const Case cases[] = {
        {"ab", "NomraIndexTest,Regular,10", int(std::lround(2 * 0.6 * 352)), int(std::lround(0.7 * 3528)) / 10},
        {"g", "NomraIndexTest,Bold,10", int(std::lround(0.6 * 352)), int(std::lround(0.7 * 3528)) / 10},
        {"ab", ",,NomraIndexTest,,Regular,,,10", int(std::lround(2 * 0.6 * 352)), int(std::lround(0.7 * 3528)) / 10},
        {"", "NomraIndexTest,Regular,10", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ogd().ogdGetTextWidth(c.text, c.spec), c.width, 1) << c.text << " " << c.spec;
        EXPECT_NEAR(ogd().ogdGetTextHeight(c.text, c.spec), c.height, 1) << c.text << " " << c.spec;
    }
    // A face longer than the font description's field is cut to it.
    const std::string longFace = std::string(kFace) + std::string(60, 'x');
    EXPECT_EQ(ogd().ogdGetTextWidth("ab", (longFace + ",Regular,10").c_str()),
              ogd().ogdGetTextWidth("ab", (longFace.substr(0, 31) + ",Regular,10").c_str()));
    EXPECT_EQ(ogd().ogdGetTextWidth(nullptr, nullptr), 0);
}

TEST_F(OgdIndexLayout, SizesKeepTheirPointInADecimalCommaLocale)
{
    TempDir locales;
    // Warnings give a non-zero status; the locale is checked below.
    testsupport::RunCommand({"localedef", "-i", "ru_RU", "-f", "UTF-8", locales.File("ru_RU.UTF-8")},
                            testsupport::Errors::Discard);
    setenv("LOCPATH", locales.Path().c_str(), 1);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "ru_RU.UTF-8"), nullptr) << "localedef (package locales)";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.2f", 7.2);
    const std::string layout = Index("H_2O");
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
    EXPECT_STREQ(probe, "7,20") << "the host's locale writes a comma";
    const auto r = Records(layout);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].size, " 12.00");
    EXPECT_EQ(r[1].size, "  7.20");
}

TEST_F(OgdIndexLayout, AFaceLongerThanTheFontFieldIsCutForTheFont)
{
    // The font is made from the first 31 characters; the record names the face as set.
    const std::string longFace = std::string(kFace) + std::string(40, 'x');
    Store().WriteProfileString("", "Font0", longFace.c_str());
    const auto r = Records(Index("ab"));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].face, longFace);
    EXPECT_EQ(r[0].style, "");  // no face of that name is listed
}

TEST_F(OgdIndexLayout, ExtremeSizesSaturate)
{
    // A base size far beyond any label and scripts that grow at every level.
    Store().WriteProfileInt("", "BaseSize", 2000000000);
    Store().WriteProfileInt("", "ChildScale", 1000);
    const auto r = Records(Index("x^{y^{z^{w}}}"));
    ASSERT_EQ(r.size(), 4u);
    for (const Record& x : r)
        EXPECT_EQ(x.size, "1000.00") << "heights stay within 1000 points";
    EXPECT_GT(ogd().ogdGetIndexWidth("x^{y^{z^{w}}}"), 0);
    Store().WriteProfileInt("", "BaseSize", -1200);
    EXPECT_EQ(Records(Index("H_2O")).size(), 3u);
}

} // namespace
