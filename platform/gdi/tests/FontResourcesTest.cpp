// Font resources: files added from a folder are found by family name, counted
// per file, and gone after their last removal; observers hear of each change.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FontTestUtil.h"
#include "framework/Codepage.h"
#include "gdi/FontMatcher.h"
#include "gdi/FontResources.h"
#include "testsupport/Files.h"

namespace fs = std::filesystem;

namespace {

// A folder with a Cyrillic name holding a copy of the symbol test font.
class FontFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Cyrillic folder name makes the path differ between encodings. folder and fontUtf8
        // hold UTF-8 for std::filesystem and the Utf8 calls; fontCp1251 is the same path for
        // AddFontResource and its relatives.
        folder = m_temp.File(cp1251::ToUtf8("шрифты"));
        fs::create_directories(folder);
        fontUtf8 = folder + "/NomraTestSymbol.ttf";
        fs::copy_file(SymbolFontPath(), fontUtf8, fs::copy_options::overwrite_existing);
        fontCp1251 = cp1251::FromUtf8(fontUtf8);
    }

    static bool Found(gdi::FontMatch* out = nullptr)
    {
        gdi::FontMatch m;
        // A true result alone is not enough: a match without requested set counts as not found.
        // The match is copied to out in both cases.
        bool ok = gdi::FontMatcher::MatchUtf8("NomraTestSymbol", 400, false, m) && m.requested;
        if (out)
            *out = m;
        return ok;
    }

    testsupport::TempDir m_temp;  // removed with the fixture
    std::string folder, fontUtf8, fontCp1251;
};

TEST_F(FontFolder, AddedFontIsFoundUntilItsLastRemoval)
{
    int changes = 0;
    int id = gdi::AddFontChangeObserver([&] { ++changes; });
    EXPECT_FALSE(Found());

    EXPECT_EQ(AddFontResource(fontCp1251.c_str()), 1);
    EXPECT_EQ(changes, 1);
    gdi::FontMatch m;
    ASSERT_TRUE(Found(&m));
    // The match reports the canonical path, with symbolic links resolved, so the expected path is
    // resolved too.
    EXPECT_EQ(fs::path(m.file), fs::canonical(fontUtf8));
    EXPECT_EQ(gdi::FontResourceFiles().size(), 1u);

    // A second addition counts; the set does not change.
    EXPECT_EQ(AddFontResourceEx(fontCp1251.c_str(), FR_PRIVATE, nullptr), 1);
    EXPECT_EQ(changes, 1);
    // Both ways of adding share one count, with or without FR_PRIVATE. It runs 1, 2, 1, 0 through
    // this test, and the observer hears only of the first addition and the last removal, so
    // changes goes 1, 1, 1, 2.
    EXPECT_TRUE(RemoveFontResource(fontCp1251.c_str()));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(Found());

    EXPECT_TRUE(RemoveFontResource(fontCp1251.c_str()));
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(Found());
    EXPECT_TRUE(gdi::FontResourceFiles().empty());
    // With the count at zero a further removal fails.
    EXPECT_FALSE(RemoveFontResource(fontCp1251.c_str()));

    gdi::RemoveFontChangeObserver(id);
    // The set changes again but the counter stays at 2, because the observer is gone. The font
    // added under its cp1251 path is then removed under its UTF-8 path: both name the same entry.
    EXPECT_EQ(AddFontResource(fontCp1251.c_str()), 1);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(gdi::RemoveFontResourceUtf8(fontUtf8));
}

TEST_F(FontFolder, RemovingOneFileKeepsTheOthers)
{
    std::string second = folder + "/copy.ttf";
    // Both files carry the same family name, so only the path in the match tells which one was
    // found.
    fs::copy_file(fontUtf8, second);
    EXPECT_EQ(gdi::AddFontResourceUtf8(fontUtf8), 1);
    EXPECT_EQ(gdi::AddFontResourceUtf8(second), 1);
    EXPECT_TRUE(gdi::RemoveFontResourceUtf8(fontUtf8));
    gdi::FontMatch m;
    ASSERT_TRUE(Found(&m));  // rebuilt from the file still in use
    EXPECT_EQ(fs::path(m.file), fs::canonical(second));
    EXPECT_TRUE(gdi::RemoveFontResourceUtf8(second));
    EXPECT_FALSE(Found());
}

TEST_F(FontFolder, ContextsFollowTheSetOfFonts)
{
    Canvas c(16, 16);
    char face[LF_FACESIZE];
    // The font is selected before its file is added and never selected again. The face name must
    // still change on the next query, and change back after the removal.
    SelectedFont f(c.dc, "NomraTestSymbol", -20);
    c.dc.GetTextFace(LF_FACESIZE, face);
    EXPECT_STRNE(face, "NomraTestSymbol");
    ASSERT_EQ(AddFontResource(fontCp1251.c_str()), 1);
    c.dc.GetTextFace(LF_FACESIZE, face);
    EXPECT_STREQ(face, "NomraTestSymbol");
    TEXTMETRIC tm;
    c.dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmCharSet, SYMBOL_CHARSET);
    ASSERT_TRUE(RemoveFontResource(fontCp1251.c_str()));
    c.dc.GetTextFace(LF_FACESIZE, face);
    EXPECT_STRNE(face, "NomraTestSymbol");
}

TEST_F(FontFolder, FilesThatAreNoFontsAddNothing)
{
    std::string junk = folder + "/junk.ttf";
    std::ofstream(junk) << "not a font";
    // The result is the number of fonts added, so a file with other content, a missing file and a
    // null name all give 0.
    EXPECT_EQ(gdi::AddFontResourceUtf8(junk), 0);
    EXPECT_EQ(gdi::AddFontResourceUtf8(folder + "/missing.ttf"), 0);
    EXPECT_EQ(AddFontResource(nullptr), 0);
    EXPECT_FALSE(RemoveFontResource(""));
    EXPECT_TRUE(gdi::FontResourceFiles().empty());
}

}  // namespace
