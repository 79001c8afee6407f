// The markup editors without a display: the formatted-text editor's markup to
// formats and back as a table of round trips, its buttons, keys, menu and
// closing question; the entry dialog's insertions with the caret and the grey
// commands; the preview painted into a bitmap.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EditorResourceIds.h"
#include "EditorTestSupport.h"
#include "framework/MessageBox.h"
#include "rendercore/FormatTextEditor.h"
#include "rendercore/RE.h"
#include "uictl/Menu.h"
#include "uictl/PaintDC.h"

namespace {

// The editor's characters with their formats: each character, then b i u ^ _
// and G (Greek face) or S (special face) for what is on, "|" between characters.
std::string Formats(const CRichEditCtrl& e)
{
    // The flags are appended in one fixed order, so the expected strings must keep it: a bold
    // italic a is "abi", never "aib". The bar is what tells a flag from a character, since "bb" is
    // one bold b while "b|b" is two plain ones. An empty editor gives an empty string.
    std::string out;
    for (long i = 0; i < e.GetTextLength(); ++i) {
        CString c;
        e.GetTextRange(int(i), int(i + 1), c);
        const CRichCharStyle& s = e.StyleAt(i);
        if (i)
            out += '|';
        out += c.GetString();
        if (s.dwEffects & CFE_BOLD)
            out += 'b';
        if (s.dwEffects & CFE_ITALIC)
            out += 'i';
        if (s.dwEffects & CFE_UNDERLINE)
            out += 'u';
        if (s.dwEffects & CFE_SUPERSCRIPT)
            out += '^';
        if (s.dwEffects & CFE_SUBSCRIPT)
            out += '_';
        // The face is compared without regard to case, and one other than these two adds no flag.
        if (s.strFace.CompareNoCase("Symbol") == 0)
            out += 'G';
        if (s.strFace.CompareNoCase("Orvasym") == 0)
            out += 'S';
    }
    return out;
}


void Save(FormatTextEditor& d) { d.SendMessage(WM_COMMAND, ID_BUTTON_SAVE); }
void Close(CDialog& d) { d.SendMessage(WM_CLOSE); }

// The shown string is checked twice, once after the edit and once after the saved markup is loaded
// into a second dialog, so saved must be markup that brings back exactly the same characters and
// formats.
struct RoundTrip {
    const char* name;
    const char* markup;                              // loaded
    std::function<void(FormatTextEditor&)> edit;     // then done in the editor
    const char* shown;                               // the characters with their formats
    const char* saved;                               // the markup written back
};

// Saving is enabled only after a change: bold is switched on and off again at
// the caret, which changes no character.
void Touch(FormatTextEditor& d)
{
    d.m_editor.SelectFromUser(0, 0);
    d.SendMessage(WM_COMMAND, ID_BUTTON_BOLDFONT);
    d.SendMessage(WM_COMMAND, ID_BUTTON_BOLDFONT);
}
void Press(FormatTextEditor& d, long from, long to, std::initializer_list<UINT> buttons)
{
    // The selection is set once and each button then works on the same range. Positions count the
    // editor's characters, not those of the markup, and the end is exclusive: 0 to 2 covers "ab".
    d.m_editor.SelectFromUser(from, to);
    for (UINT id : buttons)
        d.SendMessage(WM_COMMAND, id);
}

class FormatTextEditorRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(FormatTextEditorRoundTrip, LoadsEditsAndSaves)
{
    const RoundTrip& c = GetParam();
    FormatTextEditor dlg;
    dlg.SetInitialText(c.markup);
    // Filled inside the callback while the editor is up, and compared once the dialog has ended.
    std::string shown;
    RunModal<FormatTextEditor>(dlg, [&](FormatTextEditor& d) {
        // Loading the initial text must not count as a change.
        EXPECT_FALSE(d.m_bModified);
        c.edit(d);
        shown = Formats(d.m_editor);
        Save(d);
        EXPECT_FALSE(d.m_bModified);   // saving clears it
        Close(d);
    });
    EXPECT_EQ(shown, c.shown);
    EXPECT_STREQ(dlg.m_strResult, c.saved);

    // What was saved loads to the same characters and formats.
    FormatTextEditor again;
    // This second dialog is not edited, so it closes without saving.
    again.SetInitialText(dlg.m_strResult);
    RunModal<FormatTextEditor>(again, [&](FormatTextEditor& d) {
        EXPECT_EQ(Formats(d.m_editor), c.shown);
        Close(d);
    });
}

// The names become part of the test names, so they must be unique and made of letters and digits.
// Saving normalises the markup: in Sample, "_1" comes back as "_{1}" and "\gr a" as "\gr{a}". A
// backslash loaded as part of an unsupported command such as \frac is written back single, while
// one typed by the user is doubled. In LineBreak the pair \r\n is one \r in the editor, so it
// takes one position there, and becomes \r\n again on saving.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatTextEditorRoundTrip,
    ::testing::Values(
        RoundTrip{"Lowered", "x_2", Touch, "x|2_", "x_{2}"},
        RoundTrip{"BoldGroup", "\\bf{ab}c", Touch, "ab|bb|c", "\\bf{ab}c"},
        RoundTrip{"BoldItalic", "ab", [](FormatTextEditor& d) { Press(d, 0, 2, {ID_BUTTON_BOLDFONT, ID_BUTTON_ITALIC}); },
                  "abi|bbi", "\\bf{\\it{ab}}"},
        RoundTrip{"Cambrian", "", [](FormatTextEditor& d) { d.SendMessage(WM_COMMAND, ID_SP_C); }, "CS", "\\sp{C}"},
        RoundTrip{"Greek", "a", [](FormatTextEditor& d) { Press(d, 0, 1, {ID_BUTTON_GRECH}); }, "aG", "\\gr{a}"},
        RoundTrip{"RaisedAndUnderlined", "xy",
                  [](FormatTextEditor& d) { Press(d, 1, 2, {ID_BUTTON_UPINDEX, ID_BUTTON_UNDERL}); }, "x|yu^",
                  "x^{\\ul{y}}"},
        // Bold over ab and italic over bc: the groups nest.
        RoundTrip{"Overlapping", "abc",
                  [](FormatTextEditor& d) {
                      // The ranges 0 to 2 and 1 to 3 share only b. Groups cannot cross, so the
                      // italic group is closed with the bold one and opened again for c.
                      Press(d, 0, 2, {ID_BUTTON_BOLDFONT});
                      Press(d, 1, 3, {ID_BUTTON_ITALIC});
                  },
                  "ab|bbi|ci", "\\bf{a\\it{b}}\\it{c}"},
        // Markup characters that the user types stay characters.
        RoundTrip{"Escaped", "",
                  [](FormatTextEditor& d) { d.m_editor.TypeFromUser("a\\b^c_d"); }, "a|\\|b|^|c|_|d",
                  "a\\\\b\\^c\\_d"},
        RoundTrip{"Sample", "\\it{a\\bf{c_1}^{23\\gr a}}", Touch, "ai|cbi|1bi_|2i^|3i^|ai^G",
                  "\\it{a\\bf{c_{1}}^{23\\gr{a}}}"},
        // A fraction has no format here: it stays as written.
        RoundTrip{"Fraction", "a\\frac{1}{2}", Touch, "a|\\|f|r|a|c|{|1|}|{|2|}", "a\\frac{1}{2}"},
        RoundTrip{"DoubleUnderline", "\\ull{b}c", Touch, "\\|u|l|l|{|b|}|c", "\\ull{b}c"},
        RoundTrip{"LineBreak", "a\r\n\\it{b}", Touch, "a|\r|bi", "a\r\n\\it{b}"}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

// No initial text is set here, so the dialog shows its built-in sample, with the same six
// characters as the Sample row of the table.
TEST(FormatTextEditor, StartsWithItsSampleAndKeysWork)
{
    FormatTextEditor dlg;
    RunModal<FormatTextEditor>(dlg, [&](FormatTextEditor& d) {
        CString text;
        d.m_editor.GetWindowText(text);
        EXPECT_STREQ(text, "ac123a");
        // Ctrl+I is taken and does nothing; Ctrl+B makes the selection bold.
        d.m_editor.SelectFromUser(0, 1);
        EXPECT_TRUE(d.m_editor.KeyFromUser('I', TRUE));
        EXPECT_EQ(Formats(d.m_editor).substr(0, 2), "ai");
        EXPECT_TRUE(d.m_editor.KeyFromUser('B', TRUE));
        EXPECT_EQ(Formats(d.m_editor).substr(0, 3), "abi");
        // Without Ctrl the same key is left to the editor as ordinary typing.
        EXPECT_FALSE(d.m_editor.KeyFromUser('B', FALSE));
        EXPECT_TRUE(d.m_bModified);
        // The toolbar's style calls take a button's index, not its command id.
        const int save = d.m_toolbar.CommandToIndex(ID_BUTTON_SAVE);
        EXPECT_FALSE(d.m_toolbar.GetButtonStyle(save) & TBBS_DISABLED);
        // Ctrl+S saves.
        EXPECT_TRUE(d.m_editor.KeyFromUser('S', TRUE));
        // With the first a now bold, the run a, c, 1 is bold and italic and shares one group. The
        // raised 23a is only italic, so a new \it group begins after it.
        EXPECT_STREQ(d.m_strResult, "\\bf{\\it{ac_{1}}}\\it{^{23\\gr{a}}}");
        EXPECT_FALSE(d.m_bModified);
        EXPECT_TRUE(d.m_toolbar.GetButtonStyle(save) & TBBS_DISABLED);
        // The selection's formats show on the buttons.
        d.m_editor.SelectFromUser(5, 6);
        // Position 5 is the last a of "ac123a", which is raised and Greek but not bold.
        const int greek = d.m_toolbar.CommandToIndex(ID_BUTTON_GRECH);
        const int raised = d.m_toolbar.CommandToIndex(ID_BUTTON_UPINDEX);
        const int bold = d.m_toolbar.CommandToIndex(ID_BUTTON_BOLDFONT);
        EXPECT_TRUE(d.m_toolbar.GetButtonStyle(greek) & TBBS_CHECKED);
        EXPECT_TRUE(d.m_toolbar.GetButtonStyle(raised) & TBBS_CHECKED);
        EXPECT_FALSE(d.m_toolbar.GetButtonStyle(bold) & TBBS_CHECKED);
        Close(d);
    });
    // Closing with nothing left to save ends the dialog with IDOK, not IDCANCEL.
    EXPECT_EQ(dlg.GetResult(), IDOK);
}

TEST(FormatTextEditor, TheDropDownOffersTheSpecialCharacters)
{
    FormatTextEditor dlg;
    dlg.SetInitialText("x");
    std::vector<std::string> items;
    int pictures = 0;
    // The hook takes the place of the popup on the screen: it sees the menu, and the id it returns
    // acts as the user's choice.
    AfxGetMenuHooks().trackPopup = [&](const CMenu& menu, CWnd*, POINT) -> UINT {
        for (const CMenu::Item& item : menu.Items()) {
            items.push_back(item.strText.GetString());
            pictures += item.bitmap.empty() ? 0 : 1;
        }
        return ID_SP_N;
    };
    RunModal<FormatTextEditor>(dlg, [&](FormatTextEditor& d) {
        // The caret goes behind x, so the chosen character lands after it.
        d.m_editor.SelectFromUser(1, 1);
        d.m_toolbar.ClickFromUser(d.m_toolbar.CommandToIndex(ID_BUTTON_SPECIAL));
        EXPECT_EQ(Formats(d.m_editor), "x|NS");
        Save(d);
        Close(d);
    });
    // The hook is global and holds references to this test's locals, so it must be cleared before
    // they go out of scope.
    AfxGetMenuHooks().trackPopup = nullptr;
    EXPECT_EQ(items, (std::vector<std::string>{"Плейстоцен", "Неоплейстоцен", "Кембрий", "ж", "ч", "ш"}));
    EXPECT_EQ(pictures, 6);
    EXPECT_STREQ(dlg.m_strResult, "x\\sp{N}");
}

TEST(FormatTextEditor, ClosingAfterAChangeAsks)
{
    // The recorder answers each message box with the reply set at that moment, Cancel until
    // SetReply changes it.
    CMessageRecorder messages(IDCANCEL);
    FormatTextEditor dlg;
    dlg.SetInitialText("ab");
    int asked = 0;
    RunModal<FormatTextEditor>(dlg, [&](FormatTextEditor& d) {
        // No selection was set, so c goes in at the start and the saved text is "cab".
        d.m_editor.TypeFromUser("c");
        Close(d);   // Cancel: the dialog stays, nothing is saved
        // The count is taken here to show that the first close asked exactly once; Esc and the
        // last close bring the total to three.
        asked = int(messages.Messages().size());
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_TRUE(d.m_strResult.IsEmpty());
        d.PressButton(IDCANCEL);   // Esc asks the same
        EXPECT_TRUE(d.IsWindowVisible());
        messages.SetReply(IDYES);
        Close(d);   // Yes: saved and closed
    });
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(messages.Messages().size(), 3u);
    EXPECT_STREQ(messages.Messages()[0].text, "Сохранить изменения?");
    EXPECT_STREQ(dlg.m_strResult, "cab");
    EXPECT_EQ(dlg.GetResult(), IDOK);
}

// ---- The entry dialog ---------------------------------------------------------------------------------

struct Insertion {
    // The caret and the grey map describe the state right after the command, before anything more
    // is typed. The map has one sign for each character of the result.
    const char* text;
    long selStart, selEnd;
    UINT command;
    const char* result;
    long caret;
    const char* grey;  // '#' for a grey character, '.' for a black one
};

std::string Greys(const CRichEditCtrl& e)
{
    // Only this exact grey gives '#'; any other colour counts as black.
    std::string out;
    for (long i = 0; i < e.GetTextLength(); ++i)
        out += e.StyleAt(i).crText == RGB(0xA0, 0xA0, 0xA0) ? '#' : '.';
    return out;
}

class REInsertion : public ::testing::TestWithParam<Insertion> {};

TEST_P(REInsertion, PutsTheCommandAroundTheSelection)
{
    const Insertion& c = GetParam();
    CRE dlg;
    dlg.m_strText = c.text;
    RunModal<CRE>(dlg, [&](CRE& d) {
        d.m_editor.SelectFromUser(c.selStart, c.selEnd);
        d.SendMessage(WM_COMMAND, c.command);
        CString text;
        d.m_editor.GetWindowText(text);
        EXPECT_STREQ(text, c.result);
        long s = 0, e = 0;
        d.m_editor.GetSel(s, e);
        // Both ends must equal the caret, so the command leaves no selection behind.
        EXPECT_EQ(s, c.caret);
        EXPECT_EQ(e, c.caret);
        EXPECT_EQ(Greys(d.m_editor), c.grey);
        EXPECT_STREQ(d.m_preview.m_strText, c.result);
        // What is typed next is black.
        d.m_editor.TypeFromUser("Q");
        // After typing, the caret stands one past the Q, so s - 1 is the Q itself. The check
        // matters where the caret sits between grey braces, whose colour the new character must
        // not take on.
        d.m_editor.GetSel(s, e);
        EXPECT_EQ(d.m_editor.StyleAt(s - 1).crText, RGB(0, 0, 0));
        d.PressButton(IDOK);
    });
}

// The caret goes where typing should continue. For "xabcy" it is 1 + 4 for "\it{" + 3 for "abc" =
// 8, just before the closing brace. An empty fraction puts it in the numerator, at 6; with "ab"
// selected the numerator is filled, so it moves into the denominator, at 6 + 2 + 2 = 10. For \font
// it lands between the square brackets.
INSTANTIATE_TEST_SUITE_P(
    Table, REInsertion,
    ::testing::Values(Insertion{"xabcy", 1, 4, ID_BUTTON_ITALIC, "x\\it{abc}y", 8, ".####...#."},
                      Insertion{"", 0, 0, ID_BUTTON_FRACTION, "\\frac{}{}", 6, "#########"},
                      Insertion{"ab", 0, 2, ID_BUTTON_FRACTION, "\\frac{ab}{}", 10, "######..###"},
                      Insertion{"", 0, 0, ID_BUTTON_FONT, "\\font[]{}", 6, "#########"},
                      Insertion{"x", 1, 1, ID_BUTTON_UPINDEX, "x^{}", 3, ".###"},
                      Insertion{"ab", 1, 2, ID_BUTTON_UNDERLL, "a\\ull{b}", 7, ".#####.#"}));

TEST(RE, GreysCommandsAtStartAndReturnsTheTextAfterOK)
{
    CRE dlg;
    // Counting from 0, grey falls on the _ at 4, on "\it{" at 7 to 10 and on its closing brace at
    // 12.
    dlg.m_strText = "^2 x_1 \\it{a}\\^";
    RunModal<CRE>(dlg, [&](CRE& d) {
        // The first ^ is not greyed; an escaped ^ neither.
        EXPECT_EQ(Greys(d.m_editor), "....#..####.#..");
        // Position 2 is just after the first 2. Typing alone must update the preview, with no
        // command sent.
        d.m_editor.SelectFromUser(2, 2);
        d.m_editor.TypeFromUser("y");
        EXPECT_STREQ(d.m_preview.m_strText, "^2y x_1 \\it{a}\\^");
        d.PressButton(IDOK);
    });
    EXPECT_STREQ(dlg.m_strText, "^2y x_1 \\it{a}\\^");
}

TEST(RE, CancelLeavesTheText)
{
    CRE dlg;
    dlg.m_strText = "abc";
    // RunModal passes on the result of DoModal, so the button that ended the dialog can be checked
    // directly.
    EXPECT_EQ(RunModal<CRE>(dlg,
                       [&](CRE& d) {
                           d.m_editor.TypeFromUser("zzz");
                           d.PressButton(IDCANCEL);
                       }),
              IDCANCEL);
    // The typed text stays in the control; only OK copies it to m_strText.
    EXPECT_STREQ(dlg.m_strText, "abc");
}

TEST(RE, ThePreviewDrawsTheFormattedText)
{
    CRE dlg;
    dlg.m_strText = "H_2O";
    RunModal<CRE>(dlg, [&](CRE& d) {
        CDC memory;
        CBitmap bitmap;
        ASSERT_TRUE(AfxPaintWindowToBitmap(&d.m_preview, memory, bitmap));
        CRect client;
        d.m_preview.GetClientRect(&client);
        // A lowest row of -1 means that no ink was found.
        int ink = 0, lowest = -1;
        for (int y = 0; y < client.Height(); ++y)
            for (int x = 0; x < client.Width(); ++x)
                if (GetRValue(memory.GetPixel(x, y)) + GetGValue(memory.GetPixel(x, y)) < 200) {
                    // Only red and green are summed, so a pure blue pixel would count as ink too.
                    ++ink;
                    // Rows are scanned from the top down, so the last value stored is the lowest
                    // row with ink.
                    lowest = y;
                }
        EXPECT_GT(ink, 10);
        EXPECT_GT(lowest, 5);   // the lowered 2 reaches below the letters' foot
        d.PressButton(IDCANCEL);
    });
}

} // namespace
