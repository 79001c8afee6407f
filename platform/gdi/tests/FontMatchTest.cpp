// Face matching through fontconfig: requested families, metric-compatible and
// symbol substitutes, styles, and names that are not installed.
#include <gtest/gtest.h>

#include "FontTestUtil.h"
#include "gdi/FontMatcher.h"

using gdi::FontMatch;
using gdi::FontMatcher;

namespace {

// With no slash in the path, rfind gives npos, and npos + 1 wraps to 0, so a bare file name comes
// back whole.
std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// One request (face, weight, italic) and the answer it must give. A null file leaves the file name
// unchecked, as in the Symbol row, where only the family is compared.
struct MatchCase {
    const char* face;
    int weight;
    bool italic;
    const char* family;
    const char* file;
    bool requested;
};

class FontMatchTable : public ::testing::TestWithParam<MatchCase> {};

TEST_P(FontMatchTable, FindsTheFace)
{
    const MatchCase& c = GetParam();
    FontMatch m;
    ASSERT_TRUE(FontMatcher::Match(c.face, c.weight, c.italic, m));
    EXPECT_EQ(m.family, c.family);
    if (c.file) {
        EXPECT_EQ(BaseName(m.file), c.file);
    }
    EXPECT_EQ(m.requested, c.requested);
    // Each row of the table asks for a style its family has a real file for, so neither bold nor
    // slant may be imitated.
    EXPECT_FALSE(m.synthBold);
    EXPECT_FALSE(m.synthItalic);
    // Stable: the same answer every time.
    FontMatch again;
    ASSERT_TRUE(FontMatcher::Match(c.face, c.weight, c.italic, again));
    // A font file can hold several faces, so the path and the index are compared together to show
    // that it is the same face.
    EXPECT_EQ(again.file, m.file);
    EXPECT_EQ(again.index, m.index);
}

// The lower-case row shows that case does not matter in a face name, and its weight 0 must give
// the same regular file as 400.
INSTANTIATE_TEST_SUITE_P(
    Faces, FontMatchTable,
    ::testing::Values(MatchCase{"Arial", 400, false, "Liberation Sans", "LiberationSans-Regular.ttf", true},
                      MatchCase{"arial", 0, false, "Liberation Sans", "LiberationSans-Regular.ttf", true},
                      MatchCase{"Arial", 700, false, "Liberation Sans", "LiberationSans-Bold.ttf", true},
                      MatchCase{"Arial", 700, true, "Liberation Sans", "LiberationSans-BoldItalic.ttf", true},
                      MatchCase{"Times New Roman", 400, true, "Liberation Serif", "LiberationSerif-Italic.ttf", true},
                      MatchCase{"Courier New", 400, false, "Liberation Mono", "LiberationMono-Regular.ttf", true},
                      MatchCase{"Symbol", 400, false, "Standard Symbols PS", nullptr, true},
                      MatchCase{"DejaVu Sans", 400, false, "DejaVu Sans", "DejaVuSans.ttf", true},
                      MatchCase{"Liberation Sans", 400, false, "Liberation Sans", "LiberationSans-Regular.ttf",
                                true}));

TEST(FontMatch, UnknownFacesFallBackWithoutClaimingTheName)
{
    // A Latin name and a Cyrillic (cp1251) one that no font has.
    for (const char* face : {"Orvane", "Несуществующий шрифт", ""}) {
        // A fresh result for each name, so that nothing left from the name before can satisfy the
        // checks. Match still succeeds for an unknown or empty name; only requested tells a
        // fallback from a real hit.
        FontMatch m;
        ASSERT_TRUE(FontMatcher::Match(face, 400, false, m)) << face;
        EXPECT_FALSE(m.requested) << face;
        EXPECT_FALSE(m.file.empty()) << face;
    }
}

TEST(FontMatch, SynthesisWhenTheFamilyLacksTheStyle)
{
    // The URW symbol face comes in one style only.
    FontMatch m;
    // Bold and italic are asked for together, so both flags must be set on the one face while the
    // family stays the same.
    ASSERT_TRUE(FontMatcher::Match("Symbol", 700, true, m));
    EXPECT_EQ(m.family, "Standard Symbols PS");
    EXPECT_TRUE(m.synthBold);
    EXPECT_TRUE(m.synthItalic);
}

}  // namespace
