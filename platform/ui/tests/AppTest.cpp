// The application object: profile values, the recent-file list, the command
// line and the shell command.
#include <fstream>
#include <sstream>

#include "ProgramFixture.h"
#include "framework/Profile.h"
#include "ui/AfxRes.h"
#include "ui/CommandLineInfo.h"
#include "ui/RecentFileList.h"
#include "framework/Codepage.h"

namespace uitest {
namespace {

// Tests on the fixture's application, which has its main frame and one document template before a
// test body starts; the command line cases need none of that and use a plain TEST.
class App : public ProgramFixture {};

TEST_F(App, ProfileValuesRoundTripThroughTheStoreWithDefaults)
{
    // The key word and the profile name together select the settings file, so the key is set
    // before the first value is read or written.
    m_app->SetRegistryKey("UiTestKey");
    EXPECT_STREQ(m_app->m_pszRegistryKey, "UiTestKey");
    EXPECT_STREQ(m_app->m_pszProfileName, "UiTest");
    // Absent values read as their defaults.
    EXPECT_EQ(int(m_app->GetProfileInt("NomraFrame", "Status", -1)), -1);
    // An empty section name is accepted; Scale is written and read back through it below.
    EXPECT_EQ(m_app->GetProfileInt("", "Magnify", 280), 280u);
    EXPECT_STREQ(m_app->GetProfileString("Report", "Font", "Arial"), "Arial");
    EXPECT_STREQ(m_app->GetProfileString("Report", "Font"), "");
    LPBYTE data = nullptr;
    UINT bytes = 0;
    EXPECT_FALSE(m_app->GetProfileBinary("DockState\\Mainframe", "Bars", &data, &bytes));

    // A zero byte in the middle and a 255 show that the block is kept by its length, not as text
    // ending at the first zero.
    const BYTE blob[] = {1, 2, 0, 255};
    EXPECT_TRUE(m_app->WriteProfileInt("NomraFrame", "Status", 3));
    // GetProfileInt returns an unsigned value, so -120 comes back as 4294967176 and the cast to
    // int in the check restores it.
    EXPECT_TRUE(m_app->WriteProfileInt("", "Scale", -120));
    EXPECT_TRUE(m_app->WriteProfileString("Recent Search", "Search1", "Разломы"));
    EXPECT_TRUE(m_app->WriteProfileBinary("DockState\\Mainframe", "Bars", const_cast<LPBYTE>(blob), 4));

    EXPECT_EQ(m_app->GetProfileInt("NomraFrame", "Status", -1), 3u);
    EXPECT_EQ(int(m_app->GetProfileInt("", "Scale", 100)), -120);
    EXPECT_STREQ(m_app->GetProfileString("Recent Search", "Search1"), "Разломы");
    // Stops the test on failure, because the lines below read through data.
    ASSERT_TRUE(m_app->GetProfileBinary("DockState\\Mainframe", "Bars", &data, &bytes));
    ASSERT_EQ(bytes, 4u);
    EXPECT_EQ(std::vector<BYTE>(data, data + 4), std::vector<BYTE>(blob, blob + 4));
    // The buffer of a successful GetProfileBinary belongs to the caller and is released with
    // delete[].
    delete[] data;

    // The values are in the store of the key word and profile name.
    CProfileStore store("UiTestKey", "UiTest");
    // A second store object sees the value while the application is still running, so a write does
    // not wait for exit.
    EXPECT_EQ(store.GetProfileInt("NomraFrame", "Status", -1), 3u);
    EXPECT_EQ(store.GetFilePath(), m_configDir + "/UiTestKey/UiTest.ini");

    // Removing an entry and a section.
    EXPECT_TRUE(m_app->WriteProfileString("NomraFrame", "Status", nullptr));
    // A null value removed the entry, so the default comes back instead of the 3 stored earlier.
    EXPECT_EQ(int(m_app->GetProfileInt("NomraFrame", "Status", -1)), -1);
    // With a null entry name as well, the whole section goes, and Search1 with it.
    EXPECT_TRUE(m_app->WriteProfileString("Recent Search", nullptr, nullptr));
    EXPECT_STREQ(m_app->GetProfileString("Recent Search", "Search1", "none"), "none");
}

TEST_F(App, ApplicationNameFromItsStringThenFromItsModule)
{
    static const AFX_STRING_ENTRY titled[] = {{AFX_IDS_APP_TITLE, "Nomralib"}};
    CResourceModule withTitle("uitest-titled");
    withTitle.AddStrings(titled);
    CResourceModule without("uitest-untitled");
    // The two modules differ in whether they hold AFX_IDS_APP_TITLE. Without it the name falls
    // back to the one given to the module state.
    struct Case {
        CResourceModule* module;
        const char* expected;
    } cases[] = {{&withTitle, "Nomralib"}, {&without, "nomraavelib"}};
    for (const Case& c : cases) {
        AFX_MODULE_STATE state("nomraavelib", c.module);
        CWinApp app(nullptr, &state);
        app.SetRegistryKey("NomraAveLib");
        EXPECT_STREQ(app.m_pszAppName, c.expected);
        EXPECT_STREQ(app.m_pszProfileName, c.expected);
        {
            // The switch lasts until the closing brace. Inside it AfxGetApp finds the local
            // application, and after it the previous state is current again.
            AFX_MANAGE_STATE(&state);
            EXPECT_EQ(AfxGetApp(), &app);
        }
    }
    // The local applications belonged to their own module states, so the fixture's one is still
    // the current application here.
    EXPECT_EQ(AfxGetApp(), m_app.get());
}

TEST_F(App, RecentFileListKeepsNewestFirstAndItsSize)
{
    m_app->SetRegistryKey("UiTestKey");
    m_app->LoadStdProfileSettings(3);
    ASSERT_NE(m_app->m_pRecentFileList, nullptr);
    CRecentFileList& list = *m_app->m_pRecentFileList;
    EXPECT_EQ(list.GetSize(), 3);
    // Copies every slot, the unused ones as empty strings, so the result has GetSize() elements
    // and a comparison also checks that the rest is empty.
    auto names = [&list] {
        std::vector<std::string> v;
        for (int i = 0; i < list.GetSize(); ++i)
            v.push_back(list[i].GetString());
        return v;
    };
    // The steps build on one another in a single list, so their order matters. Adding b to d, c, b
    // gives b, d, c: the old place is given up and nothing drops off.
    struct Step {
        const char* add;
        std::vector<std::string> expected;
    } steps[] = {
        {"/d/a.nomra", {"/d/a.nomra", "", ""}},
        {"/d/b.nomra", {"/d/b.nomra", "/d/a.nomra", ""}},
        {"/d/c.nomra", {"/d/c.nomra", "/d/b.nomra", "/d/a.nomra"}},
        {"/d/d.nomra", {"/d/d.nomra", "/d/c.nomra", "/d/b.nomra"}},  // the oldest drops off
        {"/d/b.nomra", {"/d/b.nomra", "/d/d.nomra", "/d/c.nomra"}},  // a known one moves up
        {"/d/B.nomra", {"/d/B.nomra", "/d/b.nomra", "/d/d.nomra"}},  // another spelling, another file
    };
    for (const Step& s : steps) {
        m_app->AddToRecentFileList(s.add);
        EXPECT_EQ(names(), s.expected) << s.add;
    }
    // Opening a document adds it too.
    ASSERT_NE(Open("/d/e.nomra"), nullptr);
    // The list was B, b, d before; e goes in front and d falls out of the three slots.
    EXPECT_EQ(names(), (std::vector<std::string>{"/d/e.nomra", "/d/B.nomra", "/d/b.nomra"}));

    // Saved at exit under "Recent File List", read back in the same order.
    m_app->SaveStdProfileSettings();
    // Stored entries count from 1 while the list counts from 0, so File1 is list[0] and File3 is
    // list[2].
    EXPECT_STREQ(m_app->GetProfileString("Recent File List", "File1"), "/d/e.nomra");
    EXPECT_STREQ(m_app->GetProfileString("Recent File List", "File3"), "/d/b.nomra");
    // Reading back with two slots takes File1 and File2 only; index 1 is therefore B, and b from
    // File3 is left out.
    m_app->LoadStdProfileSettings(2);
    EXPECT_EQ(m_app->m_pRecentFileList->GetSize(), 2);
    EXPECT_STREQ((*m_app->m_pRecentFileList)[1], "/d/B.nomra");

    // The update handler names the entries for a menu.
    CCmdUI ui;
    // The offset from the first command is the list index, here 1. The menu text numbers from 1,
    // which gives the mnemonic 2.
    ui.m_nID = ID_FILE_MRU_FILE1 + 1;
    m_app->OnUpdateRecentFileMenu(&ui);
    EXPECT_STREQ(ui.m_strText, "&2 /d/B.nomra");
}

TEST_F(App, RecentFileDisplayNames)
{
    // The list has two slots and cuts displayed names to 20 characters.
    CRecentFileList list(ID_FILE_MRU_FIRST, "Recent File List", "File%d", 2, 20);
    list.Add("/home/user/maps/geology.nomra");
    CString name;
    // The last argument is the length of the directory text, 15 here. A file directly in that
    // directory is shown by its name alone.
    EXPECT_TRUE(list.GetDisplayName(name, 0, "/home/user/maps", 15));
    EXPECT_STREQ(name, "geology.nomra");
    // From another directory the 29 characters of the full path are too many: 3 of its start, 3
    // dots, a slash and the 13 of the file name make exactly 20.
    EXPECT_TRUE(list.GetDisplayName(name, 0, "/tmp", 4));
    EXPECT_STREQ(name, "/ho.../geology.nomra"); // at most 20 characters
    // Slot 1 exists but is empty, and that is reported as FALSE.
    EXPECT_FALSE(list.GetDisplayName(name, 1, "/tmp", 4));
}

TEST(CommandLine, ArgumentsBecomeTheShellCommand)
{
    // Flags start with a slash or a dash and ignore case. As a slash also starts a path, only a
    // whole known word is a flag: /p prints, but /pool/b.nomra is opened. For /pt the first plain
    // argument is the file, not the printer.
    struct Case {
        std::vector<const char*> args;
        int command;
        const char* file;
    } cases[] = {
        {{}, CCommandLineInfo::FileNew, ""},
        {{"/home/user/geology.nomra"}, CCommandLineInfo::FileOpen, "/home/user/geology.nomra"},
        {{"/p", "/maps/a.nomra"}, CCommandLineInfo::FilePrint, "/maps/a.nomra"},
        {{"-P", "a.nomra"}, CCommandLineInfo::FilePrint, "a.nomra"},
        {{"/pt", "a.nomra", "printer"}, CCommandLineInfo::FilePrintTo, "a.nomra"},
        {{"/dde"}, CCommandLineInfo::FileDDE, ""},
        {{"/Register"}, CCommandLineInfo::AppRegister, ""},
        {{"-unregserver"}, CCommandLineInfo::AppUnregister, ""},
        {{"/p"}, CCommandLineInfo::FilePrint, ""},
        {{"/pool/b.nomra"}, CCommandLineInfo::FileOpen, "/pool/b.nomra"},
        {{"/Карты/в.nomra"}, CCommandLineInfo::FileOpen, "/Карты/в.nomra"},
    };
    CResourceModule resources("uitest-cmdline");
    AFX_MODULE_STATE state("uitest-cmdline", &resources);
    CWinApp app("cmdline", &state);
    for (const Case& c : cases) {
        // argv is UTF-8 as main receives it; the parsed texts are cp1251.
        std::vector<std::string> utf8;
        // The first element is the program name and is not parsed, so the case without arguments
        // still gives FileNew with no file.
        utf8.push_back("prog");
        for (const char* a : c.args)
            utf8.push_back(cp1251::ToUtf8(a));
        // The pointers lead into the strings of utf8, so they are collected only after it is full;
        // a later push_back could move the strings and leave them dangling.
        std::vector<char*> argv;
        for (std::string& s : utf8)
            argv.push_back(&s[0]);
        app.SetCommandLine(int(argv.size()), argv.data());
        // A new object for each case, so no flag or file name carries over from the case before.
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(int(info.m_nShellCommand), c.command) << (c.args.empty() ? "" : c.args[0]);
        EXPECT_STREQ(info.m_strFileName, c.file);
    }
}

TEST_F(App, ShellCommands)
{
    CCommandLineInfo open;
    open.m_nShellCommand = CCommandLineInfo::FileOpen;
    open.m_strFileName = "/tmp/a.nomra";
    EXPECT_TRUE(m_app->ProcessShellCommand(open));
    EXPECT_EQ(m_pTemplate->GetDocuments().size(), 1u);

    // The switch is static and stays on to the end of the test; FileNew below succeeds all the
    // same. The fixture's constructor turns it off for the next test.
    CTestDoc::s_failOpen = true;
    open.m_strFileName = "/tmp/b.nomra";
    EXPECT_FALSE(m_app->ProcessShellCommand(open));

    CCommandLineInfo nothing;
    nothing.m_nShellCommand = CCommandLineInfo::FileNothing;
    EXPECT_TRUE(m_app->ProcessShellCommand(nothing));
    // Still the one document from the first command: the failed open left none behind and
    // FileNothing made none.
    EXPECT_EQ(m_pTemplate->GetDocuments().size(), 1u);

    // FileNew goes through the application's ID_FILE_NEW handler.
    CCommandLineInfo fileNew;
    // An untouched CCommandLineInfo already means FileNew.
    EXPECT_TRUE(m_app->ProcessShellCommand(fileNew));
    EXPECT_EQ(m_pTemplate->GetDocuments().size(), 2u);
}

TEST_F(App, ClosingTheMainWindowClosesEveryDocumentAndEndsTheLoop)
{
    ASSERT_NE(Open("/tmp/a.nomra"), nullptr);
    ASSERT_NE(Open("/tmp/b.nomra"), nullptr);
    // Posted rather than sent, so that the window closes inside Run and the loop itself has to
    // come to its end.
    m_pMainFrame->PostMessage(WM_CLOSE);
    EXPECT_EQ(m_app->Run(), 0);
    EXPECT_EQ(CTestDoc::s_alive, 0);
    // The fixture's destructor relies on this null: it destroys the main window only while the
    // pointer is set.
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_FALSE(AfxHasPostedMessage()); // the WM_QUIT was taken by the loop
}

} // namespace
} // namespace uitest
