// Catalog and database queries through the loaded plug-in: maps and themes of
// the map set catalog by level, the cached tree's life, the companion
// database's place beside the library, its rows, and files that are no
// database of ours.

#include <filesystem>
#include <fstream>
#include <string>

#include "MapSetLibrary.h"
#include "PluginFixture.h"
#include "framework/Codepage.h"
#include "framework/Profile.h"

namespace {

// SetUp writes set.nomra into a folder of the test's own but opens nothing, so a test decides when
// the library opens. The string helpers hand the plug-in's results to Take, which frees them.
class OgdQueries : public PluginTest {
protected:
    void SetUp() override
    {
        PluginTest::SetUp();
        testlib::WriteMapSet(m_files.File("set.nomra"));
    }
    void TearDown() override
    {
        // Has to come before the base TearDown, because that unloads the module whose functions
        // ogd() calls. A test may have closed the library already.
        ogd().ogdCloseLibrary();
        PluginTest::TearDown();
    }
    // Test paths are UTF-8 while the export is given code page 1251, so the path is converted
    // here. Returns the export's result, 0 for an opened library and -1 for a failure.
    int Open(const std::string& name) { return ogd().ogdOpenLibrary(cp1251::FromUtf8(m_files.File(name)).c_str()); }
    std::string MapName(short m) { return Take(ogd().ogdGetMapName(m)); }
    std::string ThemeName(short m, short t) { return Take(ogd().ogdGetThemeName(m, t)); }
    std::string Fields(short m, short t) { return Take(ogd().ogdGetThemeManFields(m, t)); }
    std::string Crop(int code) { return Take(ogd().ogdGetCropSymbols(code)); }
    std::string Attributes(int code) { return Take(ogd().ogdGetAttributes(code)); }

    TempDir m_files;
};

TEST_F(OgdQueries, MapsAndThemesByLevel)
{
    ASSERT_EQ(Open("set.nomra"), 0);
    // These checks must precede the first MapName call, which builds the tree that the theme
    // queries read. The theme queries do not build it themselves.
    EXPECT_EQ(ogd().ogdGetThemeCount(1), 0) << "no cached tree before ogdGetMapName";
    EXPECT_EQ(ThemeName(1, 1), "(null)");
    EXPECT_EQ(Fields(1, 1), "");
    EXPECT_EQ(ogd().ogdGetMapCount(), 2);

    struct MapCase { short map; const char* name; short themes; };
    // Map numbers start at 1. In the levels 0 1 3 4 4 3 0 3 a 0 starts a map and a 3 is a theme,
    // so Geology gets two themes and Minerals one; the item of level 1 counts as neither.
    const MapCase maps[] = {
        {1, "Geology", 2}, {2, "Minerals", 1}, {3, "(null)", 0}, {0, "(null)", 0}, {-1, "(null)", 0},
    };
    for (const MapCase& c : maps) {
        // The name is asked before the count because this call loads the tree on the first pass.
        EXPECT_EQ(MapName(c.map), c.name) << c.map;
        EXPECT_EQ(ogd().ogdGetThemeCount(c.map), c.themes) << c.map;
    }

    struct ThemeCase { short map, theme; const char* name; const char* fields; };
    // Each field adds one entry ended by a semicolon, so Strata gives two. A theme without fields
    // and a theme that does not exist both give an empty string; the name is what tells them
    // apart.
    const ThemeCase themes[] = {
        {1, 1, "Strata", "DEPTH,N,6;AGE,N,6;"},
        {1, 2, "Intrusions", ""},
        {1, 3, "(null)", ""},
        {2, 1, "Deposits", ""},  // the tree's last item
        {2, 2, "(null)", ""},
        {3, 1, "(null)", ""},
        {1, 0, "(null)", ""},
    };
    // The loop above ended with the lookup of map -1, so these answers also show that a wrong map
    // number does not drop the cached tree.
    for (const ThemeCase& c : themes) {
        EXPECT_EQ(ThemeName(c.map, c.theme), c.name) << c.map << "/" << c.theme;
        EXPECT_EQ(Fields(c.map, c.theme), c.fields) << c.map << "/" << c.theme;
    }
    EXPECT_EQ(ogd().ogdGetMapDescription(), 0);
    EXPECT_TRUE(m_boxes.Messages().empty());
}

TEST_F(OgdQueries, TheCachedTreeOutlivesTheLibrary)
{
    ASSERT_EQ(Open("set.nomra"), 0);
    EXPECT_EQ(MapName(1), "Geology");
    ogd().ogdCloseLibrary();
    // Themes are still answered from the cache after the close, while the map count goes to the
    // library and is 0.
    EXPECT_EQ(ogd().ogdGetThemeCount(1), 2);
    EXPECT_EQ(ThemeName(2, 1), "Deposits");
    EXPECT_EQ(ogd().ogdGetMapCount(), 0);
    // Loading without a library leaves no cached tree.
    EXPECT_EQ(MapName(1), "(null)");
    // The failed MapName call has replaced the old tree, so the count that was 2 above is now 0.
    EXPECT_EQ(ogd().ogdGetThemeCount(1), 0);
    EXPECT_TRUE(m_boxes.Messages().empty());
}

TEST_F(OgdQueries, TheCatalogNamedInTheSettings)
{
    ASSERT_EQ(Open("set.nomra"), 0);
    struct Case { const char* catalog; short maps; const char* first; };
    const Case cases[] = {
        {"Other", 1, "Sketch"},
        {"Missing", 0, "(null)"},
        {"info_", 0, "(null)"},  // a stream of the file that is no catalog
        {"", 0, "(null)"},
    };
    // The library stays open while the setting changes, so each case passes only if the catalog
    // name is read at the query and not once at opening. MapName also has to replace the tree of
    // the case before.
    for (const Case& c : cases) {
        ASSERT_TRUE(CProfileStore("Ostrel", "nomra32av").WriteProfileString("", "CatalogName", c.catalog));
        EXPECT_EQ(ogd().ogdGetMapCount(), c.maps) << c.catalog;
        EXPECT_EQ(MapName(1), c.first) << c.catalog;
    }
}

// Without a library these queries answer quietly, unlike the symbol fetches, which show a message
// box.
TEST_F(OgdQueries, NoLibrary)
{
    EXPECT_EQ(ogd().ogdGetMapCount(), 0);
    EXPECT_EQ(MapName(1), "(null)");
    EXPECT_EQ(Crop(12), "(null)");
    EXPECT_EQ(Attributes(12), "(null)");
    EXPECT_TRUE(m_boxes.Messages().empty());
}

TEST_F(OgdQueries, CropSymbols)
{
    testlib::WriteDatabase(m_files.File("set.mdb"),
                           {"insert into CropSymbol values (5, 12), (5, 7), (6, 1)"});
    ASSERT_EQ(Open("set.nomra"), 0);
    // The numbers come joined with '|' in the order of the rows, 12 before 7, and not sorted.
    EXPECT_EQ(Crop(5), "12|7");
    EXPECT_EQ(Crop(6), "1");
    EXPECT_EQ(Crop(8), "(null)");
}

TEST_F(OgdQueries, AttributeRows)
{
    // A row becomes FieldName;Position;Style;font;Color, where the font is family, style name and
    // size. Code 6 shows that an empty family empties the whole font part although size and bold
    // are set, and code 9 that an unknown face gets the style name Normal where a known one gets
    // Regular.
    testlib::WriteDatabase(
        m_files.File("set.mdb"),
        {"insert into SymbolAttribute values (5, 'NAME', 3, 0, 'Arial', 10, -1, 0, '255')",
         "insert into SymbolAttribute values (6, 'NAME', 3, 0, '', 10, -1, 0, '255')",
         "insert into SymbolAttribute values (7, 'A|B', 1, 2, 'Arial', 8, 0, -1, 'x;y')",
         "insert into SymbolAttribute values (7, 'C', 0, 0, 'Arial', 12, -1, -1, '0')",
         "insert into SymbolAttribute values (8, 'N', 0, 0, 'Arial', 9, 1, 0, '1')",
         "insert into SymbolAttribute values (9, 'N', 0, 0, 'No Such Face', 9, 0, 0, '1')"});
    ASSERT_EQ(Open("set.nomra"), 0);
    struct Case { int code; const char* text; };
    const Case cases[] = {
        {5, "NAME;3;0;Arial,Bold,10;255"},
        {6, "NAME;3;0;;255"},
        // Separators inside values pass unchanged; rows join with '|'.
        {7, "A|B;1;2;Arial,Italic,8;x;y|C;0;0;Arial,Bold Italic,12;0"},
        {8, "N;0;0;Arial,Regular,9;1"},  // only -1 means yes
        {9, "N;0;0;No Such Face,Normal,9;1"},
        {10, "(null)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Attributes(c.code), c.text) << c.code;
}

TEST_F(OgdQueries, TheDatabaseLiesBesideTheLibrary)
{
    struct Case { const char* folder; const char* library; const char* database; };
    const Case cases[] = {
        {"", "a.b.nomra", "a.b.mdb"},        // the last ending only
        {"set.old", "set.old/lib", "set.old/lib.mdb"},  // no ending: beside it, not at the folder's dot
        {"", "plain", "plain.mdb"},
    };
    // Every library holds a map set of its own and a database with the same row, and is closed
    // again, so a case cannot be answered from the one before.
    for (const Case& c : cases) {
        if (*c.folder)
            std::filesystem::create_directories(m_files.File(c.folder));
        testlib::WriteMapSet(m_files.File(c.library));
        testlib::WriteDatabase(m_files.File(c.database), {"insert into CropSymbol values (1, 42)"});
        ASSERT_EQ(Open(c.library), 0) << c.library;
        EXPECT_EQ(Crop(1), "42") << c.library;
        ogd().ogdCloseLibrary();
    }
    // A decoy where the cut at the folder's dot would look.
    testlib::WriteDatabase(m_files.File("set.mdb"), {"insert into CropSymbol values (1, 99)"});
    // Cutting the whole path at its last dot would turn "set.old/lib" into "set" and read 99 from
    // set.mdb. The answer 42 shows that the ending is looked for in the file name alone.
    ASSERT_EQ(Open("set.old/lib"), 0);
    EXPECT_EQ(Crop(1), "42");
}

TEST_F(OgdQueries, AfterAFailedOpenTheGivenPathCounts)
{
    testlib::WriteDatabase(m_files.File("gone.mdb"), {"insert into CropSymbol values (1, 3)"});
    // There is no gone.nomra, yet the path is kept after the failure and leads to gone.mdb. The
    // catalog has no such second source, so the map count is 0.
    EXPECT_EQ(Open("gone.nomra"), -1);
    EXPECT_EQ(Crop(1), "3");
    EXPECT_EQ(ogd().ogdGetMapCount(), 0);
    ogd().ogdCloseLibrary();
    // The close forgets the path: gone.mdb still exists but is no longer found.
    EXPECT_EQ(Crop(1), "(null)");
}

TEST_F(OgdQueries, FilesThatAreNoDatabaseOfOurs)
{
    ASSERT_EQ(Open("set.nomra"), 0);
    const std::string db = m_files.File("set.mdb");
    struct Case { const char* what; std::string content; };
    std::string jet(2048, '\0');
    // The signature has 15 characters and replaces 15 bytes from offset 4, so the content keeps
    // its length of 2048 bytes.
    jet.replace(4, 15, "Standard Jet DB");
    const Case cases[] = {
        {"empty", ""},
        {"Jet", jet},
        {"text", "Id;Id_CropSymbol\n1;2\n"},
    };
    // Must run before the loop, which creates the file.
    EXPECT_EQ(Crop(1), "(null)") << "missing";
    for (const Case& c : cases) {
        // The unnamed stream is destroyed at the end of this statement, so the content is written
        // and the file closed before the queries read it. Opening it again truncates what the
        // previous case left.
        std::ofstream(db, std::ios::binary) << c.content;
        EXPECT_EQ(Crop(1), "(null)") << c.what;
        EXPECT_EQ(Attributes(1), "(null)") << c.what;
    }
    // A database without the views: the error stays inside.
    testlib::WriteDatabase(db, {"drop view vw_CropSymbol", "drop view vw_SymbolAttribute"});
    EXPECT_EQ(Crop(1), "(null)");
    EXPECT_EQ(Attributes(1), "(null)");
    EXPECT_TRUE(m_boxes.Messages().empty());
    // The failed queries must not have emptied the file.
    EXPECT_EQ(ReadFileBytes(db).size() > 0, true);
}

} // namespace

namespace {

TEST_F(OgdQueries, TheSampleLibraryHasItsDatabase)
{
    ASSERT_EQ(ogd().ogdOpenLibrary(NOMRA32AV_SAMPLE), 0);
    EXPECT_EQ(Attributes(1001), "AZIMUTH;1;0;Arial,Regular,8;0|DIP;2;0;Arial,Regular,8;0");
    EXPECT_EQ(Attributes(3001), "INDEX;0;0;Arial,Bold,10;0");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the list free to change.
    EXPECT_EQ(Crop(3001).rfind("1001|1002|", 0), 0u) << Crop(3001);
    // Symbol 1001 has attribute rows but no crop symbols; the two queries are independent.
    EXPECT_EQ(Crop(1001), "(null)");
}

} // namespace
