// Fonts of the PostScript context: selection and lookup, names and sizes,
// text lines, embedding of Type 1 and converted TrueType programs.
#include <gtest/gtest.h>

#include <memory>

#include "testsupport/PSTestUtil.h"
#include "testsupport/TestImage.h"
#include "gdi/FontMatcher.h"
#include "rendercore/PSDC.h"
#include "rendercore/PSFont.h"

using pstest::ReadFile;
using pstest::TempPath;
using pstest::Unix;

namespace {

// Takes the height as CreateFont does: a negative one asks for the character height, so -400 under
// MM_HIMETRIC is a 4 mm font. The escapement, in tenths of a degree, is passed as the orientation
// too, so the letters turn together with their baseline; 900 is a quarter turn.
std::unique_ptr<CFont> MakeFont(const char* face, int height, int weight = 400, BYTE italic = 0, int escapement = 0)
{
    auto font = std::make_unique<CFont>();
    font->CreateFont(height, 0, escapement, escapement, weight, italic, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
    return font;
}

// The search resumes one character after the last hit, so overlapping matches count as well: "aa"
// is found twice in "aaa".
size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// A last line without a line feed is still looked at, and the lines come back without their line
// feed. A carriage return would stay at the end of a line, so tests that compare whole lines pass
// text that went through Unix first.
std::vector<std::string> LinesWith(const std::string& text, const std::string& what)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        if (line.find(what) != std::string::npos)
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Each test calls Open, draws, then calls Close and reads what was written. The fonts a test
// selects are its own locals and die before the fixture's members do, so Close has to end the
// context while those fonts still exist.
class PSFontFile : public ::testing::Test {
protected:
    void Open(const std::string& name, bool embed = true)
    {
        path = TempPath(name + ".ps");
        dc = std::make_unique<CPSDC>();
        // ASSERT_EQ returns from the function it stands in without a value, which is why Open has
        // to be void.
        ASSERT_EQ(dc->Attach(path.c_str()), 1);
        dc->EmbeddFonts(embed ? 1 : 0);
        // One unit is 0.01 mm and y grows upward. The file is in centimetres, so the tests read
        // lengths back divided by 1000: a height of 400 becomes 0.400 and x = 1000 becomes
        // 1.00000. Points further down the page have a negative y.
        dc->SetMapMode(MM_HIMETRIC);
    }
    // Destroys the context; the body of the file it wrote.
    std::string Close()
    {
        dc.reset();
        // BodyOf looks for CR LF markers, so it has to run on the raw bytes; the line ends are
        // reduced to \n after that, and expectations can be written with plain \n.
        return Unix(pstest::BodyOf(path));
    }
    // Keeps the prolog and the embedded fonts that Close cuts off, so counts of BeginResource are
    // taken from here. It reads the disk on each call and is meant for use after Close.
    std::string WholeFile() const { return Unix(ReadFile(path)); }

    std::string path;
    std::unique_ptr<CPSDC> dc;
};

} // namespace

// Italic is named before bold, and the pair 500 and 501 fixes the limit: a weight has to be above
// 500 to count as bold.
TEST(PSFontNames, UniqueNameAddsItalicAndBold)
{
    struct Case {
        const char* face;
        int weight;
        BYTE italic;
        const char* name;
    } cases[] = {{"Arial", 400, 0, "Arial"},
                 {"Arial", 700, 1, "Arial italic bold"},
                 {"Arial", 500, 1, "Arial italic"},
                 {"Arial", 501, 0, "Arial bold"}};
    for (const Case& c : cases) {
        LOGFONT lf{};
        strcpy(lf.lfFaceName, c.face);
        lf.lfWeight = c.weight;
        lf.lfItalic = c.italic;
        EXPECT_EQ(std::string(CPSDC::GetUniqueName(lf)), c.name);
    }
}

// The style follows a hyphen, and italic without bold is spelled NormalItalic. A comma cuts the
// rest of the face, but not when it is the first character, since that would leave no name at all.
// In "Evil) (x" the blank is dropped first and the brackets become #29 and #28, which gives
// Evil#29#28x.
TEST(PSFontNames, TrueTypeNamesDropBlanksCutAtACommaAndAddTheStyle)
{
    struct Case {
        const char* face;
        int weight;
        BYTE italic;
        const char* name;
    } cases[] = {{"Arial Narrow", 700, 1, "ArialNarrow-BoldItalic"},
                 {"Arial", 400, 1, "Arial-NormalItalic"},
                 {"Arial", 700, 0, "Arial-Bold"},
                 {"Times New Roman", 400, 0, "TimesNewRoman"},
                 {"Face,Extra", 700, 0, "Face-Bold"},
                 {",Face", 400, 0, ",Face"},
                 // Bytes that could end the name literal or the string are written as #xx.
                 {"Evil) (x", 400, 0, "Evil#29#28x"},
                 {"A/B%C", 400, 0, "A#2FB#25C"},
                 {"\xd2\xe5\xf1\xf2", 400, 0, "#D2#E5#F1#F2"}};
    for (const Case& c : cases) {
        PSFontDescription d;
        strcpy(d.lf.lfFaceName, c.face);
        d.lf.lfWeight = c.weight;
        d.lf.lfItalic = c.italic;
        // The path leads to no font, so the expected name has to be built from the face and style
        // alone, without reading the program.
        d.file = "/nonexistent.ttf";
        CPSFont font;
        font.FindFontFile(&d, PSFONT_TRUETYPE);
        EXPECT_EQ(font.m_nKind, PSFONT_TRUETYPE) << c.face;
        EXPECT_EQ(std::string(font.m_strPSName), c.name) << c.face;
        // The test never sets a character set itself, so this value has to come from the lookup or
        // from the description's own default.
        EXPECT_EQ(font.m_lf.lfCharSet, DEFAULT_CHARSET);
    }
}

// A Type 1 program defines its own name, and the file must be selected by exactly that one, so the
// face "Any" must not show up in the result. The name may stand on the line after its key. A name
// holding a bracket or a percent sign would end early as a PostScript token, and such a font is
// refused as a whole, as is one without a name.
TEST(PSFontNames, Type1NamesComeFromTheFileAndUnsafeOnesAreRefused)
{
    struct Case {
        const char* text;
        int kind;
        const char* name;
    } cases[] = {
        {"%!PS-AdobeFont-1.0: Good 001\n/FontName /Good-Regular def\n", PSFONT_TYPE1, "Good-Regular"},
        {"%!\n/FontName\n/Split-Line def\n", PSFONT_TYPE1, "Split-Line"},
        {"%!\n/FontName /Evil)show(x def\n", PSFONT_NONE, ""},
        {"%!\n/FontName /Evil%comment def\n", PSFONT_NONE, ""},
        {"%!\n/FamilyName (no name here)\n", PSFONT_NONE, ""},
    };
    int i = 0;
    for (const Case& c : cases) {
        // The running number gives each case a file of its own.
        const std::string file = TempPath("name" + std::to_string(i++) + ".pfa");
        pstest::WriteFile(file, c.text);
        PSFontDescription d;
        strcpy(d.lf.lfFaceName, "Any");
        d.file = file;
        CPSFont font;
        font.FindFontFile(&d, PSFONT_TYPE1);
        EXPECT_EQ(font.m_nKind, c.kind) << c.text;
        // For a refused font just the kind is checked; its name is left open.
        if (c.kind) {
            EXPECT_EQ(std::string(font.m_strPSName), c.name);
        }
    }
    CPSFont raster;
    PSFontDescription d;
    raster.FindFontFile(&d, 1);
    EXPECT_EQ(raster.m_nKind, PSFONT_NONE);
}

TEST(PSFontEmbedding, BinarySegmentsAreWrittenAsHexLinesOf64Digits)
{
    // A text segment, a binary one of 70 bytes, the end marker.
    std::string pfb;
    // Builds one PFB segment: the byte 0x80, the type (1 for text, 2 for binary), the length in
    // four bytes with the lowest first, then the data. The text segment below has 49 bytes, so its
    // length is stored as 31 00 00 00 in hex.
    auto segment = [&](int type, const std::string& bytes) {
        pfb += char(0x80);
        pfb += char(type);
        const uint32_t n = uint32_t(bytes.size());
        for (int k = 0; k < 4; ++k)
            pfb += char((n >> (8 * k)) & 0xFF);
        pfb += bytes;
    };
    segment(1, "%!FontType1\n/FontName /Seg def\ncurrentfile eexec\n");
    std::string binary;
    // Since 7 is odd, the 70 values stay distinct after being cut to a byte, so a lost, doubled or
    // swapped byte would change the hex text. They also pass 0x7F, which covers bytes that are
    // negative as a signed char.
    for (int k = 0; k < 70; ++k)
        binary += char(k * 7 + 1);
    segment(2, binary);
    // The end marker has a type but no length and no data.
    pfb += "\x80\x03";
    const std::string file = TempPath("seg.pfb");
    pstest::WriteFile(file, pfb);
    CPSFont font;
    // The fields are filled in by hand instead of through FindFontFile, so this test depends on
    // WriteResource alone: kind, name and path are what it gets.
    font.m_nKind = PSFONT_TYPE1;
    font.m_strPSName = "Seg";
    font.m_strFontFile = file.c_str();
    const std::string out = TempPath("seg.out");
    FILE* f = fopen(out.c_str(), "wb");
    EXPECT_TRUE(font.WriteResource(f));
    fclose(f);
    const std::string text = ReadFile(out);
    std::string hex;
    // Read as unsigned char on purpose: a negative char would be widened with its sign, and 0x80
    // would print as FFFFFF80, overrunning the two digits that fit here.
    for (unsigned char b : binary) {
        char two[3];
        snprintf(two, sizeof two, "%02X", b);
        hex += two;
    }
    // Compares the copied program up to the first use of the font by name; the code after that is
    // not part of the copy. Seventy bytes are 140 digits, which makes two lines of 64 and one of
    // 12, followed by an empty line.
    EXPECT_EQ(text.substr(0, text.find("/Seg findfont")),
              "%%BeginResource: font Seg\n%!FontType1\n/FontName /Seg def\ncurrentfile eexec\n" + hex.substr(0, 64) + "\n" +
                  hex.substr(64, 64) + "\n" + hex.substr(128) + "\n\n");
    // "%%EndResource\n" is 14 characters long, so this checks that nothing follows it.
    EXPECT_EQ(text.substr(text.size() - 14), "%%EndResource\n");
    // A file cut inside a segment ends the copy without reading further.
    pstest::WriteFile(file, pfb.substr(0, 20));
    f = fopen(out.c_str(), "wb");
    EXPECT_TRUE(font.WriteResource(f));
    fclose(f);
    EXPECT_EQ(ReadFile(out).rfind("%%EndResource\n"), ReadFile(out).size() - 14);
}

// Here there are no segment headers to tell text from binary; the encrypted part is recognised by
// what follows eexec. The four raw bytes have to come out as FF800102, while the line of 64 zeros
// and cleartomark, the usual trailer of a Type 1 font, have to stay text.
TEST(PSFontEmbedding, ABinaryEncryptedPartOfATextFontBecomesHex)
{
    const std::string file = TempPath("raw.t1");
    pstest::WriteFile(file, std::string("%!PS-AdobeFont-1.0: Raw\n/FontName /Raw def\ncurrentfile eexec\n") +
                                "\xff\x80\x01\x02" + "\n" + std::string(64, '0') + "\ncleartomark\n");
    CPSFont font;
    font.m_nKind = PSFONT_TYPE1;
    font.m_strPSName = "Raw";
    font.m_strFontFile = file.c_str();
    const std::string out = TempPath("raw.out");
    FILE* f = fopen(out.c_str(), "wb");
    font.WriteResource(f);
    fclose(f);
    EXPECT_NE(ReadFile(out).find("currentfile eexec\nFF800102\n\n" + std::string(64, '0') + "\ncleartomark"),
              std::string::npos)
        << ReadFile(out);
}

// The font program is embedded once per name, while the size is part of each selection in the
// body. Heights of 400 and 800 units are 4 and 8 mm, written as 0.400 and 0.800 cm.
TEST_F(PSFontFile, OneFontAtTwoSizesIsOneEntryWithTwoFontLines)
{
    Open("two_sizes");
    auto small = MakeFont("Arial", -400), big = MakeFont("Arial", -800);
    ASSERT_NE(dc->SelectObject(small.get()), nullptr);
    EXPECT_EQ(dc->TextOut(0, 0, "ab", 2), 1);
    ASSERT_NE(dc->SelectObject(big.get()), nullptr);
    EXPECT_EQ(dc->TextOut(0, -1000, "cd", 2), 1);
    const std::string file = Close();
    EXPECT_EQ(Count(WholeFile(), "%%BeginResource: font Arial\n"), 1u);
    // Counted a second time without the name, so that another font embedded by mistake would show.
    EXPECT_EQ(Count(WholeFile(), "%%BeginResource"), 1u);
    const auto fs = LinesWith(file, "FS_");
    ASSERT_EQ(fs.size(), 2u);
    EXPECT_EQ(fs[0], "0.400 (Arial) FS_");
    EXPECT_EQ(fs[1], "0.800 (Arial) FS_");
}

// A height of 0.400 cm is 11.34 points. The nearest half point is 11.5, and 11.5 * 2.54 / 72 is
// 0.406 cm, which is the size written with trimming on.
TEST_F(PSFontFile, TrimmingRoundsSizesToHalfPoints)
{
    for (int trim : {0, 1}) {
        Open("trim" + std::to_string(trim), false);
        dc->SetFontSizeTrimming(trim);
        auto font = MakeFont("Arial", -400);
        ASSERT_NE(dc->SelectObject(font.get()), nullptr);
        dc->TextOut(0, 0, "x", 1);
        const auto fs = LinesWith(Close(), "FS_");
        ASSERT_EQ(fs.size(), 1u);
        EXPECT_EQ(fs[0], trim ? "0.406 (Arial) FS_" : "0.400 (Arial) FS_");
    }
}

// The name in the font line carries the style in the form the TrueType name test above expects, so
// a bold italic selection must not fall back to plain Arial.
TEST_F(PSFontFile, BoldItalicIsFoundWithItsOwnName)
{
    Open("bold_italic", false);
    auto font = MakeFont("Arial", -400, 700, 1);
    ASSERT_NE(dc->SelectObject(font.get()), nullptr);
    dc->TextOut(0, 0, "x", 1);
    const auto fs = LinesWith(Close(), "FS_");
    ASSERT_EQ(fs.size(), 1u);
    EXPECT_EQ(fs[0], "0.400 (Arial-BoldItalic) FS_");
}

// Turning embedding off removes the font programs but not the font lines: the body still asks for
// Arial by name and relies on the interpreter to have it.
TEST_F(PSFontFile, WithoutEmbeddingTheBodyStillSelectsTheFonts)
{
    Open("no_embedding", false);
    auto font = MakeFont("Arial", -400);
    ASSERT_NE(dc->SelectObject(font.get()), nullptr);
    dc->TextOut(0, 0, "x", 1);
    const std::string file = Close();
    EXPECT_EQ(Count(WholeFile(), "%%BeginResource"), 0u);
    EXPECT_EQ(LinesWith(file, "FS_").size(), 1u);
}

// A selection that fails returns null and leaves the earlier font in place, so the "y" is still
// written in Arial. The "x" comes before any font is selected, returns 0 and leaves no line
// behind, which is why a single SH_ is expected.
TEST_F(PSFontFile, AFaceTheSystemDoesNotHaveCannotBeSelected)
{
    Open("missing", false);
    auto arial = MakeFont("Arial", -400), missing = MakeFont("No Such Face Anywhere", -400);
    EXPECT_EQ(dc->TextOut(0, 0, "x", 1), 0);  // no font yet: nothing
    ASSERT_NE(dc->SelectObject(arial.get()), nullptr);
    EXPECT_EQ(dc->SelectObject(missing.get()), nullptr);
    // The cast picks the CFont overload; SelectObject takes other kinds of objects under the same
    // name, so a bare nullptr would be ambiguous.
    EXPECT_EQ(dc->SelectObject(static_cast<CFont*>(nullptr)), nullptr);
    EXPECT_EQ(dc->TextOut(0, 0, "y", 1), 1);
    const std::string file = Close();
    const auto fs = LinesWith(file, "FS_");
    ASSERT_EQ(fs.size(), 1u);
    EXPECT_EQ(fs[0], "0.400 (Arial) FS_");
    EXPECT_EQ(Count(file, "SH_"), 1u);
}

// The page's y is 30 cm plus the logical y, so -2000 lands on 28. With TA_BASELINE the point is
// written as it is; with TA_TOP the baseline has to be lowered by the ascent, since the file
// positions text by its baseline.
TEST_F(PSFontFile, TextLinesFollowAlignmentAndSpacing)
{
    Open("text_lines", false);
    auto font = MakeFont("Arial", -400);
    ASSERT_NE(dc->SelectObject(font.get()), nullptr);
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    dc->SetTextAlign(TA_LEFT | TA_TOP);
    dc->TextOut(1000, -2000, "a(b)", 4);
    dc->SetTextCharacterExtra(50);
    dc->SetTextAlign(TA_LEFT | TA_BASELINE);
    dc->TextOut(1000, -2000, "a", 1);
    dc->SetTextCharacterExtra(0);
    const std::string body = Close();
    const auto sh = LinesWith(body, "SH_");
    ASSERT_EQ(sh.size(), 2u);
    // Moved down by the ascent (corrected for the rounding of the height to pixels).
    double x = 0, y = 0;
    ASSERT_EQ(sscanf(sh[0].c_str(), "%lf %lf", &x, &y), 2);
    EXPECT_DOUBLE_EQ(x, 1.0);
    // The allowance is 2 percent of the ascent plus 0.02 cm, because the ascent is measured with a
    // font whose height was rounded to pixels.
    EXPECT_NEAR(28.0 - y, tm.tmAscent * 0.001, tm.tmAscent * 0.00002 + 0.02);
    // The two coordinates take up the first 21 characters: ten each and a blank between them.
    // Round brackets delimit a PostScript string, so those in the text are written as octal 050
    // and 051.
    EXPECT_EQ(sh[0].substr(21), " MT_ (a\\050b\\051) SH_");
    EXPECT_EQ(sh[1], "   1.00000   28.00000 MT_ (a) SH_");
    // The extra spacing of 50 units becomes 0.050 cm. It is set right before the text and taken
    // back right after it, so that it can't spread to later text.
    EXPECT_NE(body.find("0.050 SET_ISP\n   1.00000   28.00000 MT_ (a) SH_\n0.000 SET_ISP\n"), std::string::npos);
}

// An escapement of 900 tenths is written as 90 degrees. Turned text has a line form of its own,
// with the string first, then the angle and the point, closed by AT_ in place of MT_ and SH_. The
// baseline alignment keeps the point itself unshifted at (1, 28).
TEST_F(PSFontFile, TurnedTextIsWrittenWithItsAngle)
{
    Open("turned", false);
    auto font = MakeFont("Arial", -400, 400, 0, 900);
    ASSERT_NE(dc->SelectObject(font.get()), nullptr);
    dc->SetTextAlign(TA_LEFT | TA_BASELINE);
    dc->TextOut(1000, -2000, "up", 2);
    const auto at = LinesWith(Close(), "AT_");
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(at[0], "(up) 90 1.00000    28.00000   AT_");
}

// A colour is written when text needs it and differs from the one in force: red before the first
// font line, blue between the two texts. The third text has the same blue, so the colour must not
// be written again.
TEST_F(PSFontFile, TextColourChangedBetweenTwoTextsReachesTheFile)
{
    Open("text_colour", false);
    auto font = MakeFont("Arial", -400);
    ASSERT_NE(dc->SelectObject(font.get()), nullptr);
    dc->SetTextColor(RGB(255, 0, 0));
    dc->TextOut(0, 0, "red", 3);
    dc->SetTextColor(RGB(0, 0, 255));
    dc->TextOut(0, -1000, "blue", 4);
    dc->TextOut(0, -2000, "blue", 4);
    const std::string body = Close();
    EXPECT_NE(body.find("255 0 0 C3_\n0.400 (Arial) FS_\n"), std::string::npos) << body;
    EXPECT_NE(body.find("(red) SH_\n0 0 255 C3_\n"), std::string::npos) << body;
    EXPECT_EQ(Count(body, "0 0 255 C3_"), 1u);
}

TEST_F(PSFontFile, MarkerNamesItsFaceAndGlyphInOctalAndCentresTheCell)
{
    Open("marker", false);
    auto font = MakeFont("Arial", -500);
    ASSERT_NE(dc->SelectObject(font.get()), nullptr);
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    ABC abc{};
    // A and C are the blank margins to the left and right of the glyph. With margins of 20 and 30
    // units the expected x below would be 1 - 50 * 0.0005 = 0.975.
    ASSERT_TRUE(dc->GetCharABCWidths(233, 233, &abc));
    dc->SetTextColor(RGB(0, 128, 0));
    dc->MarkerOut(1000, -2000, 233, 0, 1);
    const std::string body = Close();
    const auto mk = LinesWith(body, "MK_");
    ASSERT_EQ(mk.size(), 1u);
    EXPECT_NE(body.find("0 128 0 C3_\n"), std::string::npos);
    double x = 0, y = 0;
    ASSERT_EQ(sscanf(mk[0].c_str(), "%lf %lf", &x, &y), 2);
    // Moved left by half the side bearings: the advance is centred.
    EXPECT_NEAR(x, 1.0 - (abc.abcA + abc.abcC) * 0.0005, 0.00001);
    // The baseline, half the size below the written point, lies half of
    // (ascent - descent) below the marker's point.
    EXPECT_NEAR(y - 0.25, 28.0 - (tm.tmAscent - tm.tmDescent) * 0.0005, 0.00001);
    // The marker line names its own font and size, 0.5 cm for the height of 500, and the glyph
    // stands in octal: 233 is 3 * 64 + 5 * 8 + 1, hence 351.
    EXPECT_EQ(mk[0].substr(21), " (Arial) (\\351)    0.50000    0.00000 MK_");
}

// Without the point font the disc is drawn as a path of four curves. A size of 200 units is a
// radius of 0.1 cm, and the path starts at the rightmost point of the circle around (1, 29), hence
// 1.100 and 29.000.
TEST_F(PSFontFile, APointWithoutItsFontIsADiscOfItsSize)
{
    Open("point_disc", false);
    dc->DrawPoint(POINT{1000, -1000}, 200, RGB(0, 0, 255));
    const std::string body = Close();
    EXPECT_EQ(Count(body, "MK_"), 0u);
    EXPECT_EQ(Count(body, "curveto"), 4u);
    EXPECT_NE(body.find("0 0 255 C3_\nNP_\n   1.100   29.000 MT_\n"), std::string::npos) << body;
    EXPECT_NE(body.find("fill \n"), std::string::npos);
}

// Ink of a picture whose edges may be smoothed.
bool Dark(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 384; }

// The text in face drawn by the screen context at 1 cm, as a picture.
std::unique_ptr<TestImage> ScreenText(const char* face, const char* text, int w, int h, const std::string& name,
                                      UINT align = TA_TOP, int y = -100)
{
    auto screen = std::make_unique<TestImage>(w, h);
    // At 96 dpi the character height of 1000 units is about 38 pixels.
    screen->dc.SetMapMode(MM_HIMETRIC);
    auto font = MakeFont(face, -1000);
    CFont* old = screen->dc.SelectObject(font.get());
    screen->dc.SetTextAlign(TA_LEFT | align);
    screen->dc.SetBkMode(TRANSPARENT);
    screen->dc.TextOut(100, y, text, int(strlen(text)));
    // The font is destroyed when this function returns, so it has to be taken out of the context
    // that lives on in the returned picture.
    screen->dc.SelectObject(old);
    screen->Save(name, 2);
    return screen;
}

// The printed text has the screen's letters in the same places.
void ExpectSameText(const TestImage& screen, const pstest::Raster& printed)
{
    // Two measures work together. The share of screen ink with printed ink at most one pixel away
    // finds missing or shifted letters and forgives small differences between two rasterizers. The
    // ratio of the ink totals finds surplus printed ink, which the first measure does not see.
    const int w = screen.width, h = screen.height;
    // A rendering that failed has no width and stops here. Comparing the width is enough, since
    // RenderPS sets both sides together or neither.
    ASSERT_EQ(printed.width, w);
    int same = 0, inkScreen = 0, inkPrinted = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A pixel counts as ink when its three channels add up to less than 384, which is
            // three times 128, so the darker half of a smoothed edge belongs to the letter.
            const bool a = Dark(screen.Pixel(x, y)), b = Dark(printed.At(x, y));
            inkScreen += a;
            inkPrinted += b;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int xx = x + dx, yy = y + dy;
                    near = xx >= 0 && yy >= 0 && xx < w && yy < h && Dark(printed.At(xx, yy));
                }
            same += a && near;
        }
    // Two nearly blank pictures would agree without proving anything. Leaving here also keeps the
    // divisions below away from zero.
    ASSERT_GT(inkScreen, 300);
    EXPECT_NEAR(double(inkPrinted) / inkScreen, 1.0, 0.15);
    EXPECT_GT(double(same) / inkScreen, 0.95);
}

// Mixes capitals, small letters and punctuation. In cp1251 the letter Ё lies outside the
// continuous block of the other Russian letters, so an encoding built from that block alone would
// miss it.
const char* const kCyrillic = "Привет, Мир! Ёж";

// The Cyrillic text drawn by both contexts at the same scale: the converted
// font's cp1251 encoding must give the letters the screen shows.
TEST_F(PSFontFile, CyrillicTextPrintsTheLettersTheScreenShows)
{
    const int w = 400, h = 60;
    auto screen = ScreenText("Arial", kCyrillic, w, h, "ps_cyrillic_screen");
    Open("cyrillic");
    auto psFont = MakeFont("Arial", -1000);
    ASSERT_NE(dc->SelectObject(psFont.get()), nullptr);
    dc->SetTextAlign(TA_LEFT | TA_TOP);
    // The same point, alignment and height as in ScreenText, so that the two pictures can be
    // compared pixel by pixel.
    dc->TextOut(100, -100, kCyrillic, int(strlen(kCyrillic)));
    // Called for its effect: RenderPS below reads the file from disk and needs it finished.
    Close();
    const pstest::Raster printed = pstest::RenderPS(path, w, h, 96);
    pstest::SavePng(printed, "ps_cyrillic_printed", 2);
    ExpectSameText(*screen, printed);
}

// A Type 1 font copied from its file is encoded for cp1251 after it.
TEST_F(PSFontFile, CyrillicTextPrintsInACopiedType1Font)
{
    const char* const file = "/usr/share/fonts/X11/Type1/NimbusSans-Regular.pfb";
    PSFontDescription d;
    strcpy(d.lf.lfFaceName, "Nimbus Sans");
    d.file = file;
    CPSFont font;
    font.FindFontFile(&d, PSFONT_TYPE1);
    ASSERT_EQ(font.m_nKind, PSFONT_TYPE1);
    ASSERT_EQ(std::string(font.m_strPSName), "NimbusSans-Regular");
    // The font is written to a file of its own here, because the context below is asked for Arial
    // and would not embed this program itself.
    const std::string resource = TempPath("type1.resource");
    FILE* f = fopen(resource.c_str(), "wb");
    ASSERT_TRUE(font.WriteResource(f));
    fclose(f);
    // The body the context writes for the text, on the prolog.
    Open("type1_body", false);
    auto arial = MakeFont("Arial", -1000);
    ASSERT_NE(dc->SelectObject(arial.get()), nullptr);
    // On the baseline, so that the two fonts' ascents do not matter.
    dc->SetTextAlign(TA_LEFT | TA_BASELINE);
    dc->TextOut(100, -1000, kCyrillic, int(strlen(kCyrillic)));
    std::string body = Close();
    const std::string all = ReadFile(path);
    const size_t prolog = all.find("%%EndProlog\r\n\r\n") + 17;
    const size_t fs = body.find("(Arial) FS_");
    ASSERT_NE(fs, std::string::npos);
    // The 11 characters of "(Arial) FS_" give way to the Type 1 name. The size in front of them
    // stays, so the same letters are set in the other font at the same height. One text was
    // written, so there is one font line to change.
    body.replace(fs, 11, "(NimbusSans-Regular) FS_");
    const std::string ps = TempPath("type1.ps");
    pstest::WriteFile(ps, all.substr(0, prolog) + ReadFile(resource) + body);
    const pstest::Raster printed = pstest::RenderPS(ps, 400, 60, 96);
    pstest::SavePng(printed, "ps_cyrillic_type1_printed", 2);
    auto screen = ScreenText("Nimbus Sans", kCyrillic, 400, 60, "ps_cyrillic_type1_screen", TA_BASELINE, -1000);
    ExpectSameText(*screen, printed);
}

// A polyline needs two points and the text at least one character; otherwise PathText returns 0.
// In MM_HIMETRIC y grows upward, so the second segment runs at 90 degrees, and characters on it
// take the AT_ form while those on the level first segment take MT_ and SH_.
TEST_F(PSFontFile, TextAlongAPolylineTurnsWithEachSegment)
{
    Open("path_text", false);
    auto font = MakeFont("Arial", -400);
    ASSERT_NE(dc->SelectObject(font.get()), nullptr);
    dc->SetTextAlign(TA_LEFT | TA_BASELINE);
    // Right along the first segment, then up the second.
    POINT pts[3] = {{0, 0}, {1000, 0}, {1000, 3000}};
    EXPECT_EQ(dc->PathText(pts, 3, "abcdefghijkl"), 1);
    EXPECT_EQ(dc->PathText(pts, 1, "a"), 0);
    EXPECT_EQ(dc->PathText(pts, 3, ""), 0);
    const std::string body = Close();
    const auto upright = LinesWith(body, "SH_"), turned = LinesWith(body, " AT_");
    EXPECT_EQ(upright.size(), 4u);  // a to d end within the first centimetre
    ASSERT_GE(turned.size(), 3u) << body;
    for (const std::string& line : turned)
        EXPECT_NE(line.find(") 90 "), std::string::npos) << line;
    // The turned font has the same size and name: no second font line.
    EXPECT_EQ(LinesWith(body, "FS_").size(), 1u);
    // Each of the twelve characters may be written once at most, in one form or the other. The two
    // refused calls above must not have added any.
    EXPECT_LE(upright.size() + turned.size(), 12u);
}

TEST_F(PSFontFile, FormattedTextReachesTheFileThroughTextOut)
{
    Open("formatted", false);
    auto font = MakeFont("Arial", -400);
    ASSERT_NE(dc->SelectObject(font.get()), nullptr);
    RECT rc{0, 0, 5000, -1000};
    dc->DrawText("H2O", 3, &rc, DT_LEFT);
    const std::string body = Close();
    EXPECT_FALSE(LinesWith(body, "SH_").empty()) << body;
    // Looks for the beginning of the string alone, which leaves open how DrawText divides "H2O"
    // among its calls to TextOut.
    EXPECT_NE(body.find("(H"), std::string::npos) << body;
}

TEST_F(PSFontFile, TextSizeIsMeasuredOnTheMeasuringContext)
{
    Open("text_size", false);
    auto font = MakeFont("Arial", -400);
    ASSERT_NE(dc->SelectObject(font.get()), nullptr);
    SIZE size{};
    dc->GetTextSize("Hello", &size);
    const CSize extent = dc->GetTextExtent("Hello", 5);
    // The two measurements may differ by 5 percent and 30 units, or 0.3 mm, which leaves room for
    // rounding to pixels.
    EXPECT_NEAR(size.cx, extent.cx, extent.cx * 0.05 + 30);
    EXPECT_GT(size.cy, 300);
    Close();
}

#include "gdi/FontResources.h"

// With the point font on the machine a point is its glyph 233, embedded, and
// prints as the disc the screen draws.
TEST_F(PSFontFile, APointIsGlyph233OfThePointFont)
{
    const std::string file = PS_TEST_FONTS "/Orvapoint.ttf";
    ASSERT_EQ(gdi::AddFontResourceUtf8(file), 1);
    Open("point_font");
    dc->DrawPoint(POINT{1000, -1000}, 0, RGB(0, 0, 0));
    // Blue, so that this disc can be told apart from the black point above when the rendered page
    // is searched by colour.
    dc->DrawPoint(POINT{500, -500}, 500, RGB(0, 0, 255));
    const std::string body = Close();
    const auto mk = LinesWith(body, "MK_");
    ASSERT_EQ(mk.size(), 2u) << body;
    // A point of size 0 is still visible: it is written as a glyph of 0.023 cm.
    EXPECT_NE(mk[0].find("(Orvapoint) (\\351)    0.02300    0.00000 MK_"), std::string::npos) << mk[0];
    EXPECT_EQ(Count(WholeFile(), "%%BeginResource: font Orvapoint\n"), 1u);

    // The disc of 5 mm, printed and on the screen: the same box.
    TestImage screen(60, 60);
    screen.dc.SetMapMode(MM_HIMETRIC);
    screen.dc.DrawPoint(POINT{500, -500}, 500, RGB(0, 0, 255));
    screen.Save("ps_point_screen", 4);
    const pstest::Raster printed = pstest::RenderPS(path, 60, 60, 96);
    ASSERT_EQ(printed.width, 60);
    pstest::SavePng(printed, "ps_point_printed", 4);
    // Starts inside out, so the first blue pixel sets all four sides; if none is found the box
    // stays that way and the comparisons fail. Right and bottom are one past the last pixel, as in
    // InkBox. The exact colour test works because RenderPS turns smoothing off.
    RECT box{60, 60, -1, -1};
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (printed.At(x, y) == RGB(0, 0, 255)) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    // The screen's ellipse leaves out its right and bottom edges: 2 pixels.
    const RECT expected = screen.InkBox(RGB(0, 0, 255));
    EXPECT_NEAR(box.left, expected.left, 2);
    EXPECT_NEAR(box.top, expected.top, 2);
    EXPECT_NEAR(box.right, expected.right, 2);
    EXPECT_NEAR(box.bottom, expected.bottom, 2);
    // The test of a point without its font needs a machine that lacks it, so the font is taken out
    // again for tests that run later in this process.
    gdi::RemoveFontResourceUtf8(file);
}
