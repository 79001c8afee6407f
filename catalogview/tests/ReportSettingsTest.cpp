// The report settings sheet: defaults from an empty profile, values kept through
// OK, the margin up-down steps, the numbering and range switches, and only the
// pages that were shown storing.
#include <gtest/gtest.h>

#include <functional>

#include "CatalogFixture.h"
#include "catalogview/ReportProfile.h"
#include "catalogview/RptPropertySheet.h"
#include "catalogview/resource.h"
#include "uictl/Controls.h"
#include "ui/UiHooks.h"

namespace {

// Each test puts its steps in a callback, which the property sheet hook runs while the sheet is
// open. The steps end with a button press, and the profile or the sheet's members are checked once
// DoModal has returned.
class ReportSettings : public cvtest::CatalogFixture {
protected:
    // The hook is global and its callback refers to locals of a finished test, so it is dropped
    // with the fixture.
    ~ReportSettings() override { AfxGetPropertySheetHooks().onModal = nullptr; }

    // Runs the sheet with the given actions; returns DoModal's answer.
    INT_PTR Run(CRptPropertySheet& sheet, std::function<void(CPropertySheet&)> actions)
    {
        // Has to be set before DoModal, which runs the actions from inside.
        AfxGetPropertySheetHooks().onModal = std::move(actions);
        return sheet.DoModal();
    }

    static CString Text(CDialog& page, UINT nID)
    {
        CString s;
        page.GetDlgItemText(nID, s);
        return s;
    }

    bool Stored(const char* name) const
    {
        // Reads with an unlikely default: getting it back means the name is not in the profile.
        // The cast matches the unsigned result of GetProfileInt.
        return m_app->GetProfileInt(ReportProfile::kSection, name, -12345) != UINT(-12345);
    }
    // A missing entry reads as -1, a value that no test here expects, so it cannot pass for a
    // stored one.
    int StoredInt(const char* name) const { return int(m_app->GetProfileInt(ReportProfile::kSection, name, -1)); }
};

TEST_F(ReportSettings, EmptyProfileShowsTheDefaults)
{
    CRptPropertySheet sheet;
    EXPECT_STREQ(sheet.GetTitle(), "Параметры печати");
    EXPECT_TRUE(sheet.m_psh.dwFlags & PSH_HASHELP);
    EXPECT_TRUE(sheet.m_page3.m_psp.dwFlags & PSP_HASHELP);
    EXPECT_FALSE(sheet.m_page4.m_psp.dwFlags & PSP_HASHELP);
    // An ASSERT that fails inside the actions leaves only the lambda, before the button is
    // pressed; the sheet's own answer is compared separately.
    ASSERT_EQ(Run(sheet, [&](CPropertySheet& s) {
                  EXPECT_EQ(s.GetPageCount(), 4);
                  for (UINT id : {IDC_RPT_SYMBOLBOXES, IDC_RPT_ALLIDS, IDC_RPT_LEVELINDENT, IDC_RPT_FOLLOWLINKS,
                                  IDC_RPT_FULLDESCRIPTION, IDC_RPT_ATTR})
                      EXPECT_EQ(sheet.m_page1.IsDlgButtonChecked(id), 1u) << id;
                  // A page's controls exist once it has been shown, so each page is activated
                  // before its fields are read. The first page is active from the start.
                  ASSERT_TRUE(s.SetActivePage(1));
                  EXPECT_STREQ(Text(sheet.m_page2, IDC_RPT_TOP), "2.54");
                  EXPECT_STREQ(Text(sheet.m_page2, IDC_RPT_BOTTOM), "2.54");
                  EXPECT_STREQ(Text(sheet.m_page2, IDC_RPT_LEFT), "3.17");
                  EXPECT_STREQ(Text(sheet.m_page2, IDC_RPT_RIGHT), "3.17");
                  ASSERT_TRUE(s.SetActivePage(2));
                  EXPECT_EQ(sheet.m_page3.IsDlgButtonChecked(IDC_RPT_PAGENUMBERS), 1u);
                  EXPECT_STREQ(Text(sheet.m_page3, IDC_RPT_FIRSTPAGE), "1");
                  auto* v = static_cast<CComboBox*>(sheet.m_page3.GetDlgItem(IDC_RPT_VPOS));
                  auto* h = static_cast<CComboBox*>(sheet.m_page3.GetDlgItem(IDC_RPT_HPOS));
                  EXPECT_EQ(v->GetCount(), 2);
                  EXPECT_EQ(v->GetCurSel(), 1);
                  EXPECT_EQ(h->GetCount(), 3);
                  EXPECT_EQ(h->GetCurSel(), 1);
                  s.PressButton(IDOK);
              }),
              IDOK);
    // Defaults written back as they were read.
    EXPECT_EQ(StoredInt("TopMargin"), 254);
    EXPECT_EQ(StoredInt("RightMargin"), 317);
    EXPECT_EQ(StoredInt("PageNumVPos"), 1);
    EXPECT_EQ(StoredInt("SymbolBoxes"), 1);
}

TEST_F(ReportSettings, OkWithoutChangesKeepsEveryValue)
{
    // Margins pass through decimal text and back, 199 as 1.99 and 5 as 0.05, so a loss on the way
    // would show. Zero is included because it must not be taken for a missing value.
    const std::pair<const char*, int> stored[] = {{"SymbolBoxes", 0}, {"AllIds", 1},   {"LevelIndent", 0},
                                                  {"FollowLinks", 0}, {"Attr", 1},     {"FullDescription", 0},
                                                  {"TopMargin", 199}, {"LeftMargin", 5}, {"BottomMargin", 0},
                                                  {"RightMargin", 9900}, {"FirstPageNum", 7}, {"PageNumVPos", 0},
                                                  {"PageNumHPos", 2}, {"PageNumbers", 0}};
    for (const auto& [name, value] : stored)
        m_app->WriteProfileInt("Report", name, value);
    CRptPropertySheet sheet;
    Run(sheet, [&](CPropertySheet& s) {
        // A page that was never shown stores nothing, so without this loop the values of the later
        // pages would stay untouched and the test would prove nothing about them.
        for (int page = 1; page < 4; ++page)
            ASSERT_TRUE(s.SetActivePage(page));
        s.PressButton(IDOK);
    });
    for (const auto& [name, value] : stored)
        EXPECT_EQ(StoredInt(name), value) << name;
}

TEST_F(ReportSettings, UpDownStepsAMillimetreFromItsOwnPosition)
{
    CRptPropertySheet sheet;
    Run(sheet, [&](CPropertySheet& s) {
        ASSERT_TRUE(s.SetActivePage(1));
        auto* top = static_cast<CSpinButtonCtrl*>(sheet.m_page2.GetDlgItem(IDC_RPT_SPIN_TOP));
        // The control counts in tenths: 2.54 gives position 25. One step up is 26, so the text
        // becomes 2.6 and not 2.64.
        EXPECT_EQ(top->GetPos(), 25);
        top->DeltaFromUser(1);
        EXPECT_STREQ(Text(sheet.m_page2, IDC_RPT_TOP), "2.6");
        // A typed value is replaced by the next click, which counts from the control.
        sheet.m_page2.SetDlgItemText(IDC_RPT_TOP, "5");
        sheet.m_page2.SetDlgItemText(IDC_RPT_LEFT, "4");
        // The position is still 26 despite the typed 5, so one step down gives 2.5. The click also
        // brings the left margin back to 3.17, dropping the 4 typed there.
        top->DeltaFromUser(-1);
        EXPECT_STREQ(Text(sheet.m_page2, IDC_RPT_TOP), "2.5");
        EXPECT_STREQ(Text(sheet.m_page2, IDC_RPT_LEFT), "3.17");
        s.PressButton(IDOK);
    });
    EXPECT_EQ(StoredInt("TopMargin"), 250);
    EXPECT_EQ(StoredInt("LeftMargin"), 317);
}

TEST_F(ReportSettings, MarginOutsideItsRangeKeepsThePage)
{
    CRptPropertySheet sheet;
    ASSERT_EQ(Run(sheet, [&](CPropertySheet& s) {
                  ASSERT_TRUE(s.SetActivePage(1));
                  sheet.m_page2.SetDlgItemText(IDC_RPT_BOTTOM, "150");
                  // Leaving the page checks its fields. The value 150 is refused, so the page
                  // stays active and the fixture records one message.
                  EXPECT_FALSE(s.SetActivePage(2));
                  EXPECT_EQ(s.GetActiveIndex(), 1);
                  EXPECT_EQ(m_messages.Messages().size(), 1u);
                  sheet.m_page2.SetDlgItemText(IDC_RPT_BOTTOM, "1.5");
                  s.PressButton(IDOK);
              }),
              IDOK);
    // This is 1.5 in hundredths, not the refused entry, which would have been stored as 15000.
    EXPECT_EQ(StoredInt("BottomMargin"), 150);
}

TEST_F(ReportSettings, NumberingSwitchGreysItsControls)
{
    m_app->WriteProfileInt("Report", "FirstPageNum", 3);
    CRptPropertySheet sheet;
    Run(sheet, [&](CPropertySheet& s) {
        ASSERT_TRUE(s.SetActivePage(2));
        CRptPropertyPage3& p = sheet.m_page3;
        for (UINT id : {IDC_RPT_VPOS, IDC_RPT_HPOS, IDC_RPT_FIRSTPAGE})
            EXPECT_TRUE(p.GetDlgItem(id)->IsWindowEnabled()) << id;
        p.PressButton(IDC_RPT_PAGENUMBERS);
        // The switch starts checked because the profile has no value for it, so one press turns it
        // off. The member follows at once, without waiting for OK.
        EXPECT_EQ(p.m_bPageNumbers, 0);
        for (UINT id : {IDC_RPT_VPOS, IDC_RPT_HPOS, IDC_RPT_FIRSTPAGE})
            EXPECT_FALSE(p.GetDlgItem(id)->IsWindowEnabled()) << id;
        s.PressButton(IDCANCEL);
    });
    EXPECT_FALSE(Stored("PageNumbers")) << "cancel stores nothing";
    EXPECT_EQ(StoredInt("FirstPageNum"), 3);
}

TEST_F(ReportSettings, PageRangeOfOneRun)
{
    CRptPropertySheet sheet;
    // The range is set on the page object before the run and read back from it afterwards; it is
    // not kept in the profile. A page number of -1 appears as 1 in its field.
    sheet.m_page4.m_bAllPages = 1;
    sheet.m_page4.m_nFromPage = -1;
    sheet.m_page4.m_nToPage = -1;
    ASSERT_EQ(Run(sheet, [&](CPropertySheet& s) {
                  ASSERT_TRUE(s.SetActivePage(3));
                  CRptPropertyPage4& p = sheet.m_page4;
                  EXPECT_FALSE(p.GetDlgItem(IDC_RPT_FROMPAGE)->IsWindowEnabled());
                  p.PressButton(IDC_RPT_ALLPAGES);
                  EXPECT_TRUE(p.GetDlgItem(IDC_RPT_FROMPAGE)->IsWindowEnabled());
                  EXPECT_STREQ(Text(p, IDC_RPT_FROMPAGE), "1");
                  EXPECT_STREQ(Text(p, IDC_RPT_TOPAGE), "1");
                  p.SetDlgItemText(IDC_RPT_FROMPAGE, "5");
                  p.SetDlgItemText(IDC_RPT_TOPAGE, "3");
                  s.PressButton(IDOK);
              }),
              IDOK);
    // The range 5 to 3 comes back as typed: the page neither reorders nor refuses it.
    EXPECT_EQ(sheet.m_page4.m_bAllPages, 0);
    EXPECT_EQ(sheet.m_page4.m_nFromPage, 5);
    EXPECT_EQ(sheet.m_page4.m_nToPage, 3);
    EXPECT_FALSE(Stored("FromPage"));
}

TEST_F(ReportSettings, OnlyShownPagesStore)
{
    CRptPropertySheet sheet;
    Run(sheet, [&](CPropertySheet& s) {
        // The option is on by default, so one press turns it off and the stored 0 can only come
        // from this page.
        sheet.m_page1.PressButton(IDC_RPT_ATTR);
        s.PressButton(IDOK);
    });
    EXPECT_EQ(StoredInt("Attr"), 0);
    // These values belong to the second and third pages, which were not shown in this run.
    for (const char* name : {"TopMargin", "LeftMargin", "FirstPageNum", "PageNumbers"})
        EXPECT_FALSE(Stored(name)) << name;
}

TEST_F(ReportSettings, PagesAskForContextHelp)
{
    std::vector<UINT> commands;
    AfxGetUiHooks().winHelp = [&](CWnd*, DWORD_PTR data, UINT cmd) {
        const DWORD* ids = reinterpret_cast<const DWORD*>(data);
        // Such a table holds pairs of control and help ids and ends with a zero, so a zero in
        // first place means that the page's table is empty.
        EXPECT_EQ(ids[0], 0u);
        commands.push_back(cmd);
    };
    CRptPropertySheet sheet;
    Run(sheet, [&](CPropertySheet& s) {
        HELPINFO info{};
        sheet.m_page1.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        sheet.m_page1.SendMessage(WM_CONTEXTMENU, 0, 0);
        s.PressButton(IDCANCEL);
    });
    AfxGetUiHooks().winHelp = nullptr;
    // One help command for each message, in the order in which they were sent.
    EXPECT_EQ(commands, (std::vector<UINT>{HELP_WM_HELP, HELP_CONTEXTMENU}));
}

} // namespace
