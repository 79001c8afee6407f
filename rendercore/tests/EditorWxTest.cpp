// The markup editors as real windows (wxWidgets under a virtual display): text
// typed into each dialog's rich-text widget, the formats and the markup that
// come back, the preview's pixels, and a screenshot of each dialog under
// $NOMRA_TEST_OUTPUT for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "EditorResourceIds.h"
#include "EditorTestSupport.h"
#include "framework/MessageBox.h"
#include "rendercore/FormatTextEditor.h"
#include "rendercore/RE.h"
#include "uitest/WxHarness.h"
#include "uitest/WxRichEditHarness.h"
#include "uitest/WxTestSupport.h"
#include "testsupport/Output.h"


namespace {



bool Dark(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 300; }

// Dark pixels of the window's last painted image, and the lowest row holding one.
int DarkPixels(CWnd* wnd, int& lowest)
{
    CRect client;
    wnd->GetClientRect(&client);
    int n = 0;
    lowest = -1;
    for (int y = 0; y < client.Height(); ++y)
        for (int x = 0; x < client.Width(); ++x) {
            const COLORREF c = wxharness::LastPaintPixel(wnd, POINT{x, y});
            if (c != CLR_INVALID && Dark(c)) {
                ++n;
                lowest = y;
            }
        }
    return n;
}

class EditorWindows : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(wxtest::Session()) << "no display"; }
    CMessageRecorder m_messages{IDNO};
};

TEST_F(EditorWindows, FormatTextEditorTakesTypedTextAndWritesMarkup)
{
    FormatTextEditor dlg;
    dlg.SetInitialText("x_2 \\bf{ab}");
    RunModal<FormatTextEditor>(dlg, [&](FormatTextEditor& d) {
        wxharness::Settle(300);
        ASSERT_NE(d.m_editor.GetEngine(), nullptr);   // the rich-text widget is behind it
        CString text;
        d.m_editor.GetWindowText(text);
        EXPECT_STREQ(text, "x2 ab");

        // Typed after the bold word (so bold too, as typing goes on in the
        // format before the caret), then made italic with the button.
        d.m_editor.SetSel(-1, -1);
        d.m_editor.SetSel(5, 5);
        ASSERT_TRUE(wxharness::TypeInto(&d.m_editor, " cd"));
        wxharness::Settle(100);
        d.m_editor.GetWindowText(text);
        EXPECT_STREQ(text, "x2 ab cd");
        d.m_editor.SetSel(6, 8);
        d.m_toolbar.ClickFromUser(d.m_toolbar.CommandToIndex(ID_BUTTON_ITALIC));
        // Ctrl+B from the keyboard reaches the dialog's key filter: not bold any more.
        ASSERT_TRUE(wxharness::KeyInto(&d.m_editor, 'B', true));
        wxharness::Settle(300);
        EXPECT_TRUE(wxharness::Screenshot(&d, testsupport::OutputPath("format-text-editor.png").c_str()));
        ASSERT_TRUE(wxharness::KeyInto(&d.m_editor, 'S', true));
        d.SendMessage(WM_CLOSE);
    });
    EXPECT_STREQ(dlg.m_strResult, "x_{2} \\bf{ab }\\it{cd}");
    EXPECT_TRUE(m_messages.Messages().empty());
}

TEST_F(EditorWindows, EntryDialogPreviewFollowsTheTyping)
{
    CRE dlg;
    dlg.m_strText = "H_2O";
    RunModal<CRE>(dlg, [&](CRE& d) {
        wxharness::Settle(300);
        ASSERT_NE(d.m_editor.GetEngine(), nullptr);
        int lowest = -1;
        const int before = DarkPixels(&d.m_preview, lowest);
        EXPECT_GT(before, 10);
        EXPECT_GT(lowest, 4);   // the lowered 2

        // Typed after the text, then a selection made italic with the button.
        d.m_editor.SetSel(4, 4);
        ASSERT_TRUE(wxharness::TypeInto(&d.m_editor, " abc"));
        wxharness::Settle(100);
        CString text;
        d.m_editor.GetWindowText(text);
        EXPECT_STREQ(text, "H_2O abc");
        d.m_editor.SetSel(5, 8);
        d.m_toolbar.ClickFromUser(d.m_toolbar.CommandToIndex(ID_BUTTON_ITALIC));
        ASSERT_TRUE(wxharness::TypeInto(&d.m_editor, "!"));
        wxharness::Settle(400);
        d.m_editor.GetWindowText(text);
        EXPECT_STREQ(text, "H_2O \\it{abc!}");
        EXPECT_EQ(d.m_editor.StyleAt(5).crText, RGB(0xA0, 0xA0, 0xA0));   // "\it{" is grey
        EXPECT_EQ(d.m_editor.StyleAt(12).crText, RGB(0, 0, 0));           // what was typed is black
        EXPECT_STREQ(d.m_preview.m_strText, "H_2O \\it{abc!}");
        const int after = DarkPixels(&d.m_preview, lowest);
        EXPECT_GT(after, before + 10);   // the new word is drawn
        EXPECT_TRUE(wxharness::SaveLastPaint(&d.m_preview, testsupport::OutputPath("re-preview.png").c_str()));
        EXPECT_TRUE(wxharness::Screenshot(&d, testsupport::OutputPath("re-dialog.png").c_str()));
        d.PressButton(IDOK);
    });
    EXPECT_STREQ(dlg.m_strText, "H_2O \\it{abc!}");
}

} // namespace
