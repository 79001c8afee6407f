// The catalog combo box: which branch Initialize lists, pickable entries kept by
// the combo (the shared catalog is not written), FindId, type-ahead completion,
// the entries' indent and colours; and the new-catalog dialog.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CatalogFixture.h"
#include "catalogview/CtlgComboBox.h"
#include "catalogview/NewCtlg.h"
#include "catalogview/resource.h"
#include "gdi/Bitmap.h"
#include "gdi/DC.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "uictl/Dialog.h"

namespace {

using Nomra::CCtlgItem;

// Items "name:level", codes 1, 2, 3, ... in order.
std::unique_ptr<Nomra::CCtlgTree> Tree(const std::vector<std::pair<const char*, int>>& items)
{
    auto tree = std::make_unique<Nomra::CCtlgTree>("Каталог");
    // Codes follow the list order, so the item at index i has code i + 1; the tests count on this,
    // for example code 3 is GetAt(2).
    UINT code = 1;
    for (const auto& [name, level] : items)
        tree->Add(new CCtlgItem(code++, CCtlgItem::kindNode, BYTE(level), name, ""));
    return tree;
}

// Lets items with odd codes be picked.
class COddPicker : public CCtlgComboBox {
public:
    bool OnAddItem(_ctlgcombo_add_item* pAdd) override
    {
        // Of the codes 2, 3 and 4 below Породы only 3 (Розовые) passes. Returning true for the
        // even codes too keeps them in the list as entries that cannot be picked.
        pAdd->bCanPick = pAdd->pItem->m_nCode % 2 == 1;
        return true;
    }
};

class CtlgCombo : public cvtest::CatalogFixture {
protected:
    // The dropdown style has the edit field that typing needs, and CBS_HASSTRINGS lets GetLBText
    // read the entries back although the combo is owner-drawn. A failed ASSERT_TRUE leaves only
    // Make; the test that called it goes on.
    template <class Combo>
    void Make(Combo& combo, DWORD style = CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS)
    {
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | style, CRect(0, 0, 200, 200), m_pMainFrame, 500));
    }
    static std::vector<std::string> Entries(CComboBox& combo)
    {
        std::vector<std::string> out;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString s;
            combo.GetLBText(i, s);
            out.push_back(s.GetString());
        }
        return out;
    }
    auto SampleTree()
    {
        // The codes run from 1 (Породы) to 5 (Разломы), at levels 0, 1, 2, 1, 0. The expected
        // entries and indexes in the tests depend on this order.
        return Tree({{"Породы", 0}, {"Граниты", 1}, {"Розовые", 2}, {"Гнейсы", 1}, {"Разломы", 0}});
    }
};

TEST_F(CtlgCombo, InitializeListsTheBranchBelowTheCode)
{
    auto tree = SampleTree();
    struct Case { UINT code; std::vector<std::string> entries; };
    // For code 1 the list stops before Разломы, whose level 0 equals that of Породы. For code 3,
    // at level 2, Гнейсы at level 1 is still listed but Разломы at level 0 is not.
    const Case cases[] = {
        {1, {"Граниты", "Розовые", "Гнейсы"}},
        {3, {"Гнейсы"}},  // a terminal item: the following items down to its level
        {5, {}},          // the last item
        {99, {}},         // not in the tree
    };
    for (const Case& c : cases) {
        // Each case needs its own combo, because Initialize adds to the entries already there.
        CCtlgComboBox combo;
        Make(combo);
        combo.Initialize(tree.get(), c.code, false, false);
        EXPECT_EQ(Entries(combo), c.entries) << c.code;
        combo.DestroyWindow();
    }
    CCtlgComboBox combo;
    Make(combo);
    combo.Initialize(tree.get(), 3, false, false);
    combo.Initialize(tree.get(), 3, false, false);
    EXPECT_EQ(combo.GetCount(), 2) << "a second Initialize adds";
}

TEST_F(CtlgCombo, OnlyPickableEntriesAreSelectedAndTheCatalogIsNotWritten)
{
    auto tree = SampleTree();
    // A marker in every item of the shared catalog: a combo that kept its own pick state there
    // would overwrite it, and the loop at the end would see the change.
    for (int i = 0; i < tree->GetSize(); ++i)
        tree->GetAt(i)->m_dwData = 0x12345678;
    CCtlgComboBox plain;
    Make(plain);
    plain.Initialize(tree.get(), 1, false, false);
    plain.SetCurSel(0);
    // Entry 0 is the current one in the list, but without an OnAddItem override that allows it, it
    // does not count as a selected item.
    EXPECT_EQ(plain.GetSelectedItem(), nullptr);

    COddPicker odd;
    Make(odd);
    odd.Initialize(tree.get(), 1, false, false);
    odd.SetCurSel(0);  // Граниты, code 2
    EXPECT_EQ(odd.GetSelectedItem(), nullptr);
    // The combo leaves out Породы, so its entry 1 is the tree's index 2.
    odd.SetCurSel(1);  // Розовые, code 3
    EXPECT_EQ(odd.GetSelectedItem(), tree->GetAt(2));
    EXPECT_EQ(odd.m_pLastSelected, tree->GetAt(2));
    odd.SetCurSel(-1);
    EXPECT_EQ(odd.GetSelectedItem(), nullptr);
    for (int i = 0; i < tree->GetSize(); ++i)
        EXPECT_EQ(tree->GetAt(i)->m_dwData, 0x12345678u) << i;
}

TEST_F(CtlgCombo, FindIdLeavesTheLastEntryWithTheCodeSelected)
{
    auto tree = SampleTree();
    CCtlgComboBox combo;
    Make(combo);
    // With no entries there is nothing to match, and the combo stays without a selection.
    combo.FindId(2);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    combo.Initialize(tree.get(), 1, false, false);
    // The entries now have the codes 2, 3, 4, 2, 3, 4. Code 2 stands at 0 and at 3, and the later
    // one wins.
    combo.Initialize(tree.get(), 1, false, false);
    combo.FindId(2);
    EXPECT_EQ(combo.GetCurSel(), 3);
}

TEST_F(CtlgCombo, TypingCompletesUntilBackspace)
{
    auto tree = SampleTree();
    CCtlgComboBox combo;
    Make(combo);
    combo.Initialize(tree.get(), 1, false, false);
    combo.TextFromUser("Гр");
    CString text;
    combo.GetWindowText(text);
    EXPECT_STREQ(text, "Граниты");
    // Two characters were typed and Граниты has seven, so the selection runs from 2 to 7 and the
    // next key typed replaces the completed part.
    EXPECT_EQ(combo.GetEditSel(), DWORD(MAKELONG(2, 7))) << "the completed part stays selected";
    EXPECT_EQ(combo.GetCurSel(), 0);

    combo.TextFromUser("Хр");
    combo.GetWindowText(text);
    EXPECT_STREQ(text, "Хр") << "no entry begins so: the typed text stays";

    MSG back{};
    back.hwnd = combo.m_hWnd;
    back.message = WM_KEYDOWN;
    back.wParam = VK_BACK;
    // The key goes straight to PreTranslateMessage, where the combo learns of Backspace before the
    // text changes. If completion stayed on, the deleted ending would come back at once.
    combo.PreTranslateMessage(&back);
    combo.TextFromUser("Гн");
    combo.GetWindowText(text);
    EXPECT_STREQ(text, "Гн") << "Backspace turns completion off for the next change";
    MSG key = back;
    key.wParam = 'A';
    combo.PreTranslateMessage(&key);
    combo.TextFromUser("Гне");
    combo.GetWindowText(text);
    EXPECT_STREQ(text, "Гнейсы");
}

TEST_F(CtlgCombo, EntriesAreIndentedAndGreyUnlessPickable)
{
    auto tree = SampleTree();
    COddPicker combo;
    Make(combo);
    combo.Initialize(tree.get(), 1, false, false);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(160, 20, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    auto draw = [&](int entry) {
        // The other members, itemState among them, stay zero, so the entry is drawn neither
        // selected nor focused and its plain colours can be measured.
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_COMBOBOX;
        dis.itemID = UINT(entry);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.hDC = dc.GetSafeHdc();
        dis.rcItem = RECT{0, 0, 160, 20};
        dis.itemData = combo.GetItemData(entry);
        combo.DrawItem(&dis);
    };
    // The darkest ink (the text's own colour where a glyph covers a pixel) and where the ink starts.
    auto ink = [&](int& darkest) {
        // A start beyond the bitmap's width of 160: the first inked pixel lowers it, and a blank
        // drawing would leave 1000.
        int left = 1000;
        darkest = 255;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 160; ++x) {
                // The whole bitmap is scanned, so the second measurement relies on DrawItem
                // painting the background over the ink of the entry drawn before.
                COLORREF c = dc.GetPixel(x, y);
                if (c != combo.m_clrBkgnd) {
                    left = std::min(left, x);
                    // Red alone is enough, since grey and black have equal channels.
                    darkest = std::min<int>(darkest, GetRValue(c));
                }
            }
        return left;
    };
    int darkest = 0;
    draw(0);  // Граниты, level 1, not pickable
    const int left1 = ink(darkest);
    EXPECT_EQ(darkest, 0x80) << "grey";
    draw(1);  // Розовые, level 2, pickable
    const int left2 = ink(darkest);
    EXPECT_EQ(darkest, 0) << "black";
    // The first letters, Г and Р, may leave different gaps at their left, so one pixel either way
    // is accepted.
    EXPECT_GE(left2 - left1, 4) << "5 pixels more indent a level";
    EXPECT_LE(left2 - left1, 6);
    // The bitmap is destroyed before the DC, and GDI does not delete a bitmap that is still
    // selected.
    dc.SelectObject(old);
}

TEST_F(CtlgCombo, NewCatalogDialog)
{
    struct Case { const char* typed; int button; const char* name; };
    // The same text is typed in both cases: OK takes it into m_strName, Cancel leaves the name
    // that was set before.
    const Case cases[] = {{"Разрезы", IDOK, "Разрезы"}, {"Разрезы", IDCANCEL, "прежнее"}};
    for (const Case& c : cases) {
        CNewCtlg dlg;
        dlg.m_strName = "прежнее";
        // The hook runs inside DoModal and holds c by reference, so it is set anew for each case.
        AfxGetDialogHooks().onModal = [&](CDialog& d) {
            CString caption;
            d.GetWindowText(caption);
            EXPECT_STREQ(caption, "Новый каталог");
            d.SetDlgItemText(IDC_NEWCTLG_NAME, c.typed);
            d.PressButton(c.button);
        };
        EXPECT_EQ(dlg.DoModal(), c.button);
        EXPECT_STREQ(dlg.m_strName, c.name);
    }
    // The hook outlives the loop while its reference to c does not; left in place, it would run
    // for the next modal dialog.
    AfxGetDialogHooks().onModal = nullptr;
}

} // namespace
