// The property grid: the model keeps categories and bound values, and the
// toolkit's grid shows them and hands the user's edits back to the members.
#include <gtest/gtest.h>

#include <wx/propgrid/propgrid.h>

#include "testsupport/Output.h"
#include "uitest/WxTestSupport.h"
#include "ui/FrameWnd.h"
#include "uictl/PropertyGrid.h"
#include "uitest/WxHarness.h"
#include "wx/WxBackend.h"

namespace {

// A parent that counts the grid's change notifications.
class CGridHost : public CFrameWnd {
public:
    // The notification code is in the high word of wParam and the control's ID in the low word,
    // hence the shift. The command is counted and still passed on to the base class.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if ((wParam >> 16) == PGN_ITEMCHANGED)
            ++m_nChanges;
        return CFrameWnd::OnCommand(wParam, lParam);
    }
    int m_nChanges = 0;
};

} // namespace

class WxPropertyGridTest : public wxtest::WxFixture {};

TEST_F(WxPropertyGridTest, ValuesAreShownAndUserEditsReachTheMembers)
{
    // Created with new and never deleted here: a frame window deletes its object when the window
    // is destroyed, so DestroyWindow at the end of the test releases it.
    CGridHost* pHost = new CGridHost;
    ASSERT_TRUE(pHost->Create(nullptr, "Grid", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    int nScale = 100, bFlag = 0;
    CString name = "Разлом";
    CPropertyGridCtrl grid;
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), pHost, 100));
    int c0 = grid.AddCategory("Масштаб");
    int c1 = grid.AddCategory("Прочее");
    EXPECT_EQ(grid.AddCategory(""), -1);
    int iScale = grid.AddNumber(c0, "Нормальный", &nScale, "Масштаб, x100");
    int iFlag = grid.AddBool(c1, "Флаг", &bFlag);
    int iName = grid.AddText(c1, "Имя", &name);
    // Only two categories exist, so index 5 is refused with -1. The next call is refused too,
    // because a number item needs a member to be bound to.
    EXPECT_EQ(grid.AddNumber(5, "Нет категории", &nScale), -1);
    EXPECT_EQ(grid.AddNumber(c0, "Без значения", nullptr), -1);
    grid.SetReadOnly(iName);
    grid.ExpandAll();
    pHost->ShowWindow(SW_SHOW);
    // Lets pending events run, so that the window is laid out and painted before the screenshot.
    wxharness::Settle(300);
    EXPECT_TRUE(wxharness::Screenshot(pHost, testsupport::OutputPath("wx-property-grid.png").c_str()));

    wxPropertyGrid* pg = dynamic_cast<wxPropertyGrid*>(CWxWnd::FromObject(&grid)->Window());
    ASSERT_NE(pg, nullptr);
    // The toolkit's properties are named "i" followed by the item index that the Add call
    // returned; the name is the link between the model and the window.
    wxPGProperty* scale = pg->GetPropertyByName(wxString::Format("i%d", iScale));
    wxPGProperty* flag = pg->GetPropertyByName(wxString::Format("i%d", iFlag));
    wxPGProperty* text = pg->GetPropertyByName(wxString::Format("i%d", iName));
    ASSERT_TRUE(scale && flag && text);
    EXPECT_EQ(scale->GetValueAsString(), "100");
    EXPECT_EQ(scale->GetLabel(), AfxToWx("Нормальный"));
    EXPECT_EQ(scale->GetHelpString(), AfxToWx("Масштаб, x100"));
    EXPECT_EQ(text->GetValueAsString(), AfxToWx("Разлом"));
    EXPECT_TRUE(text->HasFlag(wxPG_PROP_READONLY));

    // An edit as the user makes it: the member changes and the parent hears of it.
    pg->ChangePropertyValue(scale, wxVariant(long(150)));
    EXPECT_EQ(nScale, 150);
    EXPECT_EQ(grid.GetChangedItem(), iScale);
    pg->ChangePropertyValue(flag, wxVariant(true));
    EXPECT_EQ(bFlag, 1);
    // One notification for the number and one for the flag.
    EXPECT_EQ(pHost->m_nChanges, 2);
    EXPECT_EQ(grid.GetValueText(iFlag), "Да");
    // A read-only item keeps its member whatever comes from the window.
    EXPECT_FALSE(grid.TextValueFromUser(iName, "Другое"));
    EXPECT_EQ(name, "Разлом");
    // The owner changes a member; Refresh shows it.
    nScale = 75;
    grid.Refresh();
    // Looked up again by name, so the check does not depend on the pointer obtained before
    // Refresh.
    scale = pg->GetPropertyByName(wxString::Format("i%d", iScale));
    EXPECT_EQ(scale->GetValueAsString(), "75");
    pHost->DestroyWindow();
}

namespace {

// An item that keeps only the digits of what it is given.
class CDigitsItem : public CPropertyGridItem {
public:
    using CPropertyGridItem::CPropertyGridItem;
    // Drops every character that is not a digit, including signs and separators, before the base
    // class stores the text: "4x5" becomes "45" and "-1.5" becomes "15". Text without digits is
    // stored as an empty string.
    void SetValue(CString strValue) override
    {
        CString digits;
        for (int i = 0; i < strValue.GetLength(); ++i)
            if (strValue[i] >= '0' && strValue[i] <= '9')
                digits += strValue[i];
        CPropertyGridItem::SetValue(digits);
    }
};

} // namespace

TEST_F(WxPropertyGridTest, ColoursTwoTextChoicesAndItemsThatReadTheirOwnText)
{
    CGridHost* pHost = new CGridHost;
    ASSERT_TRUE(pHost->Create(nullptr, "Grid", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    COLORREF color = RGB(10, 20, 30);
    int bPatterned = 1;
    CPropertyGridCtrl grid;
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), pHost, 100));
    int c0 = grid.AddCategory("Линия");
    int iColor = grid.AddColor(c0, "Цвет", &color, "Цвет линии");
    int iType = grid.AddBool(c0, "Тип", &bPatterned);
    // The first text stands for a non-zero member and the second for zero.
    grid.SetBoolTexts(iType, "Шаблон", "Сплошная");
    CDigitsItem* pItem = new CDigitsItem("Штрих", "12");
    pItem->SetDescription("Длина штриха");
    int iItem = grid.AddItem(c0, pItem);
    CDigitsItem* pFixed = new CDigitsItem("Зазор", "3");
    int iFixed = grid.AddItem(c0, pFixed);
    // Clearing the flags takes away PGF_HASEDIT, which AddItem had set, and the toolkit's property
    // becomes read-only.
    grid.SetItemFlags(iFixed, 0);
    EXPECT_EQ(grid.AddItem(7, new CDigitsItem("Нет категории")), -1);
    // Zero flags do not lock a colour item: the edit further down still reaches its member.
    // PGF_HASEDIT matters for items such as CDigitsItem that take typed text.
    EXPECT_EQ(grid.GetItem(iColor).nFlags, 0u);
    EXPECT_EQ(grid.GetItem(iItem).nFlags, UINT(PGF_HASEDIT));
    grid.ExpandAll();
    pHost->ShowWindow(SW_SHOW);
    wxharness::Settle(300);
    EXPECT_TRUE(wxharness::Screenshot(pHost, testsupport::OutputPath("wx-property-grid-kinds.png").c_str()));

    wxPropertyGrid* pg = dynamic_cast<wxPropertyGrid*>(CWxWnd::FromObject(&grid)->Window());
    ASSERT_NE(pg, nullptr);
    // Finds the property by name on each use, so no pointer is kept across the edits and the
    // Settle calls.
    auto prop = [&](int i) { return pg->GetPropertyByName(wxString::Format("i%d", i)); };
    ASSERT_TRUE(prop(iColor) && prop(iType) && prop(iItem) && prop(iFixed));
    EXPECT_EQ(prop(iType)->GetValueAsString(), AfxToWx("Шаблон"));
    EXPECT_EQ(prop(iItem)->GetValueAsString(), "12");
    EXPECT_EQ(prop(iItem)->GetHelpString(), AfxToWx("Длина штриха"));
    EXPECT_FALSE(prop(iItem)->HasFlag(wxPG_PROP_READONLY));
    EXPECT_TRUE(prop(iFixed)->HasFlag(wxPG_PROP_READONLY));
    EXPECT_EQ(grid.GetValueText(iColor), "(10,20,30)");

    pg->ChangePropertyValue(prop(iColor), WXVARIANT(wxColour(200, 100, 50)));
    EXPECT_EQ(color, RGB(200, 100, 50));
    // With its own two texts the item takes a number, 0 for the second text, where the plain flag
    // in the test above took a bool.
    pg->ChangePropertyValue(prop(iType), wxVariant(long(0)));
    EXPECT_EQ(bPatterned, 0);
    EXPECT_EQ(grid.GetValueText(iType), "Сплошная");
    // The item reads the typed text; the grid shows what it kept once the edit is over.
    pg->ChangePropertyValue(prop(iItem), wxVariant(wxString("4x5")));
    EXPECT_EQ(pItem->GetValue(), "45");
    EXPECT_EQ(grid.GetChangedItem(), iItem);
    // The item holds "45" at once, but the grid is only checked after events have run, because it
    // replaces the typed "4x5" once the edit is over.
    wxharness::Settle(100);
    EXPECT_EQ(prop(iItem)->GetValueAsString(), "45");
    // Three user edits give three notifications; replacing "4x5" with "45" in the grid does not
    // count as another.
    EXPECT_EQ(pHost->m_nChanges, 3);
    pHost->DestroyWindow();
}
