// The message-box sink: recording, default answers, the headless default.
#include <gtest/gtest.h>

#include "framework/Exception.h"
#include "framework/MessageBox.h"

namespace {

// Checks which button answers a message box and where the box goes when nobody can click it. A
// CMessageRecorder takes over the sink while it lives, stores each box and supplies the reply;
// with no recorder the text goes to stderr and the default button is returned. Exceptions report
// through the same path.
TEST(MessageBox, DefaultButtons)
{
    struct Case {
        UINT type;
        int result;
    };
    // The MB_DEFBUTTON flag picks by position in the button set: MB_YESNO has Yes then No, so
    // MB_DEFBUTTON2 gives IDNO. Without the flag the first button wins.
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AfxDefaultMessageBoxResult(c.type), c.result) << std::hex << c.type;
}

TEST(MessageBox, RecorderSeesEveryBoxAndAnswers)
{
    CMessageRecorder outer;
    {
        CMessageRecorder recorder(IDNO);
        EXPECT_EQ(AfxMessageBox("\xCE\xF8\xE8\xE1\xEA\xE0", MB_YESNO | MB_ICONSTOP, 7), IDNO);
        // The set reply comes back unchanged, even IDNO for a box that has only an OK button.
        EXPECT_EQ(MessageBox(nullptr, "text", "caption", MB_OK), IDNO);
        ASSERT_EQ(recorder.Messages().size(), 2u);
        EXPECT_EQ(recorder.Messages()[0].text, "\xCE\xF8\xE8\xE1\xEA\xE0");
        EXPECT_EQ(recorder.Messages()[0].type, MB_YESNO | MB_ICONSTOP);
        EXPECT_EQ(recorder.Messages()[0].helpId, 7u);
        EXPECT_EQ(recorder.Messages()[1].caption, "caption");
        // A reply of 0 means no fixed answer, so the default button decides: the second of OK and
        // Cancel.
        recorder.SetReply(0);
        EXPECT_EQ(AfxMessageBox("again", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    }
    // The inner recorder gave the sink back.
    AfxMessageBox("to the outer one");
    ASSERT_EQ(outer.Messages().size(), 1u);
    EXPECT_EQ(outer.Messages()[0].text, "to the outer one");
}

TEST(MessageBox, ExceptionsReportThroughTheSink)
{
    CMessageRecorder recorder;
    CArchiveException e(CArchiveException::badClass, "lib.nomra");
    EXPECT_EQ(e.ReportError(), IDOK);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_NE(recorder.Messages()[0].text.Find("lib.nomra"), -1);
    EXPECT_EQ(recorder.Messages()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
    char buf[8];
    EXPECT_TRUE(e.GetErrorMessage(buf, sizeof buf));
    // Eight bytes hold seven characters and the terminator; a longer message is cut, and the call
    // still reports success.
    EXPECT_EQ(strlen(buf), 7u);
    CArchiveException unnamed(CArchiveException::endOfFile);
    EXPECT_NE(unnamed.GetErrorMessage().Find("unnamed"), -1);
}

TEST(MessageBox, HeadlessDefaultWritesToStderr)
{
    testing::internal::CaptureStderr();
    // No recorder is alive here. The cp1251 text must reach stderr as UTF-8, after the caption.
    int result = MessageBox(nullptr, "\xC2\xED\xE8\xEC\xE0\xED\xE8\xE5", "Nomralib", MB_YESNO | MB_DEFBUTTON2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, IDNO);
    EXPECT_NE(err.find(u8"Nomralib: Внимание"), std::string::npos) << err;
}

} // namespace
