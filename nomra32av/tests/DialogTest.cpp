// The plug-in's dialogs on real windows: filled and confirmed as a user would,
// refused values, what the scripts get back and what the settings keep.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/LibraryFiles.h"
#include "PluginHost.h"
#include "Resources.h"
#include "testsupport/Output.h"
#include "uitest/WxTestSupport.h"
#include "framework/Profile.h"
#include "uictl/Controls.h"
#include "uictl/Dialog.h"
#include "ui/FileDialog.h"
#include "ui/UiHooks.h"
#include "uictl/PropertySheet.h"
#include "uictl/WndExtras.h"
#include "uitest/WxHarness.h"

namespace {

// Loads the plug-in afresh for each test, over a settings directory of its own. The tests set a
// modal hook that plays the user, call an export, and then check the returned string, the recorded
// messages and the stored settings.
class OgdDialogs : public wxtest::WxFixture {
protected:
    void SetUp() override
    {
        wxtest::WxFixture::SetUp();
        // Must come before the plug-in is loaded, so that its settings and those read through
        // Store() land in the temporary directory and not in the user's own. The 1 replaces a
        // value already set.
        setenv("XDG_CONFIG_HOME", m_config.Path().c_str(), 1);
        ASSERT_TRUE(m_host.Load(NOMRA32AV_PLUGIN)) << m_host.Error();
    }
    void TearDown() override
    {
        // The hooks outlive the test, while the lambdas in them hold references to its local
        // variables, so they are cleared before anything else can open a dialog.
        AfxGetDialogHooks().onModal = nullptr;
        AfxGetPropertySheetHooks().onModal = nullptr;
        m_host.Unload();
    }

    const ogdhost::OgdFunctions& ogd() const { return m_host.Functions(); }
    static std::string Take(char* result) { return ogdhost::PluginHost::TakeString(result); }
    CProfileStore Store() const { return CProfileStore("Ostrel", "nomra32av"); }
    // The default is a value no test stores, so a result of -12345 means that the entry was never
    // written.
    int Stored(const char* entry, int missing = -12345) const { return int(Store().GetProfileInt("", entry, missing)); }
    // Tells a missing entry, "(none)", from one stored as an empty string.
    CString StoredText(const char* entry) const { return Store().GetProfileString("", entry, "(none)"); }
    void Shot(CWnd* pWnd, const char* name)
    {
        wxharness::Settle(100);
        EXPECT_TRUE(wxharness::Screenshot(pWnd, testsupport::OutputPath(name).c_str())) << name;
    }

    // Declared before m_host and so destroyed after it: the directory outlasts the plug-in that
    // writes to it.
    TempDir m_config;
    ogdhost::PluginHost m_host;
};

// Gives null both when the control is missing and when it is of another class, so a wrong control
// type shows up as a null pointer.
template <class T>
T* Item(CWnd* pDialog, int nID)
{
    return dynamic_cast<T*>(pDialog->GetDlgItem(nID));
}

// The control must exist, as the pointer from GetDlgItem is used unchecked.
CString Text(CWnd* pDialog, int nID)
{
    CString text;
    pDialog->GetDlgItem(nID)->GetWindowText(text);
    return text;
}

// ---- Frame dialog ------------------------------------------------------------------------------

TEST_F(OgdDialogs, FrameDialogRefusesSizesOutOfRangeThenGivesLongitudeFirst)
{
    // Counts the dialogs opened. Staying at 1 shows that a refused value keeps the same dialog up
    // instead of opening a new one.
    int rounds = 0;
    // Runs while ogdFrameProperties is waiting in its modal dialog, so the dialog must be ended
    // from in here for the call to return.
    AfxGetDialogHooks().onModal = [&](CDialog& d) {
        ++rounds;
        EXPECT_STREQ(Text(&d, IDC_LATITUDE), "0");
        EXPECT_STREQ(Text(&d, IDC_SIZE_LONGITUDE), "0");
        d.SetDlgItemText(IDC_LATITUDE, "60");
        d.SetDlgItemText(IDC_LONGITUDE, "30");
        // The sizes start at 0, below their range: the framework says so, the dialog stays.
        d.PressButton(IDOK);
        // Both sizes are still 0, yet one message is expected: checking stops at the first refused
        // field, which also gets the focus. A failed ASSERT leaves only the lambda, not the test.
        ASSERT_EQ(m_messages.Messages().size(), 1u);
        EXPECT_STREQ(m_messages.Messages()[0].text, "Please enter an integer between 1 and 100.");
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_SIZE_LATITUDE));
        // A latitude past 180.
        d.SetDlgItemText(IDC_LATITUDE, "181");
        // With both sizes now valid, the latitude is the one field left to refuse.
        d.SetDlgItemText(IDC_SIZE_LATITUDE, "2");
        d.SetDlgItemText(IDC_SIZE_LONGITUDE, "3");
        d.PressButton(IDOK);
        // The recorder is not cleared between attempts, so the count runs on and the new message
        // is at index 1.
        ASSERT_EQ(m_messages.Messages().size(), 2u);
        EXPECT_STREQ(m_messages.Messages()[1].text, "Please enter an integer between 0 and 180.");
        d.SetDlgItemText(IDC_LATITUDE, "60");
        Shot(&d, "nomra32av-frame-dialog.png");
        d.PressButton(IDOK);
    };
    // The leading 1 means confirmed; then come longitude 30, latitude 60, longitude size 3 and
    // latitude size 2. Four different values make any swap of fields visible.
    EXPECT_EQ(Take(ogd().ogdFrameProperties()), "1;30;60;3;2");
    EXPECT_EQ(rounds, 1);
}

// The size of 500 is far out of range, but cancelling does not check the fields, so no message may
// appear.
TEST_F(OgdDialogs, FrameDialogCancelledGivesZero)
{
    AfxGetDialogHooks().onModal = [&](CDialog& d) {
        d.SetDlgItemText(IDC_SIZE_LATITUDE, "500");
        d.PressButton(IDCANCEL);
    };
    EXPECT_EQ(Take(ogd().ogdFrameProperties()), "0");
    EXPECT_TRUE(m_messages.Messages().empty());
}

// Each value alone in a dialog otherwise valid: accepted or refused with the message.
TEST_F(OgdDialogs, FrameDialogRangesHoldAtTheirEnds)
{
    // The degrees run from 0 to 180 and the sizes from 1 to 100; each end is paired with the first
    // value beyond it. The last row is text that is not wholly a number.
    const struct {
        int nID;
        const char* value;
        bool accepted;
    } cases[] = {
        {IDC_LATITUDE, "0", true},       {IDC_LATITUDE, "180", true},      {IDC_LATITUDE, "-1", false},
        {IDC_LATITUDE, "181", false},    {IDC_LONGITUDE, "0", true},       {IDC_LONGITUDE, "180", true},
        {IDC_LONGITUDE, "-1", false},    {IDC_LONGITUDE, "181", false},    {IDC_SIZE_LATITUDE, "1", true},
        {IDC_SIZE_LATITUDE, "100", true}, {IDC_SIZE_LATITUDE, "0", false}, {IDC_SIZE_LATITUDE, "101", false},
        {IDC_SIZE_LONGITUDE, "1", true}, {IDC_SIZE_LONGITUDE, "100", true}, {IDC_SIZE_LONGITUDE, "0", false},
        {IDC_SIZE_LONGITUDE, "101", false}, {IDC_LATITUDE, "4x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.nID) + " = " + c.value);
        m_messages.Clear();
        bool ended = false;
        AfxGetDialogHooks().onModal = [&](CDialog& d) {
            // 5 lies inside all four ranges, so only the value set next decides whether the dialog
            // ends.
            for (int nID : {IDC_LATITUDE, IDC_LONGITUDE, IDC_SIZE_LATITUDE, IDC_SIZE_LONGITUDE})
                d.SetDlgItemText(nID, "5");
            d.SetDlgItemText(c.nID, c.value);
            d.PressButton(IDOK);
            ended = d.GetResult() == IDOK;
            // A refused dialog is still open here and has to be cancelled, or the export would not
            // return and the loop would stop.
            if (!ended)
                d.PressButton(IDCANCEL);
        };
        const std::string result = Take(ogd().ogdFrameProperties());
        EXPECT_EQ(ended, c.accepted);
        EXPECT_EQ(m_messages.Messages().size(), c.accepted ? 0u : 1u);
        // A refused case ends by cancelling, whose result is "0"; an accepted one gives the full
        // list of values.
        EXPECT_EQ(result == "0", !c.accepted) << result;
    }
}

// ---- Layer dialog ------------------------------------------------------------------------------

TEST_F(OgdDialogs, LayerDialogShowsTheArgumentAndGivesItBackUnchanged)
{
    // A writable array, as the export gets a plain char pointer. The copy below lets the last
    // check show that the caller's text was not changed.
    char argument[] = "Roads;LINE;L_CODE;B_CODE;1;0;\"comp\";1;cx";
    const std::string before = argument;
    AfxGetDialogHooks().onModal = [&](CDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_STREQ(caption, "Параметры слоя Roads");
        EXPECT_STREQ(Text(&d, IDC_LAYER_LEGEND_FIELD), "L_CODE");
        EXPECT_STREQ(Text(&d, IDC_LAYER_SYMBOL_FIELD), "B_CODE");
        EXPECT_STREQ(Text(&d, IDC_COMPOSITE_TABLE), "comp");
        EXPECT_STREQ(Text(&d, IDC_COMPLEX_TABLE), "cx");
        // Not a point layer: the rotate box is shown checked but cannot be changed.
        EXPECT_FALSE(d.GetDlgItem(IDC_ROTATE)->IsWindowEnabled());
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_ROTATE), 1u);
        // The composite flag in the argument is 0, so its table is disabled, though its name is
        // still shown and still given back.
        EXPECT_FALSE(d.GetDlgItem(IDC_COMPOSITE_TABLE)->IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(IDC_COMPLEX_TABLE)->IsWindowEnabled());
        Shot(&d, "nomra32av-layer-dialog.png");
        d.PressButton(IDOK);
    };
    // The layer's name and kind are left out and a 1 for confirmed is put in front. Both table
    // names come back in quotes, even cx, which was passed without them.
    EXPECT_EQ(Take(ogd().ogdLayerProperties(argument)), "1;L_CODE;B_CODE;1;0;\"comp\";1;\"cx\"");
    EXPECT_EQ(before, argument);
}

// Follows three flags through one press each: rotate goes from 0 to 1, composite from 0 to 1 and
// complex from 1 to 0. The kind is given in small letters and must still count as a point layer.
TEST_F(OgdDialogs, LayerDialogCheckBoxesEnableTheirTables)
{
    AfxGetDialogHooks().onModal = [&](CDialog& d) {
        EXPECT_TRUE(d.GetDlgItem(IDC_ROTATE)->IsWindowEnabled()); // a point layer
        EXPECT_FALSE(d.GetDlgItem(IDC_COMPOSITE_TABLE)->IsWindowEnabled());
        d.PressButton(IDC_COMPOSITE);
        EXPECT_TRUE(d.GetDlgItem(IDC_COMPOSITE_TABLE)->IsWindowEnabled());
        d.SetDlgItemText(IDC_COMPOSITE_TABLE, "Составные");
        // The complex flag starts at 1, so this press clears the box and disables its table. The
        // name cx stays in the result all the same.
        d.PressButton(IDC_COMPLEX);
        EXPECT_FALSE(d.GetDlgItem(IDC_COMPLEX_TABLE)->IsWindowEnabled());
        d.PressButton(IDC_ROTATE);
        d.SetDlgItemText(IDC_LAYER_LEGEND_FIELD, "LEG");
        Shot(&d, "nomra32av-layer-dialog-point.png");
        d.PressButton(IDOK);
    };
    EXPECT_EQ(Take(ogd().ogdLayerProperties("Wells;point;L;B;0;0;\"\";1;\"cx\"")), "1;LEG;B;1;1;\"Составные\";0;\"cx\"");
}

TEST_F(OgdDialogs, LayerDialogCancelledGivesZero)
{
    AfxGetDialogHooks().onModal = [&](CDialog& d) { d.PressButton(IDCANCEL); };
    // The argument stops after the kind, so the dialog must also open when the remaining fields
    // are absent.
    EXPECT_EQ(Take(ogd().ogdLayerProperties("Roads;LINE")), "0");
}

// ---- Settings sheet ----------------------------------------------------------------------------

TEST_F(OgdDialogs, SettingsSheetLoadsEachPageAndStoresWhatWasConfirmed)
{
    // Stored before the sheet opens, because the pages take their first values from the settings.
    // Entries not written here, such as the field names and the index sizes, show the defaults
    // instead.
    ASSERT_TRUE(Store().WriteProfileInt("", "Scale", 25000));
    ASSERT_TRUE(Store().WriteProfileInt("", "ColorRange", 40));
    ASSERT_TRUE(Store().WriteProfileInt("", "Units", 2));
    ASSERT_TRUE(Store().WriteProfileString("", "Library", "/карты/geology.nomra"));
    int rounds = 0;
    AfxGetPropertySheetHooks().onModal = [&](CPropertySheet& sheet) {
        ++rounds;
        CString title = sheet.GetTitle();
        EXPECT_STREQ(title, "Параметры модуля Nomra32av");
        ASSERT_EQ(sheet.GetPageCount(), 3);
        CPropertyPage* general = sheet.GetActivePage();
        ASSERT_TRUE(general);
        // 25000 is not in the scale list: nothing is selected.
        EXPECT_EQ(Item<CComboBox>(general, IDC_SCALE)->GetCurSel(), CB_ERR);
        EXPECT_EQ(Item<CComboBox>(general, IDC_SCALE)->GetCount(), 9);
        EXPECT_EQ(Item<CComboBox>(general, IDC_UNITS)->GetCurSel(), 2);
        EXPECT_STREQ(Text(general, IDC_LIBRARY), "/карты/geology.nomra");
        EXPECT_STREQ(Text(general, IDC_LEGEND_FIELD), "L_CODE");
        EXPECT_STREQ(Text(general, IDC_SYMBOL_FIELD), "B_CODE");
        Shot(&sheet, "nomra32av-settings-general.png");

        ASSERT_TRUE(sheet.SetActivePage(1));
        CSliderCtrl* slider = Item<CSliderCtrl>(sheet.GetActivePage(), IDC_COLOR_RANGE);
        ASSERT_TRUE(slider);
        // The slider holds the stored value with its sign turned: 40 is shown as -40, and the
        // position 25 set below is stored as -25.
        EXPECT_EQ(slider->GetPos(), -40);
        int lo = 0, hi = 0;
        slider->GetRange(lo, hi);
        EXPECT_EQ(lo, -100);
        EXPECT_EQ(hi, 100);
        Shot(&sheet, "nomra32av-settings-colors.png");
        slider->PosFromUser(25);

        ASSERT_TRUE(sheet.SetActivePage(2));
        CPropertyPage* index = sheet.GetActivePage();
        EXPECT_STREQ(Text(index, IDC_BASE_SIZE), "12");
        EXPECT_STREQ(Text(index, IDC_CHILD_SCALE), "60");
        CComboBox* font0 = Item<CComboBox>(index, IDC_FONT0);
        ASSERT_TRUE(font0);
        EXPECT_GT(font0->GetCount(), 0);
        // No name is stored for this font, so the list is filled but nothing is selected until the
        // user picks a face.
        EXPECT_EQ(font0->GetCurSel(), CB_ERR);
        font0->SelectFromUser(0);
        Shot(&sheet, "nomra32av-settings-index.png");

        // Out of range on the page in front: the message, the sheet stays open.
        index->SetDlgItemText(IDC_BASE_SIZE, "30");
        sheet.PressButton(IDOK);
        ASSERT_EQ(m_messages.Messages().size(), 1u);
        EXPECT_TRUE(sheet.IsWindowVisible());
        // The base size is made valid first, so that the next message can come only from the child
        // scale, one above its limit of 100.
        index->SetDlgItemText(IDC_BASE_SIZE, "10.5");
        index->SetDlgItemText(IDC_CHILD_SCALE, "101");
        sheet.PressButton(IDOK);
        ASSERT_EQ(m_messages.Messages().size(), 2u);
        EXPECT_TRUE(sheet.IsWindowVisible());
        // Accepted, and stored without its fraction as 75.
        index->SetDlgItemText(IDC_CHILD_SCALE, "75.9");

        // A field name longer than 8 characters on page 1.
        ASSERT_TRUE(sheet.SetActivePage(0));
        // Eleven characters. The faulty field is now on another page than before, and the sheet
        // must again stay open.
        general->SetDlgItemText(IDC_LEGEND_FIELD, "LEGEND_CODE");
        sheet.PressButton(IDOK);
        ASSERT_EQ(m_messages.Messages().size(), 3u);
        EXPECT_TRUE(sheet.IsWindowVisible());
        general->SetDlgItemText(IDC_LEGEND_FIELD, "LEG");
        sheet.PressButton(IDOK);
    };
    ogd().ogdPropDialog();
    EXPECT_EQ(rounds, 1);
    // No scale chosen: the stored one stays.
    EXPECT_EQ(Stored("Scale"), 25000);
    EXPECT_EQ(Stored("Units"), 2);
    EXPECT_STREQ(StoredText("LegendField"), "LEG");
    EXPECT_STREQ(StoredText("SymbolField"), "B_CODE");
    EXPECT_EQ(Stored("ColorRange"), -25);
    // The base size is stored in hundredths: 10.5 becomes 1050.
    EXPECT_EQ(Stored("BaseSize"), 1050);
    EXPECT_EQ(Stored("ChildScale"), 75);
    EXPECT_STRNE(StoredText("Font0"), "");
    // An empty string and not "(none)": the entry was written although no face was chosen.
    EXPECT_STREQ(StoredText("Font1"), "");
}

TEST_F(OgdDialogs, SettingsSheetStoresOnlyVisitedPagesAndNothingOnCancel)
{
    AfxGetPropertySheetHooks().onModal = [&](CPropertySheet& sheet) {
        // The second entry of the scale list, which the check below expects to be stored as
        // 5000000.
        Item<CComboBox>(sheet.GetActivePage(), IDC_SCALE)->SelectFromUser(1);
        sheet.PressButton(IDOK);
    };
    ogd().ogdPropDialog();
    EXPECT_EQ(Stored("Scale"), 5000000);
    // Never touched by the user: confirming writes the whole visited page, defaults included.
    EXPECT_EQ(Stored("Units"), 1);
    EXPECT_STREQ(StoredText("Library"), "");
    // The colour and index pages were not opened, so their entries must still be missing, which
    // the default -12345 shows.
    EXPECT_EQ(Stored("ColorRange"), -12345);
    EXPECT_EQ(Stored("BaseSize"), -12345);

    // The second sheet changes the scale and also visits the index page, then cancels. Neither the
    // new scale nor the visited page may reach the settings.
    AfxGetPropertySheetHooks().onModal = [&](CPropertySheet& sheet) {
        Item<CComboBox>(sheet.GetActivePage(), IDC_SCALE)->SelectFromUser(8);
        ASSERT_TRUE(sheet.SetActivePage(2));
        sheet.PressButton(IDCANCEL);
    };
    ogd().ogdPropDialog();
    EXPECT_EQ(Stored("Scale"), 5000000);
    EXPECT_EQ(Stored("BaseSize"), -12345);
}

TEST_F(OgdDialogs, IndexPageRangesHoldAtTheirEnds)
{
    // Fractions are cut, not rounded: 12.345 is stored as 1234 and 33.7 as 33. The stored columns
    // of refused rows are not used, as those rows expect the old -1 to remain.
    const struct {
        const char* baseSize;
        const char* childScale;
        bool accepted;
        int storedBase;
        int storedChild;
    } cases[] = {
        {"0", "0", true, 0, 0},       {"24", "100", true, 2400, 100}, {"12.345", "33.7", true, 1234, 33},
        {"24.01", "60", false, 0, 0}, {"-0.5", "60", false, 0, 0},    {"12", "100.5", false, 0, 0},
        {"12", "-1", false, 0, 0},    {"abc", "60", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.baseSize) + " / " + c.childScale);
        m_messages.Clear();
        // -1 lies outside both ranges, so finding it afterwards proves that a refused sheet wrote
        // nothing. The lambda overwrites both fields, so this value never takes part in the check.
        Store().WriteProfileInt("", "BaseSize", -1);
        Store().WriteProfileInt("", "ChildScale", -1);
        AfxGetPropertySheetHooks().onModal = [&](CPropertySheet& sheet) {
            ASSERT_TRUE(sheet.SetActivePage(2));
            sheet.GetActivePage()->SetDlgItemText(IDC_BASE_SIZE, c.baseSize);
            sheet.GetActivePage()->SetDlgItemText(IDC_CHILD_SCALE, c.childScale);
            sheet.PressButton(IDOK);
            // Still visible means that OK was refused; cancelling lets ogdPropDialog return.
            if (sheet.IsWindowVisible())
                sheet.PressButton(IDCANCEL);
        };
        ogd().ogdPropDialog();
        EXPECT_EQ(m_messages.Messages().size(), c.accepted ? 0u : 1u);
        EXPECT_EQ(Stored("BaseSize"), c.accepted ? c.storedBase : -1);
        EXPECT_EQ(Stored("ChildScale"), c.accepted ? c.storedChild : -1);
    }
}

TEST_F(OgdDialogs, BrowseFillsTheLibraryWithTheChosenFile)
{
    CUiHooks& hooks = AfxGetUiHooks();
    // TearDown clears only the two modal hooks, so this one has to be put back by the test itself.
    const auto saved = hooks.fileDialog;
    // Answers in place of a real file dialog: it checks how the dialog was set up, then sets a
    // path and returns IDOK as a user's choice would.
    hooks.fileDialog = [](CFileDialog& dlg) -> INT_PTR {
        EXPECT_TRUE(dlg.m_bOpenFileDialog);
        EXPECT_STREQ(dlg.m_ofn.lpstrDefExt, "nomra");
        EXPECT_TRUE(dlg.m_ofn.Flags & OFN_HIDEREADONLY);
        const auto filters = dlg.GetFilters();
        EXPECT_EQ(filters.size(), 1u);
        // The lambda returns a value, so ASSERT cannot be used in it. EXPECT goes on after a
        // failure, and this test keeps an empty list from being indexed.
        if (!filters.empty()) {
            EXPECT_STREQ(filters[0].first, "Библиотека (*.nomra)");
            EXPECT_STREQ(filters[0].second, " *.nomra");
        }
        dlg.SetChosenPath("/карты/новая.nomra");
        return IDOK;
    };
    AfxGetPropertySheetHooks().onModal = [&](CPropertySheet& sheet) {
        CPropertyPage* general = sheet.GetActivePage();
        // The chosen path has to appear in the field at once, while it reaches the settings only
        // when the sheet is confirmed.
        general->PressButton(IDC_BROWSE_LIBRARY);
        EXPECT_STREQ(Text(general, IDC_LIBRARY), "/карты/новая.nomra");
        sheet.PressButton(IDOK);
    };
    ogd().ogdPropDialog();
    hooks.fileDialog = saved;
    EXPECT_STREQ(StoredText("Library"), "/карты/новая.nomra");
}

TEST_F(OgdDialogs, SettingsSheetPicksTheFirstFaceThatBeginsWithTheStoredName)
{
    // Small letters and only the start of a name, so both the match by beginning and its disregard
    // of case are tried. A DejaVu face must be installed for the test to pass.
    ASSERT_TRUE(Store().WriteProfileString("", "Font1", "dejavu"));
    AfxGetPropertySheetHooks().onModal = [&](CPropertySheet& sheet) {
        ASSERT_TRUE(sheet.SetActivePage(2));
        CComboBox* font1 = Item<CComboBox>(sheet.GetActivePage(), IDC_FONT1);
        // Without a selection the index would be CB_ERR, and there would be no text to read.
        ASSERT_NE(font1->GetCurSel(), CB_ERR);
        CString face;
        font1->GetLBText(font1->GetCurSel(), face);
        EXPECT_EQ(face.Left(6).CompareNoCase("DejaVu"), 0) << face.GetString();
        sheet.PressButton(IDOK);
    };
    ogd().ogdPropDialog();
    // After confirming, the entry holds a face name that still begins with DejaVu. Only these six
    // letters are compared, since which DejaVu face comes first depends on the fonts installed.
    EXPECT_EQ(StoredText("Font1").Left(6).CompareNoCase("DejaVu"), 0);
}

// ---- Folder chooser ----------------------------------------------------------------------------

TEST_F(OgdDialogs, FolderChooserGivesThePathOrNull)
{
    // Copies the whole set of hooks, which is put back at the end because TearDown does not do it.
    const CFolderHooks saved = AfxGetFolderHooks();
    CString askedTitle;
    // Stands in for the folder chooser: it notes the title it is given, fills in a path and
    // returns TRUE for a choice made.
    AfxGetFolderHooks().browse = [&](CWnd* pParent, const CString& title, CString& path) {
        EXPECT_EQ(pParent, nullptr);
        askedTitle = title;
        path = "/данные/карты";
        return TRUE;
    };
    EXPECT_EQ(Take(ogd().ogdBrowseForFolder("Папка карт")), "/данные/карты");
    EXPECT_STREQ(askedTitle, "Папка карт");
    // FALSE stands for a cancelled chooser. The export must then return a null pointer, not an
    // empty string, so the result is compared directly and not passed through Take.
    AfxGetFolderHooks().browse = [](CWnd*, const CString&, CString&) { return FALSE; };
    EXPECT_EQ(ogd().ogdBrowseForFolder("Папка"), nullptr);
    AfxGetFolderHooks() = saved;
}

} // namespace
