// Dialogs from templates: data exchange both ways and validation that keeps the dialog open.
#include <gtest/gtest.h>

#include "testsupport/Output.h"
#include "uitest/WxTestSupport.h"
#include "uictl/Controls.h"
#include "uictl/DataExchange.h"
#include "uictl/PropertySheet.h"
#include "uitest/WxHarness.h"

namespace {

// Runs a modal dialog and a modal property sheet from templates held in memory, with a callback
// playing the user. SetUp registers the templates in the fixture's m_resources, so the number
// given to a dialog's or page's constructor finds its layout. Each test first sets an onModal hook
// and then calls DoModal; the hook types into controls and presses buttons while the window is
// open. DoDataExchange carries values between members and controls, and the checks after DoModal
// look at what it wrote back.
const UINT IDD_VALUES = 300;
const UINT IDC_NUMBER = 1001, IDC_FLAG = 1002, IDC_FIRST = 1003, IDC_SECOND = 1004, IDC_KIND = 1005, IDC_NAME = 1006;

// The radio buttons must stay next to each other, with WS_GROUP on the first and on the combo box
// that follows. The group runs up to the next WS_GROUP control, and DDX_Radio counts positions
// inside it.
const AFX_DLGITEM kItems[] = {
    {"EDIT", "", IDC_NUMBER, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 7, 7, 60, 14, 0},
    {"BUTTON", "Флажок", IDC_FLAG, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 7, 26, 80, 10, 0},
    {"BUTTON", "Первый", IDC_FIRST, WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, 7, 40, 60, 10, 0},
    {"BUTTON", "Второй", IDC_SECOND, WS_VISIBLE | BS_AUTORADIOBUTTON, 70, 40, 60, 10, 0},
    {"COMBOBOX", "", IDC_KIND, WS_VISIBLE | WS_GROUP | CBS_DROPDOWNLIST, 7, 54, 80, 60, 0},
    {"EDIT", "", IDC_NAME, WS_VISIBLE | WS_TABSTOP, 7, 72, 100, 14, 0},
    {"BUTTON", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 7, 92, 50, 14, 0},
    {"BUTTON", "Отмена", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 62, 92, 50, 14, 0},
};
const AFX_DLGTEMPLATE kTemplate = {IDD_VALUES, "Значения", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 160, 112,
                                   "MS Sans Serif", 8, kItems, int(sizeof(kItems) / sizeof(kItems[0])), 0};

class CValuesDialog : public CDialog {
public:
    CValuesDialog() : CDialog(IDD_VALUES) {}
    // These starting values all differ from what the first test enters later (7 becomes 42, 1
    // becomes 0, 2 becomes 0), so a value that is not written back shows up as a failure.
    int m_nNumber = 7;
    int m_bFlag = 1;
    // Zero-based position in the radio group, so 1 stands for IDC_SECOND.
    int m_nChoice = 1;
    int m_nKind = 2;
    CString m_strName = "имя";

    // The strings go in before the base class call, because CDialog::OnInitDialog copies the
    // members to the controls. Selecting index 2 in a still empty combo box would leave nothing
    // selected. Without CBS_SORT the index follows the order of the AddString calls.
    BOOL OnInitDialog() override
    {
        CComboBox* kind = static_cast<CComboBox*>(GetDlgItem(IDC_KIND));
        kind->AddString("ноль");
        kind->AddString("один");
        kind->AddString("два");
        return CDialog::OnInitDialog();
    }

protected:
    // Serves both directions: members to controls when the dialog opens, controls to members on
    // OK. Each DDV line directly follows the DDX line of its control, because a failed check puts
    // the focus on the control exchanged last. A failure also ends the exchange, so the lines
    // below it do not run.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_NUMBER, m_nNumber);
        DDV_MinMaxInt(pDX, m_nNumber, 0, 99);
        DDX_Check(pDX, IDC_FLAG, m_bFlag);
        // Takes the ID of the first button of the group only; the second is reached through the
        // group order.
        DDX_Radio(pDX, IDC_FIRST, m_nChoice);
        DDX_CBIndex(pDX, IDC_KIND, m_nKind);
        DDX_Text(pDX, IDC_NAME, m_strName);
        DDV_MaxChars(pDX, m_strName, 10);
    }
};

} // namespace

class WxDialogTest : public wxtest::WxFixture {
protected:
    void SetUp() override
    {
        wxtest::WxFixture::SetUp();
        m_resources.AddDialog(kTemplate);
    }
    // The hook captures locals of the test by reference, so it must not outlive the test. TearDown
    // also runs after a failed ASSERT.
    void TearDown() override { AfxGetDialogHooks().onModal = nullptr; }
};

TEST_F(WxDialogTest, ShowsMembersAndRefusesAnOutOfRangeValue)
{
    CValuesDialog dlg;
    // Counts calls of the hook, not presses of OK: the two refused presses and the accepted one
    // all happen within one call.
    int rounds = 0;
    AfxGetDialogHooks().onModal = [&](CDialog& d) {
        ++rounds;
        CString text;
        d.GetDlgItemText(IDC_NUMBER, text);
        EXPECT_STREQ(text, "7");
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_FLAG), 1u);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_SECOND), 1u);
        EXPECT_EQ(static_cast<CComboBox*>(d.GetDlgItem(IDC_KIND))->GetCurSel(), 2);
        EXPECT_TRUE(wxharness::Screenshot(&d, testsupport::OutputPath("wx-dialog.png").c_str()));

        // Out of range: the framework's message, the dialog stays, the edit has the focus.
        d.SetDlgItemText(IDC_NUMBER, "150");
        d.PressButton(IDC_FIRST);
        d.PressButton(IDOK);
        // A failed ASSERT returns from the lambda only, not from the test; here it keeps the index
        // below from reaching past the end.
        ASSERT_EQ(m_messages.Messages().size(), 1u);
        EXPECT_STREQ(m_messages.Messages()[0].text, "Please enter an integer between 0 and 99.");
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_NUMBER));

        // Not a number at all.
        d.SetDlgItemText(IDC_NUMBER, "12x");
        d.PressButton(IDOK);
        ASSERT_EQ(m_messages.Messages().size(), 2u);
        // The conversion to a number fails before DDV_MinMaxInt is reached, hence the message
        // without a range.
        EXPECT_STREQ(m_messages.Messages()[1].text, "Please enter an integer.");

        d.SetDlgItemText(IDC_NUMBER, "42");
        d.PressButton(IDC_FLAG);
        static_cast<CComboBox*>(d.GetDlgItem(IDC_KIND))->SelectFromUser(0);
        d.SetDlgItemText(IDC_NAME, "новое");
        d.PressButton(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(rounds, 1);
    EXPECT_EQ(dlg.m_nNumber, 42);
    EXPECT_EQ(dlg.m_bFlag, 0);
    EXPECT_EQ(dlg.m_nChoice, 0);
    EXPECT_EQ(dlg.m_nKind, 0);
    EXPECT_STREQ(dlg.m_strName, "новое");
    // The window is gone once DoModal returns, so from here on only the members can be read.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

// The number 55 is within 0 to 99 and would be stored by OK. Cancel skips the exchange altogether,
// so the member stays 7 and no message appears.
TEST_F(WxDialogTest, CancelKeepsTheMembers)
{
    CValuesDialog dlg;
    AfxGetDialogHooks().onModal = [&](CDialog& d) {
        d.SetDlgItemText(IDC_NUMBER, "55");
        d.PressButton(IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_nNumber, 7);
    EXPECT_TRUE(m_messages.Messages().empty());
}

TEST_F(WxDialogTest, DialogUnitsFollowTheFont)
{
    CValuesDialog dlg;
    AfxGetDialogHooks().onModal = [&](CDialog& d) {
        // Four horizontal units make one average character and eight vertical units its height, so
        // after mapping r.Width() is the character width in pixels. With a width of 6, the edit
        // would be MulDiv(60, 6, 4) = 90 pixels wide and start at MulDiv(7, 6, 4) = 11, rounded
        // from 10.5.
        CRect r(0, 0, 4, 8);
        d.MapDialogRect(&r);
        CRect edit;
        d.GetDlgItem(IDC_NUMBER)->GetWindowRect(&edit);
        d.ScreenToClient(&edit);
        // 60 dialog units wide are 15 average characters.
        EXPECT_EQ(edit.Width(), MulDiv(60, r.Width(), 4));
        EXPECT_EQ(edit.left, MulDiv(7, r.Width(), 4));
        d.PressButton(IDCANCEL);
    };
    dlg.DoModal();
}

// ---- Property sheets ---------------------------------------------------------------------------------

namespace {

const UINT IDD_PAGE = 310;
const UINT IDC_VALUE = 1010;
// Shared by the three page templates. The repeated control ID does not clash, since each page is
// the parent of its own edit.
const AFX_DLGITEM kPageItems[] = {
    {"EDIT", "", IDC_VALUE, WS_VISIBLE | WS_TABSTOP, 7, 7, 60, 14, 0},
};
const AFX_DLGTEMPLATE kPage1 = {IDD_PAGE, "Общие", WS_CHILD | WS_CAPTION, 0, 0, 150, 60, "MS Sans Serif", 8,
                                kPageItems, 1, 0};
const AFX_DLGTEMPLATE kPage2 = {IDD_PAGE + 1, "Поля", WS_CHILD | WS_CAPTION, 0, 0, 150, 60, "MS Sans Serif", 8,
                                kPageItems, 1, 0};
const AFX_DLGTEMPLATE kPage3 = {IDD_PAGE + 2, "Номера", WS_CHILD | WS_CAPTION, 0, 0, 150, 60, "MS Sans Serif", 8,
                                kPageItems, 1, 0};

// A page that appends its value to a list shared with the other pages when it is applied, so the
// list shows which pages were applied and in what order.
class CStoringPage : public CPropertyPage {
public:
    CStoringPage(UINT nID, std::vector<int>& stored, int nValue) : CPropertyPage(nID), m_nValue(nValue), m_stored(stored) {}
    int m_nValue;
    BOOL OnApply() override
    {
        m_stored.push_back(m_nValue);
        return CPropertyPage::OnApply();
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_VALUE, m_nValue);
        DDV_MinMaxInt(pDX, m_nValue, 0, 999);
    }

private:
    // Only a reference: the vector has to outlive the page, which is why the test declares it
    // before the pages.
    std::vector<int>& m_stored;
};

} // namespace

class WxPropertySheetTest : public wxtest::WxFixture {
protected:
    void SetUp() override
    {
        wxtest::WxFixture::SetUp();
        m_resources.AddDialog(kPage1).AddDialog(kPage2).AddDialog(kPage3);
    }
    void TearDown() override { AfxGetPropertySheetHooks().onModal = nullptr; }
};

TEST_F(WxPropertySheetTest, OnlyVisitedPagesStore)
{
    std::vector<int> stored;
    CStoringPage p1(IDD_PAGE, stored, 1), p2(IDD_PAGE + 1, stored, 2), p3(IDD_PAGE + 2, stored, 3);
    CPropertySheet sheet("Параметры печати");
    sheet.AddPage(&p1);
    sheet.AddPage(&p2);
    sheet.AddPage(&p3);
    AfxGetPropertySheetHooks().onModal = [&](CPropertySheet& s) {
        EXPECT_EQ(s.GetTabControl()->GetItemCount(), 3);
        EXPECT_STREQ(s.GetTabControl()->GetItemText(1), "Поля");
        // A page gets its window when it is first activated; at this point that is the first page
        // alone.
        EXPECT_NE(p1.m_hWnd, nullptr);
        EXPECT_EQ(p2.m_hWnd, nullptr);
        // The page being left must give up: a bad value keeps it.
        p1.SetDlgItemText(IDC_VALUE, "5000");
        // Leaving a page runs its data exchange, and 5000 is outside 0 to 999, so the switch is
        // refused.
        EXPECT_FALSE(s.SetActivePage(2));
        EXPECT_EQ(s.GetActiveIndex(), 0);
        ASSERT_EQ(m_messages.Messages().size(), 1u);
        EXPECT_STREQ(m_messages.Messages()[0].text, "Please enter an integer between 0 and 999.");
        p1.SetDlgItemText(IDC_VALUE, "11");
        // A click on the third tab.
        CRect tab;
        s.GetTabControl()->GetItemRect(2, &tab);
        // The click goes from the first tab straight to the third, so the second page is never
        // opened. The offset of 2 puts the point inside the tab rather than on its corner.
        s.GetTabControl()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(tab.left + 2, tab.top + 2));
        EXPECT_EQ(s.GetActiveIndex(), 2);
        EXPECT_TRUE(p3.IsWindowVisible());
        EXPECT_FALSE(p1.IsWindowVisible());
        p3.SetDlgItemText(IDC_VALUE, "33");
        EXPECT_TRUE(wxharness::Screenshot(&s, testsupport::OutputPath("wx-property-sheet.png").c_str()));
        s.PressButton(IDOK);
    };
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // The value 2 is missing because the second page was never opened and its OnApply did not run.
    EXPECT_EQ(stored, (std::vector<int>{11, 33}));
    EXPECT_EQ(p2.m_nValue, 2);
    EXPECT_EQ(p2.m_hWnd, nullptr);
}
