// The host program run as a person runs it, from a folder of its own: its
// script of calls, its printed results and the log the plug-in writes beside
// it, line by line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "PluginFixture.h"
#include "testsupport/Command.h"

namespace fs = std::filesystem;

namespace {

// The trailing space is part of the pattern, so removing a stamp leaves just the written text.
const std::regex kStamp(R"(\[\d\d-\d\d \d\d:\d\d:\d\d\] )");

// Each test gets its own folder with a copy of the host, the script, the settings and the log.
// Run() fills m_out and m_err and returns the exit code; a second Run() in the same test replaces
// both texts and the script but finds the files left by the first.
class OgdHostScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The host is copied because the log is read from the folder the host lies in. Run in
        // place, it would leave its log among the build results, and tests could overwrite each
        // other's.
        fs::copy_file(NOMRA32AV_HOST, m_dir.File("nomra32av_host"));
        fs::permissions(m_dir.File("nomra32av_host"), fs::perms::owner_all);
    }

    // Runs the script with the copy of the host in the test's folder (and the
    // host's option, when there is one); the exit code.
    int Run(const std::string& script, const std::string& option = "")
    {
        // The temporary stream closes at the end of this statement, so the whole script is on disk
        // before the host starts.
        std::ofstream(m_dir.File("script.txt")) << script;
        testsupport::CommandOptions options;
        options.folder = m_dir.Path();
        options.errors = testsupport::Errors::Capture;
        // Settings go below the test's folder, so the user's own settings neither influence the
        // run nor get changed.
        options.environment = {"XDG_CONFIG_HOME=" + m_dir.File("config")};
        std::vector<std::string> argv = {m_dir.File("nomra32av_host"), "--plugin", NOMRA32AV_PLUGIN};
        if (!option.empty())
            argv.push_back(option);
        // The script comes last, after the optional switch. Its bare name relies on the run taking
        // place in options.folder.
        argv.push_back("script.txt");
        const auto run = testsupport::RunCommand(argv, options);
        m_out = run.output;
        m_err = run.errors;
        return run.status;
    }
    std::string Log() const { return ReadText(m_dir.File("nomra32av.LOG")); }
    const std::string& Out() const { return m_out; }
    const std::string& Err() const { return m_err; }
    static std::string WithoutStamps(const std::string& log) { return std::regex_replace(log, kStamp, ""); }
    static int Stamps(const std::string& log)
    {
        // Counts stamps anywhere in the text, including those in the middle of a line, so it
        // counts writes and not lines.
        return int(std::distance(std::sregex_iterator(log.begin(), log.end(), kStamp), std::sregex_iterator()));
    }
    // The log after its three opening lines, which are checked on the way.
    static std::string AfterHeader(const std::string& log)
    {
        const std::string text = WithoutStamps(log);
        std::istringstream lines(text);
        std::string capture, header, model;
        std::getline(lines, capture);
        std::getline(lines, header);
        std::getline(lines, model);
        EXPECT_EQ(capture, "[Clock Capture]");
        EXPECT_NE(header.find("nomra32av"), std::string::npos) << header;
        EXPECT_NE(header.find('@'), std::string::npos) << header;
        // rfind with position 0 can match only at the start, so this asks whether the line begins
        // with "Using /", that is, whether the model's path is absolute.
        EXPECT_EQ(model.rfind("Using /", 0), 0u) << model;
        EXPECT_NE(model.find("libnomralib32.so"), std::string::npos) << model;
        // getline drops the line ends, so 3 is added for them: header lines of 15, 40 and 60
        // characters make the rest start at 118.
        return text.substr(capture.size() + header.size() + model.size() + 3);
    }

    TempDir m_dir;
    std::string m_out, m_err;
};

TEST_F(OgdHostScript, EveryLogLineByteForByte)
{
    const std::string sample = NOMRA32AV_SAMPLE;
    // The names h, teeth and tooth keep a result for later lines. The order matters: symbol 1 is
    // requested while no library is open, the sample is opened twice to get the "already open"
    // answer, and the last open fails after the close. Failed calls still leave the exit code at
    // 0.
    ASSERT_EQ(Run("ogdGetLibrary\n"
                  u8"ogdSetLibrary \"/карты/Геология.nomra\"\n"
                  "ogdGetLibrary\n"
                  "ogdGetSymbol 1\n"
                  "ogdOpenLibrary \"" + sample + "\"\n"
                  "ogdOpenLibrary \"" + sample + "\"\n"
                  "ogdGetSymbolType 2013\n"
                  "h = ogdGetSymbol 2013\n"
                  "ogdGetSymbol 99999\n"
                  "ogdGetLayers h\n"
                  "teeth = ogdGetSymbolLayer h 2\n"
                  "tooth = ogdGetPenMarker teeth\n"
                  "ogdGetMarkerFont tooth\n"
                  "ogdGetFillSymbol 2013\n"
                  "ogdGetFillSymbol 4001\n"
                  "ogdGetOutlineSymbol 4001\n"
                  "ogdGetSymbolType 12345\n"
                  "ogdCloseLibrary\n"
                  "ogdOpenLibrary \"/no/such.nomra\"\n"),
              0)
        << Err();
    const std::string log = Log();
    // Stamps change with the clock, so they are removed before the comparison and counted
    // separately below. ogdSetLibrary and ogdGetPenMarker appear in the script but write no line.
    EXPECT_EQ(AfterHeader(log),
              "[ogdGetLibrary] Return value:\"\"\n"
              "[ogdGetLibrary] Return value:\"/карты/Геология.nomra\"\n"
              "[ogdGetSymbol] Requesting symbol ID=     1...Failed.\n"
              "[ogdOpenLibrary] Opening \"" + sample + "\".\n"
              "[ogdOpenLibrary] CNOMRA32Library::Open() success.\n"
              "[ogdOpenLibrary] Opening \"" + sample + "\".\n"
              "[ogdOpenLibrary] Lib is already open.\n"
              "[ogdGetSymbolType] Quering symbol type ID=  2013...PEN\n"
              "[ogdGetSymbol] Requesting symbol ID=  2013...Ok.\n"
              "[ogdGetSymbol] Requesting symbol ID= 99999...Failed.\n"
              "[ogdGetLayers] Return value=2\n"
              "[ogdGetSymbolLayer] Returning layer 2 for symbol 2013.\n"
              "[ogdGetMarkerFont] Return value: \"NomraGeo\"\n"
              "[ogdGetFillSymbol] Requesting symbol ID=  2013...Requested symbol is not composite.\n"
              "[ogdGetFillSymbol] Requesting symbol ID=  4001...Ok.\n"
              "[ogdGetOutlineSymbol] Requesting symbol ID=  4001...Ok.\n"
              "[ogdGetSymbolType] Quering symbol type ID= 12345...Error\n"
              "[ogdCloseLibrary] Unloading library file.\n"
              "[ogdOpenLibrary] Opening \"/no/such.nomra\".\n"
              "[ogdOpenLibrary] CNOMRA32Library::Open() failed.\n"
              "END NOMRA32AV LOG\n"
              "Log stopped.\n");
    // One stamp per write: the clock capture with the header and the model's
    // path, 20 lines, 8 outcomes written after their request, and the closing two.
    EXPECT_EQ(Stamps(log), 2 + 20 + 8 + 2);
    // The comparison above cannot see where stamps stood. This checks that a request and its
    // outcome are two writes, with the second stamp between the dots and "Ok.".
    EXPECT_TRUE(std::regex_search(log, std::regex(R"(ID=  2013\.\.\.\[\d\d-\d\d \d\d:\d\d:\d\d\] Ok\.\n)")));
    // The message box of the fetch without a library, shown on the host's error output.
    EXPECT_NE(Err().find(u8"Для выполнения операции необходимо открыть библиотеку."), std::string::npos) << Err();
}

// A host without windows: no splash at load, and every dialog is cancelled.
TEST_F(OgdHostScript, DialogsWithoutWindowsAreCancelled)
{
    // Without a window each call must return at once, or the script would hang. The two property
    // dialogs give "0", the folder dialog gives NULL, and ogdPropDialog has no result to print.
    ASSERT_EQ(Run("ogdFrameProperties\n"
                  "ogdLayerProperties \"Roads;LINE;L_CODE;B_CODE\"\n"
                  u8"ogdBrowseForFolder \"Папка\"\n"
                  "ogdPropDialog\n"
                  "ogdGetScale\n"),
              0)
        << Err();
    EXPECT_EQ(Out(), "ogdFrameProperties() = \"0\"\n"
                     "ogdLayerProperties(\"Roads;LINE;L_CODE;B_CODE\") = \"0\"\n"
                     u8"ogdBrowseForFolder(\"Папка\") = NULL\n"
                     "ogdPropDialog()\n"
                     "ogdGetScale() = 1\n");
    // A cancelled dialog must not save anything, so not even the settings file is created.
    EXPECT_FALSE(fs::exists(m_dir.File("config/Ostrel/nomra32av.ini")));
}

TEST_F(OgdHostScript, EachLoadStartsTheLogAnew)
{
    // The plug-in is unloaded and loaded again inside one host process, so the log is opened twice
    // in one run.
    ASSERT_EQ(Run("ogdGetLibrary\nunload\nload\nogdGetInfo\n"), 0) << Err();
    const std::string log = Log();
    EXPECT_EQ(log.find("[ogdGetLibrary]"), std::string::npos) << "the second load truncates";
    // ogdGetInfo writes no line, so the closing lines follow the header directly.
    EXPECT_EQ(AfterHeader(log), "END NOMRA32AV LOG\nLog stopped.\n");
    // Two stamps for the opening (capture with header, model path) and two for the closing lines.
    // Anything kept from the first load would raise the count.
    EXPECT_EQ(Stamps(log), 4);
    EXPECT_EQ(Out(), "ogdGetLibrary() = \"\"\nunload\nload\nogdGetInfo() = \"NMRA_OGDX_270102\"\n");

    // A new process must truncate as well: if it appended, the first run's closing lines would
    // come before the second header and AfterHeader() would return more than this.
    ASSERT_EQ(Run("ogdSetParam\n"), 0) << Err();
    EXPECT_EQ(AfterHeader(Log()), "END NOMRA32AV LOG\nLog stopped.\n");
}

TEST_F(OgdHostScript, AHostThatEndsWithoutUnloadingGetsTheClosingLines)
{
    const std::string sample = NOMRA32AV_SAMPLE;
    // The switch makes the host end without unloading the plug-in, with a library still open and a
    // symbol still held. The closing lines must be written all the same.
    ASSERT_EQ(Run("ogdOpenLibrary \"" + sample + "\"\n"
                  "fill = ogdGetSymbol 3209\n"
                  "ogdGetFillType fill\n",
                  "--keep-loaded"),
              0)
        << Err();
    // Only the tail is matched, so the test does not depend on how the host prints the argument.
    EXPECT_NE(Out().find(") = 9\n"), std::string::npos) << Out();
    const std::string log = WithoutStamps(Log());
    // 31 is the length of both closing lines: 18 for "END NOMRA32AV LOG" and 13 for "Log
    // stopped.", each with its line end. If either line changes, this number must change too.
    EXPECT_EQ(log.substr(log.size() - 31), "END NOMRA32AV LOG\nLog stopped.\n");
}

TEST_F(OgdHostScript, PrintsResultsAndGoesOnAfterAFaultyLine)
{
    const std::string sample = NOMRA32AV_SAMPLE;
    EXPECT_EQ(Run("ogdOpenLibrary \"" + sample + "\"\n"
                  "line = ogdGetSymbol 2016\n"
                  "ticks = ogdGetSymbolLayer line 2\n"
                  "ogdNoSuchFunction 1\n"
                  "ogdGetPenDash ticks\n"
                  "ogdGetPenDash nothing\n"
                  "ogdGetFillFlags ticks\n"
                  "ogdGetPenTemplate ticks\n"
                  "ogdGetUnits\n"),
              1);
    const std::string out = Out();
    EXPECT_NE(out.find(") = 6.8031497\n"), std::string::npos) << out;
    EXPECT_NE(out.find(") = NULL\n"), std::string::npos) << out;
    EXPECT_NE(out.find(") = \"5000\"\n"), std::string::npos) << out;
    EXPECT_NE(out.find("ogdGetUnits() = 1\n"), std::string::npos) << out;
    EXPECT_NE(Err().find("line 4: no function ogdNoSuchFunction"), std::string::npos) << Err();
    EXPECT_NE(Err().find("line 6: ogdGetPenDash: no value named nothing"), std::string::npos) << Err();
}

TEST_F(OgdHostScript, IndexAndQueryCallsAndTheLayoutInTheLog)
{
    const std::string sample = NOMRA32AV_SAMPLE;
    // Asking for map 1 when the count is 0 is an ordinary call with the answer NULL, not a script
    // error, so the exit code stays 0.
    EXPECT_EQ(Run("ogdOpenLibrary \"" + sample + "\"\n"
                  "ogdGetMapCount\n"
                  "ogdGetMapName 1\n"
                  "ogdGetThemeCount 1\n"
                  "ogdGetThemeName 1 1\n"
                  "ogdGetAttributes 3001\n"
                  "ogdBuildIndex \"%s%n%d\"\n"
                  "ogdBuildIndex2 \"a\" 1\n"
                  "ogdBuildFormattedText \"a\" \"Arial\" \"Bold\" 1000 200 0\n"
                  "ogdGetTextWidth \"a\" \"Arial,Regular,10\"\n"),
              0)
        << Err();
    const std::string out = Out();
    EXPECT_NE(out.find("ogdGetMapCount() = 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("ogdGetMapName(1) = NULL\n"), std::string::npos) << out;
    EXPECT_NE(out.find("ogdGetThemeCount(1) = 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("ogdGetThemeName(1, 1) = NULL\n"), std::string::npos) << out;
    EXPECT_NE(out.find("ogdGetAttributes(3001) = \"INDEX;0;0;Arial,Bold,10;0\"\n"), std::string::npos) << out;
    // A destination of one byte has room for the closing NUL alone, so the call returns 1 and the
    // host prints an empty text.
    EXPECT_NE(out.find("ogdBuildIndex2(\"a\", 1) = 1 \"\"\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Arial|Bold|"), std::string::npos) << out;
    // The layout string goes into the log as data, never as a format.
    const std::string log = WithoutStamps(Log());
    // The markup comes back as the text field of a layout record, between two bars. Used as a
    // format, its %n would write through an argument that does not exist.
    EXPECT_NE(log.find("|%s%n%d|\n"), std::string::npos) << log;
}

} // namespace
