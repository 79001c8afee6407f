// The extension log on its own: stamps from a given clock, flags, bounded
// formatting of texts of any length, data never read as a format, stop and
// failures.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ExtensionLog.h"
#include "testsupport/LibraryFiles.h"
#include "framework/MessageBox.h"

namespace fs = std::filesystem;

namespace {

using nomra32av::CExtensionLog;

// Takes the month as people write it and lowers it by one, because tm_mon counts from zero: At(3,
// 7, 9, 5, 1) stores tm_mon 2, and the stamp must show 03 again. The year and weekday stay zero,
// since no expected stamp contains them.
std::tm At(int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

class OgdExtensionLog : public ::testing::Test {
protected:
    std::string Path() const { return m_folder.File("nomra32av.LOG"); }
    std::string Text() const
    {
        // Binary mode keeps line ends exactly as written. A missing file also reads as an empty
        // string, so a test that cares whether the log exists has to ask the file system.
        std::ifstream in(Path(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A log on a clock that reads 7 March, 9:05:01.
    std::unique_ptr<CExtensionLog> MakeLog()
    {
        return std::make_unique<CExtensionLog>(Path().c_str(), [] { return At(3, 7, 9, 5, 1); });
    }

    TempDir m_folder;
};

TEST_F(OgdExtensionLog, StampIsMonthDayAndTime)
{
    const struct {
        std::tm time;
        const char* stamp;
    } cases[] = {
        {At(3, 7, 9, 5, 1), "[03-07 09:05:01] "},
        {At(12, 31, 23, 59, 59), "[12-31 23:59:59] "},
        {At(1, 1, 0, 0, 0), "[01-01 00:00:00] "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(CExtensionLog::Stamp(c.time)), c.stamp);
}

TEST_F(OgdExtensionLog, NothingIsWrittenBeforeTheLogIsOpened)
{
    auto log = MakeLog();
    EXPECT_TRUE(log->IsStopped());
    EXPECT_FALSE(log->IsOpen());
    // Writing to a log that was never opened is allowed: the text is dropped and no file is made.
    log->Write("lost\n");
    EXPECT_FALSE(fs::exists(Path()));
}

TEST_F(OgdExtensionLog, OpeningTruncatesAnOldLog)
{
    std::ofstream(Path()) << "an old log\n";
    auto log = MakeLog();
    log->Open();
    EXPECT_TRUE(log->IsOpen());
    EXPECT_FALSE(log->IsStopped());
    // An empty file here also shows that Open() itself writes no line.
    EXPECT_EQ(Text(), "");
}

TEST_F(OgdExtensionLog, EveryWriteCallHasItsOwnStamp)
{
    auto log = MakeLog();
    log->Open();
    // The stamp belongs to the call, not to the line. This text has no line end, so the stamp of
    // the following "Ok." lands in the middle of the line. %6d pads 2001 to "  2001".
    log->Write("[ogdGetSymbol] Requesting symbol ID=%6d...", 2001);
    log->Write("Ok.\n");
    log->SetTimestamps(false);
    log->Write("plain %s\n", "text");
    EXPECT_EQ(Text(), "[03-07 09:05:01] [ogdGetSymbol] Requesting symbol ID=  2001...[03-07 09:05:01] Ok.\n"
                      "plain text\n");
}

TEST_F(OgdExtensionLog, DataIsNeverReadAsAFormat)
{
    auto log = MakeLog();
    log->Open();
    log->SetTimestamps(false);
    // The argument is full of conversions. If the finished text were formatted a second time, %s
    // and %n would use arguments that nobody passed.
    log->Write("Opening \"%s\".\n", "C:\\%s%n%d%x\\100%.nomra");
    EXPECT_EQ(Text(), "Opening \"C:\\%s%n%d%x\\100%.nomra\".\n");
}

TEST_F(OgdExtensionLog, TextsLongerThanTheFormatAreWrittenWhole)
{
    auto log = MakeLog();
    log->Open();
    log->SetTimestamps(false);
    // Long enough that a fixed buffer of a few kilobytes would cut it.
    const std::string path(5000, 'x');
    log->Write("Using %s\n", path.c_str());
    EXPECT_EQ(Text(), "Using " + path + "\n");
}

TEST_F(OgdExtensionLog, ClockCaptureIsOneWrite)
{
    auto log = MakeLog();
    log->Open();
    // One stamp stands before the caption, and the given text follows on the next line without its
    // own.
    log->ClockCapture("header line\n");
    EXPECT_EQ(Text(), "[03-07 09:05:01] [Clock Capture]\nheader line\n");
}

TEST_F(OgdExtensionLog, StopWritesItsLineAndEndsTheLog)
{
    auto log = MakeLog();
    log->Open();
    log->Write("END NOMRA32AV LOG\n");
    log->Stop();
    EXPECT_TRUE(log->IsStopped());
    EXPECT_FALSE(log->IsOpen());
    log->Write("after the end\n");
    EXPECT_EQ(Text(), "[03-07 09:05:01] END NOMRA32AV LOG\n[03-07 09:05:01] Log stopped.\n");
}

TEST_F(OgdExtensionLog, AFolderThatCannotBeWrittenLeavesTheLogClosed)
{
    CMessageRecorder boxes;
    CExtensionLog log(m_folder.File("no/such/folder/nomra32av.LOG").c_str(), [] { return At(1, 1, 0, 0, 0); });
    log.Open();
    EXPECT_FALSE(log.IsOpen());
    EXPECT_TRUE(log.IsStopped());
    log.Write("nothing\n");
    // Neither the failed Open() nor the dropped Write() shows a box.
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST_F(OgdExtensionLog, AFailingWriteIsReportedAndTheNextIsTried)
{
    CMessageRecorder boxes;
    // On Linux this device opens normally and fails when data is written, so Open() succeeds and
    // the error comes from Write().
    CExtensionLog log("/dev/full", [] { return At(1, 1, 0, 0, 0); });
    log.Open();
    ASSERT_TRUE(log.IsOpen());
    log.Write("first\n");
    log.Write("second\n");
    EXPECT_TRUE(log.IsOpen());
    // Two failed writes give two boxes, so the first failure neither closes the log nor silences
    // later reports.
    ASSERT_EQ(boxes.Messages().size(), 2u);
    EXPECT_FALSE(std::string(boxes.Messages()[0].text).empty());
}

} // namespace
