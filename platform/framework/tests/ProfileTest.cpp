// The profile store on disk: defaults, round trips, layout and atomic writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/Profile.h"
#include "testsupport/Files.h"

namespace {

class ProfileTest : public ::testing::Test {
protected:
    // The store's path follows from the environment, so the variable is pointed at the temporary
    // folder before a test builds a CProfileStore.
    void SetUp() override
    {
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        m_oldXdg = xdg ? xdg : "";
        // Kept apart from the text so that TearDown can tell an unset variable from one set to an
        // empty string.
        m_hadXdg = xdg != nullptr;
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    }
    void TearDown() override
    {
        if (m_hadXdg)
            setenv("XDG_CONFIG_HOME", m_oldXdg.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        // Removable again with the folder.
        chmod((m_dir + "/Ostrel").c_str(), 0700);
    }
    std::string FileText() const
    {
        std::ifstream in(m_dir + "/Ostrel/Nomralib.ini");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A missing folder gives an empty list, the same as an empty folder. Names starting with a dot
    // are skipped, which also drops the "." and ".." entries.
    std::vector<std::string> DirEntries() const
    {
        std::vector<std::string> names;
        DIR* d = opendir((m_dir + "/Ostrel").c_str());
        if (!d)
            return names;
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] != '.')
                names.push_back(e->d_name);
        }
        closedir(d);
        return names;
    }
    testsupport::TempDir m_folder;
    const std::string m_dir = m_folder.Path();
    std::string m_oldXdg;
    bool m_hadXdg = false;
};

TEST_F(ProfileTest, DefaultsWhenAbsent)
{
    CProfileStore store("Ostrel", "Nomralib");
    EXPECT_EQ(store.GetFilePath(), m_dir + "/Ostrel/Nomralib.ini");
    EXPECT_EQ(store.GetProfileInt("", "Scale", 100), 100u);
    // The getter returns an unsigned value, so a default of -1 is cast back to int before the
    // comparison.
    EXPECT_EQ(int(store.GetProfileInt("MainFrame", "Status", -1)), -1);
    EXPECT_EQ(store.GetProfileString("Recent Search", "Search1", ""), "");
    EXPECT_EQ(store.GetProfileString("Recent Search", "Search1"), "");
    EXPECT_EQ(store.GetProfileString("", "CatalogName", "x"), "x");
    std::vector<BYTE> data;
    EXPECT_FALSE(store.GetProfileBinary("DockState", "Bars", data));
    EXPECT_TRUE(DirEntries().empty()); // reading creates nothing
}

TEST_F(ProfileTest, RoundTripAcrossStores)
{
    // The quotes, backslash, line break and tab would upset a line-based quoted format if written
    // as they are, so this value exercises escaping in both directions.
    const CString tricky("\xD1\xF2\xF0\xF3\xEA\xF2\xF3\xF0\xE0 \"a\\b\"\n\ttab"); // cp1251 text
    const BYTE bytes[] = {0x00, 0x7F, 0x80, 0xFF};
    {
        CProfileStore store("Ostrel", "Nomralib");
        EXPECT_TRUE(store.WriteProfileInt("", "Scale", 150));
        EXPECT_TRUE(store.WriteProfileInt("MainFrame", "Left", -20));
        EXPECT_TRUE(store.WriteProfileString("", "CatalogName", tricky));
        EXPECT_TRUE(store.WriteProfileString("Recent Search", "Search1", "one"));
        EXPECT_TRUE(store.WriteProfileBinary("DockState\\Mainframe", "Bars", bytes, sizeof bytes));
        EXPECT_TRUE(store.WriteProfileString("Recent Search", "SEARCH1", "two")); // same entry
    }
    // A second store, built after the first is destroyed, has to find the values through the file.
    // The changed letter case in the lookups shows that section and entry names ignore case.
    CProfileStore store("Ostrel", "Nomralib");
    EXPECT_EQ(store.GetProfileInt("", "scale", 100), 150u);
    EXPECT_EQ(int(store.GetProfileInt("mainframe", "Left", 0)), -20);
    EXPECT_EQ(store.GetProfileString("", "CatalogName"), tricky);
    EXPECT_EQ(store.GetProfileString("recent search", "Search1"), "two");
    // Numbers and texts read across kinds.
    EXPECT_EQ(store.GetProfileString("", "Scale"), "150");
    // "two" is not a number, so the caller's default of 7 comes back.
    EXPECT_EQ(store.GetProfileInt("Recent Search", "Search1", 7), 7u);
    std::vector<BYTE> data;
    ASSERT_TRUE(store.GetProfileBinary("dockstate\\MAINFRAME", "Bars", data));
    EXPECT_EQ(data, std::vector<BYTE>(bytes, bytes + sizeof bytes));
    BYTE* raw = nullptr;
    UINT n = 0;
    // This overload allocates the array and passes it to the caller, who frees it with delete[].
    ASSERT_TRUE(store.GetProfileBinary("DockState\\Mainframe", "Bars", &raw, &n));
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(raw[3], 0xFF);
    delete[] raw;
    // Another profile name is another file.
    CProfileStore other("Ostrel", "nomra32av");
    EXPECT_EQ(other.GetProfileInt("", "Scale", 1), 1u);
}

TEST_F(ProfileTest, FileLayout)
{
    CProfileStore store("Ostrel", "Nomralib");
    store.WriteProfileInt("", "Magnify", 280);
    store.WriteProfileString("Report", "\xC8\xEC\xFF", "\xE4\xE0"); // cp1251 name and value
    store.WriteProfileBinary("Report", "Bin", reinterpret_cast<const BYTE*>("\x01\xab"), 2);
    // 280 is 0x118, written as eight hex digits. The cp1251 name and value appear in the file as
    // UTF-8, and sections and entries stand in the order they were written.
    EXPECT_EQ(FileText(), "; profile store\n"
                          "\n[]\n\"Magnify\"=dword:00000118\n"
                          "\n[Report]\n\"" u8"Имя" "\"=\"" u8"да" "\"\n\"Bin\"=hex:01,ab\n");
}

TEST_F(ProfileTest, DeletingEntriesAndSections)
{
    CProfileStore store("Ostrel", "Nomralib");
    // Each entry stores its own name as its value, so a later check shows which entry survived.
    for (int i = 1; i <= 3; ++i) {
        CString name;
        name.Format("Search%d", i);
        store.WriteProfileString("Recent Search", name, name);
    }
    store.WriteProfileString("Report", "Attr", "1");
    // A null value deletes the one entry. A null entry name, further down, deletes the whole
    // section, again without regard to case.
    EXPECT_TRUE(store.WriteProfileString("Recent Search", "Search2", nullptr));
    EXPECT_EQ(store.GetProfileString("Recent Search", "Search2", "gone"), "gone");
    EXPECT_EQ(store.GetProfileString("Recent Search", "Search3"), "Search3");
    EXPECT_TRUE(store.WriteProfileString("recent search", nullptr, nullptr));
    EXPECT_EQ(store.GetProfileString("Recent Search", "Search1", "gone"), "gone");
    EXPECT_EQ(store.GetProfileString("Report", "Attr"), "1");
}

TEST_F(ProfileTest, KeysWithoutValuesAndSubtrees)
{
    CProfileStore store("com", "classes");
    // A section can exist without entries and is then still listed by name.
    EXPECT_TRUE(store.CreateSection("CLSID"));
    store.WriteProfileString("CLSID\\{A}", "", "a");
    store.WriteProfileString("CLSID\\{A}\\InprocServer32", "", "/x.so");
    store.WriteProfileString("CLSID\\{AB}", "", "ab");
    EXPECT_TRUE(store.CreateSection("clsid")); // already there
    std::vector<CString> names = store.GetSectionNames();
    // The four are CLSID, {A}, {A}\InprocServer32 and {AB}; the second CreateSection call added no
    // duplicate.
    ASSERT_EQ(4u, names.size());
    EXPECT_EQ(names[0], "CLSID");
    // Removes {A} together with the section below it. {AB} is a sibling with a similar name and
    // has to stay.
    EXPECT_TRUE(store.DeleteSectionTree("clsid\\{a}"));
    names = store.GetSectionNames();
    ASSERT_EQ(2u, names.size());
    EXPECT_EQ(names[1], "CLSID\\{AB}");
    EXPECT_EQ(store.GetProfileString("CLSID\\{AB}", ""), "ab");
}

TEST_F(ProfileTest, HandWrittenAndDamagedFiles)
{
    mkdir((m_dir + "/Ostrel").c_str(), 0700);
    // The stream is a temporary, closed at the end of the statement, so the text is written out
    // before the store reads it.
    std::ofstream(m_dir + "/Ostrel/Nomralib.ini") << "Scale = 120\n"
                                                     "garbage line\n"
                                                     "[Report\n"
                                                     "\"Broken=\"\n"
                                                     "\"Bad\"=dword:zz\n"
                                                     "[Report]\r\n"
                                                     "Margin=317\r\n"
                                                     "\"Bin\"=hex:0g\n";
    CProfileStore store("Ostrel", "Nomralib");
    // An unquoted name with spaces around the equals sign and a plain decimal number is accepted.
    EXPECT_EQ(store.GetProfileInt("", "Scale", 100), 120u);
    EXPECT_EQ(store.GetProfileInt("Report", "Margin", 254), 317u);
    // Malformed digits behave like an absent entry: the default comes back here, and the binary
    // read below fails.
    EXPECT_EQ(store.GetProfileInt("", "Bad", 5), 5u);
    std::vector<BYTE> data;
    EXPECT_FALSE(store.GetProfileBinary("Report", "Bin", data));
}

TEST_F(ProfileTest, SectionNamesWithControlBytesKeepTheirValuesThroughWrites)
{
    mkdir((m_dir + "/Ostrel").c_str(), 0700);
    std::ofstream(m_dir + "/Ostrel/Nomralib.ini") << std::string("[Dock\x01State]\n\"Bars\"=dword:00000003\n");
    CProfileStore store("Ostrel", "Nomralib");
    // The control byte in the file's section name is read as a question mark.
    EXPECT_EQ(store.GetProfileInt("Dock?State", "Bars", 0), 3u);
    ASSERT_TRUE(store.WriteProfileInt("Other", "Value", 1));
    // A write to another section has to carry this one over unchanged.
    EXPECT_EQ(store.GetProfileInt("Dock?State", "Bars", 0), 3u) << FileText();
    // A caller's name with a control byte finds the section it wrote to.
    ASSERT_TRUE(store.WriteProfileInt("Tool\x02Bar", "Shown", 1));
    EXPECT_EQ(store.GetProfileInt("Tool\x02Bar", "Shown", 0), 1u) << FileText();
    // The raw name and the question-mark form lead to the same section.
    EXPECT_EQ(store.GetProfileInt("Dock\x01State", "Bars", 0), 3u);
}

TEST_F(ProfileTest, WritesReplaceTheFileAtomically)
{
    CProfileStore store("Ostrel", "Nomralib");
    ASSERT_TRUE(store.WriteProfileInt("", "Scale", 1));
    struct stat before, after;
    ASSERT_EQ(stat(store.GetFilePath().c_str(), &before), 0);
    ASSERT_TRUE(store.WriteProfileInt("", "Scale", 2));
    ASSERT_EQ(stat(store.GetFilePath().c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino); // a new file renamed over the old one
    EXPECT_EQ(after.st_mode & 0777, 0600u);
    // The lock file may remain beside the profile; a leftover temporary file with a visible name
    // would fail here.
    for (const std::string& name : DirEntries())
        EXPECT_TRUE(name == "Nomralib.ini" || name == "Nomralib.ini.lock") << name;

    // Root is not held back by folder permissions, so the failure could not be provoked there.
    if (geteuid() != 0) {
        // When no temporary file can be made, the write fails and the old file stays.
        chmod((m_dir + "/Ostrel").c_str(), 0500);
        EXPECT_FALSE(store.WriteProfileInt("", "Scale", 3));
        chmod((m_dir + "/Ostrel").c_str(), 0700);
        EXPECT_EQ(store.GetProfileInt("", "Scale", 0), 2u);
    }
}

TEST_F(ProfileTest, HomeConfigWithoutXdg)
{
    const char* home = std::getenv("HOME");
    std::string oldHome = home ? home : "";
    // With XDG_CONFIG_HOME unset the path falls back to .config under HOME, so HOME is redirected
    // to the temporary folder.
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", m_dir.c_str(), 1);
    CProfileStore store("NomraAveLib", "nomraavelib");
    EXPECT_EQ(store.GetFilePath(), m_dir + "/.config/NomraAveLib/nomraavelib.ini");
    // The test made neither .config nor the folder below it, so the write has to create both.
    EXPECT_TRUE(store.WriteProfileInt("NomraFrame", "LeftPaneWidth", 200));
    EXPECT_EQ(store.GetProfileInt("NomraFrame", "LeftPaneWidth", 0), 200u);
    // TearDown restores XDG_CONFIG_HOME but not HOME, so this test puts it back itself.
    setenv("HOME", oldHome.c_str(), 1);
}

} // namespace
