// The viewer without a display: start-up and the command line, the main
// frame's placement, help, settings, the About box and the file type.
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "ViewerFixture.h"
#include "catalogview/CtlgToolBar.h"
#include "catalogview/NomraDocTemplate.h"
#include "catalogview/resource.h"
#include "ui/AfxRes.h"
#include "uictl/Dialog.h"
#include "viewer/AboutDlg.h"
#include "viewer/FileType.h"
#include "viewer/Help.h"
#include "viewer/ModuleVersions.h"
#include "viewer/SettingsDialog.h"
#include "viewer/resource.h"

namespace viewertest {
namespace {

// Each test runs the viewer's application object in the test process, on a fresh ViewerBase with
// its own temporary profile and data folder. Most call Start, which runs InitApplication and
// InitInstance, and then read the result through MainFrame(), CatalogWindows() and the recorded
// message boxes. Dialogs are driven by the onModal hook: a command message opens the dialog, and
// the hook inspects it and presses the button that ends it. The hooks for dialogs, the help opener
// and the screen metrics are not part of the fixture, so a test that sets one puts it back to null
// itself.
class Viewer : public ::testing::Test, protected ViewerBase {};

// Compared as a whole with the recorded message, line break included.
const char kReadError[] = "Ошибка чтения файла эталонной базы.\nФайл испорчен или не той версии.";

TEST_F(Viewer, StartWithTheSampleLibraryOpensItInACatalogWindow)
{
    ASSERT_TRUE(Start({NOMRA_SAMPLE_LIBRARY}));
    ASSERT_NE(MainFrame(), nullptr);
    EXPECT_TRUE(MainFrame()->IsWindowVisible());
    ASSERT_EQ(CatalogWindows().size(), 1u);
    EXPECT_NE(CatalogWindows()[0]->m_pCtlgTree, nullptr);
    // The toolbar pointer is static, shared by the catalog windows; a start without a document
    // leaves it null.
    EXPECT_NE(CNomraFrame::m_wndToolBar, nullptr);
    EXPECT_TRUE(m_messages.Messages().empty());
    // The main frame has its own toolbar and the status bar with its four panes.
    EXPECT_EQ(MainFrame()->m_wndToolBar.GetCount(), 10);
    EXPECT_EQ(MainFrame()->m_wndStatusBar.GetCount(), 4);
    EXPECT_STREQ(m_app->m_pszRegistryKey, "Ostrel");
    EXPECT_STREQ(m_app->m_pszAppName, "Nomralib");
    // The document area starts below both toolbars.
    CRect bar;
    // GetWindowRect answers in screen coordinates, while the document area is given in the main
    // frame's client coordinates, so the rectangle is converted before the two are compared.
    CNomraFrame::m_wndToolBar->GetWindowRect(&bar);
    MainFrame()->ScreenToClient(&bar);
    EXPECT_GT(bar.top, 0);
    // A rectangle's bottom lies just outside it, so an area starting exactly at bar.bottom does
    // not overlap the bar.
    EXPECT_GE(MainFrame()->GetMDIClientRect().top, bar.bottom);
}

TEST_F(Viewer, StartWithAPathThatCannotBeOpenedEndsAfterTheMessage)
{
    std::string bad = m_dir + "/bad.nomra";
    // The unnamed stream is destroyed at the end of this statement, so the text is on disk before
    // Start opens the file.
    std::ofstream(bad) << "garbage";
    EXPECT_FALSE(Start({bad}));
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_EQ(m_messages.Messages()[0].text, kReadError);
    // CatalogWindows gives an empty list for a null main frame too, so this can be asked after a
    // failed start.
    EXPECT_TRUE(CatalogWindows().empty());
}

TEST_F(Viewer, StartWithoutArgumentsShowsTheMainFrameWithoutADocument)
{
    ASSERT_TRUE(Start({}));
    ASSERT_NE(MainFrame(), nullptr);
    EXPECT_TRUE(MainFrame()->IsWindowVisible());
    EXPECT_TRUE(CatalogWindows().empty());
    EXPECT_EQ(CNomraFrame::m_wndToolBar, nullptr);
    EXPECT_TRUE(m_messages.Messages().empty());
    // The help path ends in ".chm".
    CString help = m_app->m_pszHelpFilePath;
    EXPECT_EQ(help.Right(4), ".chm");
}

TEST_F(Viewer, ShellCommandsFollowTheViewersRules)
{
    struct Case {
        const char* name;
        // decltype of an enumerator gives the enumeration's type without having to name it.
        decltype(CCommandLineInfo::FileNew) command;
        const char* file;
        decltype(CCommandLineInfo::FileNew) result;
    } cases[] = {
        {"open", CCommandLineInfo::FileOpen, "a.nomra", CCommandLineInfo::FileOpen},
        {"print becomes open", CCommandLineInfo::FilePrint, "a.nomra", CCommandLineInfo::FileOpen},
        {"print to becomes open", CCommandLineInfo::FilePrintTo, "a.nomra", CCommandLineInfo::FileOpen},
        {"new without a file does nothing", CCommandLineInfo::FileNew, "", CCommandLineInfo::FileNothing},
        {"DDE stays", CCommandLineInfo::FileDDE, "", CCommandLineInfo::FileDDE},
        {"register stays", CCommandLineInfo::AppRegister, "", CCommandLineInfo::AppRegister},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCommandLineInfo info;
        info.m_nShellCommand = c.command;
        info.m_strFileName = c.file;
        // Static and working on info in place, so no Start is needed: FilePrint with a.nomra goes
        // in and FileOpen comes out.
        CNomralibApp::AdjustShellCommand(info);
        EXPECT_EQ(info.m_nShellCommand, c.result);
    }
}

TEST_F(Viewer, MainFramePlacementIsUsedOnlyWhenCompleteAndStaysOnScreen)
{
    AfxSetScreenMetricsProvider([] {
        AFX_SCREEN_METRICS m;
        m.cxScreen = 1280;
        m.cyScreen = 1024;
        // The work area begins 24 below the screen's top, and the expected rectangles include that
        // offset: a stored top of 10 becomes 34 and a bottom of 610 becomes 634. A left of 3000 is
        // pulled back to 1248, which is 32 short of the 1280 wide screen, and the width of 800 is
        // kept, giving a right of 2048.
        m.rcWork = RECT{0, 24, 1280, 1024};
        return m;
    });
    struct Case {
        const char* name;
        // A value of -1 means that the entry is left out of the profile.
        int status, top, left, bottom, right;
        bool used;
        CRect rect;
    } cases[] = {
        {"all five", 1, 10, 20, 610, 820, true, CRect(20, 34, 820, 634)},
        {"left beyond the screen", 1, 10, 3000, 610, 3800, true, CRect(1248, 34, 2048, 634)},
        {"right missing", 1, 10, 20, 610, -1, false, CRect()},
        {"top missing", 1, -1, 20, 610, 820, false, CRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_app->InitApplication();
        m_app->SetRegistryKey("Ostrel");
        // A null entry name removes the whole section. Closing the frame in the previous pass
        // stored a full placement, which would otherwise supply the very entry that a "missing"
        // case leaves out.
        m_app->WriteProfileString("MainFrame", nullptr, nullptr);
        const char* names[] = {"Status", "Top", "Left", "Bottom", "Right"};
        int values[] = {c.status, c.top, c.left, c.bottom, c.right};
        // names and values are matched by index, so both arrays must keep the same order.
        for (int i = 0; i < 5; ++i)
            if (values[i] != -1)
                m_app->WriteProfileInt("MainFrame", names[i], values[i]);
        CMainFrame* pFrame = new CMainFrame;
        ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME));
        CRect r;
        // Taken before the close, since the stored values are compared with it once the window has
        // been told to go.
        pFrame->GetWindowRect(&r);
        if (c.used)
            EXPECT_EQ(r, c.rect);
        else
            EXPECT_NE(r.left, c.rect.left + 20);
        // Closing stores the placement again.
        m_app->m_pMainWnd = pFrame;
        pFrame->SendMessage(WM_CLOSE);
        // The corrected position is what gets stored: 1248 in the second case, not the 3000 read
        // at the start. The default of -1 would show a missing entry.
        EXPECT_EQ(int(m_app->GetProfileInt("MainFrame", "Left", -1)), r.left);
        EXPECT_EQ(int(m_app->GetProfileInt("MainFrame", "Bottom", -1)), r.bottom);
    }
    AfxSetScreenMetricsProvider(nullptr);
}

TEST_F(Viewer, HelpPathEndsInChmOnlyForTheUpperCaseEnding)
{
    struct {
        const char* path;
        const char* chm;
    } cases[] = {
        {"/opt/nomralib/Nomralib.HLP", "/opt/nomralib/Nomralib.chm"},
        {"/a.HLP/b.HLP", "/a.chm/b.chm"},
        {"/opt/nomralib/Nomralib.hlp", "/opt/nomralib/Nomralib.hlp"},
        {"/opt/nomralib/Nomralib", "/opt/nomralib/Nomralib"},
    };
    // The replacement is case-sensitive and not limited to the end of the path: /a.HLP/b.HLP
    // changes in the folder name as well, while .hlp and a path without an ending come back as
    // they were.
    for (const auto& c : cases)
        EXPECT_EQ(HelpPathForChm(c.path), c.chm) << c.path;
}

TEST_F(Viewer, HelpOpensAnExistingFileWithTheOpenerAndReportsAMissingOne)
{
    std::vector<std::string> opened;
    // Stands in for the desktop's opener and only notes the path, so no help program is launched.
    SetHelpOpener([&](const CString& path) {
        opened.push_back(path.GetString());
        return TRUE;
    });
    std::string file = m_dir + "/Справка.chm";
    // The literal is cp1251 but the file is created under its UTF-8 name. ShowHelpFile takes the
    // cp1251 path and has to convert it both to find the file and to hand it to the opener.
    std::ofstream(cp1251::ToUtf8(file)) << "help";
    EXPECT_TRUE(ShowHelpFile(file.c_str()));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], cp1251::ToUtf8(file));
    EXPECT_TRUE(m_messages.Messages().empty());
    EXPECT_FALSE(ShowHelpFile((m_dir + "/absent.chm").c_str()));
    // Still one: the missing file was reported without calling the opener.
    EXPECT_EQ(opened.size(), 1u);
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_EQ(m_messages.Messages()[0].text, CString("Файл справки не найден:\n") + (m_dir + "/absent.chm").c_str());
    // The opener holds a reference to the local list, so it must not outlive this test.
    SetHelpOpener(nullptr);
}

TEST_F(Viewer, HelpShortcutWithoutALibraryAsksToOpenOne)
{
    ASSERT_TRUE(Start({}));
    // The 3 is wParam, which marks the message as the help shortcut; the 7 is lParam.
    MSG msg{MainFrame()->m_hWnd, WM_HELP_SHORTCUT, 3, 7, 0, {0, 0}};
    MainFrame()->PreTranslateMessage(&msg);
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_EQ(m_messages.Messages()[0].text, "Для работы со справкой откройте файл эталонной базы");
    // Another wParam is no help shortcut.
    msg.wParam = 2;
    MainFrame()->PreTranslateMessage(&msg);
    // The recorder is not cleared in between, so an unchanged count means that no second message
    // appeared.
    EXPECT_EQ(m_messages.Messages().size(), 1u);
}

TEST_F(Viewer, SettingsShowTheProfileValuesAndOkWritesThem)
{
    ASSERT_TRUE(Start({}));
    m_app->WriteProfileInt("", "Scale", 0);
    m_app->WriteProfileInt("", "Magnify", 300);
    // Cancel has to come first: it leaves the profile untouched, so the second pass meets the same
    // starting values. After OK the grid would show 150 instead of 10.
    for (bool bOk : {false, true}) {
        SCOPED_TRACE(bOk);
        AfxGetDialogHooks().onModal = [bOk](CDialog& dialog) {
            CSettingsDialog& dlg = static_cast<CSettingsDialog&>(dialog);
            CPropertyGridCtrl& grid = dlg.m_wndGrid;
            ASSERT_EQ(grid.GetCategoryCount(), 2);
            EXPECT_EQ(grid.GetCategoryName(0), "Масштаб знаков");
            EXPECT_EQ(grid.GetCategoryName(1), "Интерфейс");
            EXPECT_TRUE(grid.IsExpanded(0) && grid.IsExpanded(1));
            ASSERT_EQ(grid.GetItemCount(), 3);
            EXPECT_EQ(grid.GetItem(0).strName, "Нормальный");
            EXPECT_EQ(grid.GetItem(0).strDescription, "Масштаб условного знака в списке или в таблице, x100");
            EXPECT_EQ(grid.GetItem(1).strName, "Просмотр");
            EXPECT_EQ(grid.GetItem(2).strName, "Повторное обновление окна Html");
            EXPECT_EQ(grid.GetItem(2).nKind, CPropertyGridCtrl::kindBool);
            // A stored scale of 0 comes in as the smallest usable one.
            EXPECT_EQ(grid.GetValueText(0), "10");
            EXPECT_EQ(grid.GetValueText(1), "300");
            EXPECT_EQ(grid.GetValueText(2), "Нет");
            // Item 0 is the scale and item 2 the yes/no setting. The edit reaches m_nScale at
            // once, before a button is pressed; only the profile waits for OK.
            EXPECT_TRUE(grid.NumberFromUser(0, 150));
            EXPECT_TRUE(grid.NumberFromUser(2, 1));
            EXPECT_EQ(dlg.m_nScale, 150);
            dialog.PressButton(bOk ? IDOK : IDCANCEL);
        };
        m_app->m_pMainWnd->SendMessage(WM_COMMAND, ID_SETTINGS);
        AfxGetDialogHooks().onModal = nullptr;
        // Cancel keeps the raw 0, so the 10 shown in the grid is not written back merely by
        // opening the dialog.
        EXPECT_EQ(int(m_app->GetProfileInt("", "Scale", -1)), bOk ? 150 : 0);
        // The entry did not exist before, so after Cancel the default -1 comes back.
        EXPECT_EQ(int(m_app->GetProfileInt("", "ForceHtmlReload", -1)), bOk ? 1 : -1);
        EXPECT_EQ(int(m_app->GetProfileInt("", "Magnify", -1)), 300);
    }
}

TEST_F(Viewer, AboutListsFiveModulesWithTheLastOnTop)
{
    ASSERT_TRUE(Start({}));
    std::vector<std::string> rows;
    AfxGetDialogHooks().onModal = [&](CDialog& dialog) {
        CAboutDlg& dlg = static_cast<CAboutDlg&>(dialog);
        EXPECT_EQ(dlg.m_wndVersions.GetColumnText(0), "Версии модулей");
        // The rows are copied out while the dialog is open and checked after it has closed.
        for (int i = 0; i < dlg.m_wndVersions.GetItemCount(); ++i)
            rows.push_back(dlg.m_wndVersions.GetItemText(i, 0).GetString());
        dialog.PressButton(IDOK);
    };
    m_app->m_pMainWnd->SendMessage(WM_COMMAND, ID_APP_ABOUT);
    AfxGetDialogHooks().onModal = nullptr;
    // Stops the test here if the count differs, as the checks below index rows 0 to 4.
    ASSERT_EQ(rows.size(), 5u);
    // The module the program does not load stands for the program's own file.
    EXPECT_EQ(rows[0], std::string(ModuleVersionRow("nomralib.exe").GetString()));
    EXPECT_NE(rows[1].find("librendercore.so  Версия 1.0.0 build 1"), std::string::npos) << rows[1];
    EXPECT_NE(rows[2].find("libcatalogview.so  Версия "), std::string::npos) << rows[2];
    EXPECT_NE(rows[3].find("libnomralib32.so  Версия "), std::string::npos) << rows[3];
    EXPECT_EQ(rows[4], rows[0]);
}

TEST_F(Viewer, FileTypeIsRegisteredOnceAndAChangedRegistrationIsKept)
{
    ASSERT_TRUE(Start({}));
    std::string mime = cp1251::ToUtf8(FileTypeMimePath().GetString());
    std::string desktop = cp1251::ToUtf8(FileTypeDesktopPath().GetString());
    EXPECT_EQ(mime, m_dir + "/data/mime/packages/nomralib.xml");
    std::stringstream xml, entry;
    // The unnamed stream lives until the end of the statement, long enough for its buffer to be
    // copied. A missing file leaves xml empty, and the searches below then fail.
    xml << std::ifstream(mime).rdbuf();
    entry << std::ifstream(desktop).rdbuf();
    EXPECT_NE(xml.str().find("<glob pattern=\"*.nomra\"/>"), std::string::npos);
    EXPECT_NE(xml.str().find("<comment>Nomralib Document</comment>"), std::string::npos);
    EXPECT_NE(entry.str().find("MimeType=application/x-nomra;"), std::string::npos);
    // In a desktop entry %f is where the path of the opened file is put; here it must end its
    // line.
    EXPECT_NE(entry.str().find(" %f\n"), std::string::npos);
    // The user's own change survives the next start.
    std::ofstream(desktop) << "[Desktop Entry]\nName=Mine\n";
    CNomraDocTemplate* pTemplate = static_cast<CNomraDocTemplate*>(m_app->GetFirstDocTemplate());
    // The result is true although the entry is left alone, so true does not mean that something
    // was written.
    EXPECT_TRUE(RegisterFileTypeOnce(pTemplate, "/usr/bin/Nomralib"));
    std::stringstream again;
    again << std::ifstream(desktop).rdbuf();
    EXPECT_EQ(again.str(), "[Desktop Entry]\nName=Mine\n");
}

} // namespace
} // namespace viewertest
