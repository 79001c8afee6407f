// The catalog search: the pattern history, the search itself over a small
// catalog (texts, table cells, comments, Cyrillic in both cases, graphics keys,
// cancelling), and the search window run headless over a library.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "CatalogFixture.h"
#include "catalogview/CtlgSearch.h"
#include "catalogview/CtlgSearchDlg.h"
#include "catalogview/Hints.h"
#include "catalogview/StringHistory.h"
#include "catalogview/resource.h"
#include "nomralib32/catalogs/CtlgItem.h"
#include "nomralib32/catalogs/CtlgTable.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "uictl/HtmlHelp.h"
#include "ui/UiHooks.h"
#include "ui/View.h"

namespace cvtest {
namespace {

using Nomra::CCtlgItem;

// ---- History ----------------------------------------------------------------------------

class History : public CatalogFixture {
protected:
    // GetCount is the capacity of the history, not the number of patterns added: after a single
    // Add this list still has eight elements, seven of them empty strings. The expected lists
    // below are padded for that reason.
    std::vector<std::string> Entries(const CStringHistory& h) const
    {
        std::vector<std::string> list;
        for (int i = 0; i < h.GetCount(); ++i)
            list.push_back(h.GetAt(i).GetString());
        return list;
    }
    std::vector<std::string> Stored() const
    {
        std::vector<std::string> list;
        for (int i = 1; i <= 9; ++i) {
            CString name;
            name.Format("Search%d", i);
            list.push_back(m_app->GetProfileString("Recent Search", name, "<none>").GetString());
        }
        return list;
    }
};

TEST_F(History, AddMovesRepeatsToTheFrontAndPushesTheOldestOut)
{
    const std::vector<std::string> eight{"h", "g", "f", "e", "d", "c", "b", "a"};
    // Expected lists run from newest to oldest. In the repeat case the list is h g f e d c b a
    // before the last Add; f leaves its third place for the front, h and g move down one, and e to
    // a stay where they were, so nothing is pushed out.
    struct Case {
        const char* name;
        std::vector<std::string> added;
        std::vector<std::string> expected;
    } cases[] = {
        {"one", {"a"}, {"a", "", "", "", "", "", "", ""}},
        {"eight", {"a", "b", "c", "d", "e", "f", "g", "h"}, eight},
        {"ninth pushes out the oldest", {"a", "b", "c", "d", "e", "f", "g", "h", "i"},
         {"i", "h", "g", "f", "e", "d", "c", "b"}},
        {"third repeated moves to the front", {"a", "b", "c", "d", "e", "f", "g", "h", "f"},
         {"f", "h", "g", "e", "d", "c", "b", "a"}},
        {"the first repeated stays", {"a", "b", "b"}, {"b", "a", "", "", "", "", "", ""}},
        {"comparison is exact", {"Гранит", "гранит"}, {"гранит", "Гранит", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new history that is never loaded, so patterns of the case before
        // can't leak in through the object or the profile.
        CStringHistory h(0, "Recent Search", "Search%d", 8);
        for (const std::string& s : c.added)
            h.Add(s.c_str());
        EXPECT_EQ(Entries(h), c.expected);
    }
}

TEST_F(History, SaveRewritesTheSectionAndLoadReadsItBack)
{
    // Two leftovers, of which Save must leave neither: Search9 lies beyond the capacity of eight,
    // and Search3 within it but past the two patterns added below. Overwriting just the used slots
    // would leave both behind.
    m_app->WriteProfileString("Recent Search", "Search9", "stale");
    m_app->WriteProfileString("Recent Search", "Search3", "old");
    CStringHistory h(0, "Recent Search", "Search%d", 8);
    h.Add("песчаник");
    h.Add("2016");
    h.Save();
    EXPECT_EQ(Stored(), (std::vector<std::string>{"2016", "песчаник", "<none>", "<none>", "<none>", "<none>",
                                                  "<none>", "<none>", "<none>"}));
    CStringHistory loaded(0, "Recent Search", "Search%d", 8);
    loaded.Load();
    // Names missing from the profile load as empty strings, so the loaded list equals the saved
    // one slot for slot.
    EXPECT_EQ(Entries(loaded), Entries(h));
    // Remove closes the gap and refills the end with an empty string; the count stays eight.
    loaded.Remove(0);
    EXPECT_EQ(Entries(loaded), (std::vector<std::string>{"песчаник", "", "", "", "", "", "", ""}));
}

// ---- The search itself --------------------------------------------------------------------

// A small catalog: a node, terminals with comments, a table with two cell items.
class SearchCore : public CatalogFixture {
protected:
    // Checks in a constructor have to be EXPECT, because gtest's ASSERT macros return from the
    // function, which a constructor doesn't allow. The items are made with new and handed to the
    // tree or the table; the fixture never deletes them itself.
    SearchCore() : m_tree("Геология")
    {
        m_path = TempPath("core.nomra");
        EXPECT_TRUE(m_library.Create(m_path.c_str()));
        m_tree.Add(new CCtlgItem(100, CCtlgItem::kindNode, 0, "Осадочные породы", ""));
        m_tree.Add(new CCtlgItem(2016, CCtlgItem::kindTerminal, 1, "Гранит серый", "магматическая порода"));
        m_tree.Add(new CCtlgItem(2017, CCtlgItem::kindTerminal, 1, "Песчаник", ""));
        m_tree.Add(new CCtlgItem(2018, CCtlgItem::kindTerminal, 1, "Ёлочный узор", ""));
        // The cell items are put into the table with InsertTableItem and not added to the tree, so
        // a search finds them only by going into the table's cells. They sit one below the other,
        // at first index 0 and 1 with second index 0.
        auto* table = new Nomra::CCtlgTable(300, CCtlgItem::kindTable, 1, "Разрез", "");
        table->InsertTableItem(new CCtlgItem(3001, CCtlgItem::kindTerminal, 2, "Гранит розовый", ""), 0, 0, 0, 0);
        table->InsertTableItem(new CCtlgItem(3002, CCtlgItem::kindTerminal, 2, "Известняк", ""), 1, 0, 0, 0);
        m_tree.Add(table);
        // Symbol 2016 is drawn with glyph 65 of the face NomraGeo.
        auto* marker = new Nomra::CMarkerSymbol(7);
        marker->SetFaceName("NomraGeo");
        marker->SetGlyph(65);
        m_library.InsertObject(7, marker);
        // The link from catalog to graphics goes by number: the item with code 2016 has the symbol
        // info 2016, that names object 7, and object 7 is the marker with the face and glyph. No
        // other item of the tree has a symbol info here.
        auto* info = new Nomra::CSymbolInfo(2016);
        info->SetSymbol(7);
        m_library.InsertSymbol(2016, info);
    }

    // The hits are pointers to items of the searched tree, so a result can be read only while that
    // tree lives.
    static std::vector<std::string> Names(const CtlgSearch::Result& r)
    {
        std::vector<std::string> list;
        for (CCtlgItem* p : r.hits)
            list.push_back(p->m_strName.GetString());
        return list;
    }

    std::string m_path;
    Nomra::CNomra32Library m_library;
    Nomra::CCtlgTree m_tree;
};

TEST_F(SearchCore, FindsItemsByCodeNameCommentAndCell)
{
    // A pattern may match the code, any part of the name or, when asked for, the comment. "магмат"
    // occurs only in the comment of item 2016 and so needs inComments. "Разрез" is the name of the
    // table itself, which is not reported as a hit; its cells are. "ёлочный" has a case of its own
    // because in CP1251 the pair Ё/ё lies 16 apart and outside the run А to я, where the cases lie
    // 32 apart.
    struct Case {
        const char* pattern;
        bool inComments, matchCase;
        std::vector<std::string> expected;
    } cases[] = {
        {"2017", false, false, {"Песчаник"}},
        {"3002", false, false, {"Известняк"}},
        {"известняк", false, false, {"Известняк"}},
        {"гранит", false, false, {"Гранит серый", "Гранит розовый"}},
        {"ГРАНИТ", false, false, {"Гранит серый", "Гранит розовый"}},
        {"ГРАНИТ", false, true, {}},
        {"Гранит", false, true, {"Гранит серый", "Гранит розовый"}},
        {"ёлочный", false, false, {"Ёлочный узор"}},
        {"магмат", false, false, {}},
        {"магмат", true, false, {"Гранит серый"}},
        {"Разрез", false, false, {}},
        {"нет такого", true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // The last option, false here, is the one that turns the pattern into a graphics key.
        CtlgSearch::Options options{c.pattern, c.inComments, c.matchCase, false};
        EXPECT_EQ(Names(CtlgSearch::SearchCatalog(m_tree, &m_library, options)), c.expected);
    }
}

TEST_F(SearchCore, SearchWithinHitsKeepsOnlyThoseThatMatch)
{
    // The first search leaves two hits, items 2016 and 3001. Both later searches start from these
    // same two, not from each other's results.
    CtlgSearch::Options options{"гранит", false, false, false};
    CtlgSearch::Result first = CtlgSearch::SearchCatalog(m_tree, &m_library, options);
    ASSERT_EQ(first.hits.size(), 2u);
    options.pattern = "розов";
    EXPECT_EQ(Names(CtlgSearch::SearchWithinHits(first.hits, &m_library, options)),
              std::vector<std::string>{"Гранит розовый"});
    // This name is in the catalog but not among the hits, so finding nothing proves that the
    // search stays within them. An empty result is not a cancelled one.
    options.pattern = "известняк";
    CtlgSearch::Result none = CtlgSearch::SearchWithinHits(first.hits, &m_library, options);
    EXPECT_TRUE(none.hits.empty());
    EXPECT_FALSE(none.bCancelled);
}

TEST_F(SearchCore, GraphicsKeysFindTheSymbolsDrawnWithThem)
{
    // With the last option set, SearchCatalog must give the same answer as SearchGraphics called
    // directly. The key is face name, comma, glyph number; glyph 66 of the same face finds
    // nothing, so the face alone is not enough.
    CtlgSearch::Options options{"NomraGeo,65", false, false, true};
    EXPECT_EQ(Names(CtlgSearch::SearchCatalog(m_tree, &m_library, options)), std::vector<std::string>{"Гранит серый"});
    EXPECT_EQ(Names(CtlgSearch::SearchGraphics(m_tree, &m_library, "NomraGeo,65")),
              std::vector<std::string>{"Гранит серый"});
    EXPECT_TRUE(CtlgSearch::SearchGraphics(m_tree, &m_library, "NomraGeo,66").hits.empty());
}

TEST_F(SearchCore, ProgressCountsEveryItemAndCanStopTheSearch)
{
    Nomra::CCtlgTree big("big");
    const int n = 40000;  // more than a 16-bit progress range holds
    for (int i = 1; i <= n; ++i)
        big.Add(new CCtlgItem(UINT(i), CCtlgItem::kindTerminal, 0, "Гранит", ""));
    CtlgSearch::Options options{"гранит", false, false, false};
    std::vector<int> told;
    // The callback gets the number of items done so far and returns true to go on.
    CtlgSearch::Result all = CtlgSearch::SearchCatalog(big, &m_library, options, [&](int d) {
        told.push_back(d);
        return true;
    });
    EXPECT_EQ(int(all.hits.size()), n);
    ASSERT_FALSE(told.empty());
    // The reports come one stride apart, and the last one carries the full count, which a progress
    // bar needs to end up full.
    EXPECT_EQ(told.back(), n);
    EXPECT_EQ(told.front(), CtlgSearch::kProgressStride);
    int calls = 0;
    // Calls 1 and 2 return true, call 3 returns false, so the search stops after three strides.
    // Every item matches, which makes the number of hits equal to the number of items looked at;
    // it also shows that a cancelled result keeps the hits found until then.
    CtlgSearch::Result stopped = CtlgSearch::SearchCatalog(big, &m_library, options, [&](int) { return ++calls < 3; });
    EXPECT_TRUE(stopped.bCancelled);
    EXPECT_EQ(int(stopped.hits.size()), 3 * CtlgSearch::kProgressStride);
}

// ---- The search window --------------------------------------------------------------------

// A view of the document that keeps the hints with their objects.
class CProbeView : public CView {
public:
    void OnDraw(CDC*) override {}
    // Keeps the bare pointer, which the probe doesn't own. The tests only compare it with an item
    // of the tree.
    void OnUpdate(CView*, LPARAM lHint, CObject* pHint) override { m_hints.push_back({lHint, pHint}); }
    std::vector<std::pair<LPARAM, CObject*>> m_hints;
};

class SearchWindow : public CatalogFixture {
protected:
    // The four entries become items 0 to 3 of the window's tree, so "гранит" matches items 1 and
    // 3. The probe is added last, when the document is known to exist.
    void SetUp() override
    {
        m_pDoc = Open(MakeLibrary("lib.nomra", "Геология",
                                  {"Осадочные породы:0", "Гранит серый:1", "Песчаник:1", "Гранит розовый:1"}));
        ASSERT_NE(m_pDoc, nullptr);
        m_pFrame = FrameOf(m_pDoc);
        ASSERT_NE(m_pFrame, nullptr);
        m_pDoc->AddView(&m_probe);
    }
    // The probe is a member of the fixture and must be off the document before it is destroyed.
    // Tests that close the catalog window remove it themselves and set m_pDoc to null, and then
    // nothing is left to do here.
    void TearDown() override
    {
        if (m_pDoc)
            m_pDoc->RemoveView(&m_probe);
    }
    std::vector<CCtlgSearchDlg*> Dialogs() const
    {
        std::vector<CCtlgSearchDlg*> list;
        for (CWnd* p : m_pMainFrame->GetChildren())
            if (auto* d = dynamic_cast<CCtlgSearchDlg*>(p))
                list.push_back(d);
        return list;
    }
    // Relies on the main frame listing its children in the order they were made, so that the last
    // dialog is the new one. If the command opened nothing while an older window was there, this
    // would return the older one.
    CCtlgSearchDlg* OpenDialog()
    {
        m_pFrame->SendMessage(WM_COMMAND, ID_CTLGSEARCH);
        std::vector<CCtlgSearchDlg*> list = Dialogs();
        return list.empty() ? nullptr : list.back();
    }
    static CString Status(CCtlgSearchDlg* d)
    {
        CString s;
        d->GetDlgItemText(IDC_SEARCH_STATUS, s);
        return s;
    }
    // The press runs the whole search before it returns, so callers can read the list and the
    // status right after. Nothing may touch d after the press: some tests close the window in the
    // middle of the search.
    void Search(CCtlgSearchDlg* d, const char* pattern, int nButton = IDC_SEARCH_BUTTON)
    {
        d->m_wndPattern.SetWindowText(pattern);
        d->PressButton(nButton);
    }

    CNomraDoc* m_pDoc = nullptr;
    CNomraFrame* m_pFrame = nullptr;
    CProbeView m_probe;
};

TEST_F(SearchWindow, OpensWithItsControlsAndThePreviousSelection)
{
    // The last selection is a static shared by all tests. It is put back to 0 before the ASSERT,
    // which could leave the test early and pass the 3 on to the next one.
    CNomraDoc::m_nLastSelected = 3;
    CCtlgSearchDlg* d = OpenDialog();
    CNomraDoc::m_nLastSelected = 0;
    ASSERT_NE(d, nullptr);
    CString caption, pattern;
    d->GetWindowText(caption);
    EXPECT_EQ(caption, "Поиск");
    EXPECT_TRUE(d->IsWindowVisible());
    d->m_wndPattern.GetWindowText(pattern);
    EXPECT_EQ(pattern, "3");
    EXPECT_EQ(d->m_wndHits.GetColumnText(0), "Найденные знаки");
    CRect r;
    d->m_wndHits.GetWindowRect(&r);
    // Whole-number arithmetic, multiplied first: a list 205 wide gives 1845 / 10 = 184.
    EXPECT_EQ(d->m_wndHits.GetColumnWidth(0), r.Width() * 9 / 10);
    EXPECT_FALSE(d->GetDlgItem(IDC_SEARCH_NOMRALIB)->IsWindowVisible());
    EXPECT_FALSE(d->m_wndProgress.IsWindowVisible());
    // Every command opens another window.
    EXPECT_NE(OpenDialog(), d);
    EXPECT_EQ(Dialogs().size(), 2u);
}

TEST_F(SearchWindow, SearchListsHitsAndDoubleClickSendsTheItemToTheViews)
{
    CCtlgSearchDlg* d = OpenDialog();
    ASSERT_NE(d, nullptr);
    Search(d, "гранит");
    ASSERT_EQ(d->m_wndHits.GetItemCount(), 2);
    EXPECT_EQ(d->m_wndHits.GetItemText(0, 0), "Гранит серый");
    EXPECT_EQ(d->m_wndHits.GetItemText(1, 0), "Гранит розовый");
    EXPECT_EQ(Status(d), "Найдено знаков: 2 ");
    EXPECT_FALSE(d->m_wndProgress.IsWindowVisible());
    int lo = 0, hi = 0;
    // The upper end of the range is the number of items in the catalog, 4, not the number of hits.
    d->m_wndProgress.GetRange(lo, hi);
    EXPECT_EQ(hi, 4);
    // Opening and searching may have sent hints already; only those of the double click count from
    // here on.
    m_probe.m_hints.clear();
    d->m_wndHits.SelectFromUser(1, FALSE);
    d->m_wndHits.ClickFromUser(1, TRUE);
    // The views get hint 16; the tree pane, one of them, selects the item (hint 10).
    auto sent = [&](LPARAM hint) {
        // Gives the object of the first hint with this code, or null when none came, so a missing
        // hint fails the comparison below.
        for (const auto& h : m_probe.m_hints)
            if (h.first == hint)
                return h.second;
        return static_cast<CObject*>(nullptr);
    };
    // Row 1 of the list is the second hit, which is item 3 of the tree: rows and tree indexes
    // differ.
    EXPECT_EQ(sent(HINT_GOTO_ITEM), m_pFrame->m_pCtlgTree->GetAt(3));
    EXPECT_EQ(sent(HINT_SELECT_ITEM), m_pFrame->m_pCtlgTree->GetAt(3));
    // A double click beside the rows sends nothing.
    m_probe.m_hints.clear();
    d->m_wndHits.SelectFromUser(-1, FALSE);
    d->m_wndHits.ClickFromUser(-1, TRUE);
    EXPECT_TRUE(m_probe.m_hints.empty());
}

TEST_F(SearchWindow, TextsForNoHitAndSearchWithinHits)
{
    CCtlgSearchDlg* d = OpenDialog();
    ASSERT_NE(d, nullptr);
    Search(d, "базальт");
    EXPECT_EQ(d->m_wndHits.GetItemCount(), 0);
    EXPECT_EQ(Status(d), "Увы, ничего не найдено");
    Search(d, "гранит");
    // Searches the two hits of "гранит", and the one hit it leaves is in turn what the next search
    // is limited to.
    Search(d, "розов", IDC_SEARCH_INRESULTS);
    ASSERT_EQ(d->m_wndHits.GetItemCount(), 1);
    EXPECT_EQ(d->m_wndHits.GetItemText(0, 0), "Гранит розовый");
    // "Песчаник" is in the catalog but not in the list, so nothing is left. A search within hits
    // reports a count of 0, while a search of the whole catalog has its own text for finding
    // nothing.
    Search(d, "песчаник", IDC_SEARCH_INRESULTS);
    EXPECT_EQ(d->m_wndHits.GetItemCount(), 0);
    EXPECT_EQ(Status(d), "Найдено знаков: 0 ");
    // Each search put its pattern first; the box lists the history.
    EXPECT_EQ(m_app->GetProfileString("Recent Search", "Search1", ""), "песчаник");
    // Four searches in the order базальт, гранит, розов, песчаник leave the first of them as
    // Search4. Searches without a hit and searches within hits are recorded too. The box counts
    // only the filled entries, 4 of the history's 8.
    EXPECT_EQ(m_app->GetProfileString("Recent Search", "Search4", ""), "базальт");
    EXPECT_EQ(d->m_wndPattern.GetCount(), 4);
}

TEST_F(SearchWindow, ExtendedSearchDisablesTheTextOptions)
{
    // Must be set before the window opens; without it the extended check box stays hidden, as the
    // first window test checks.
    m_app->WriteProfileInt("", "ExtendedControls", 1);
    CCtlgSearchDlg* d = OpenDialog();
    ASSERT_NE(d, nullptr);
    CButton* pExtended = static_cast<CButton*>(d->GetDlgItem(IDC_SEARCH_NOMRALIB));
    EXPECT_TRUE(pExtended->IsWindowVisible());
    pExtended->ClickFromUser();
    EXPECT_TRUE(d->m_bExtended);
    EXPECT_FALSE(d->GetDlgItem(IDC_SEARCH_MATCHCASE)->IsWindowEnabled());
    EXPECT_FALSE(d->GetDlgItem(IDC_SEARCH_INCOMMENTS)->IsWindowEnabled());
    // The second click clears the box again, and the text options come back.
    pExtended->ClickFromUser();
    EXPECT_TRUE(d->GetDlgItem(IDC_SEARCH_MATCHCASE)->IsWindowEnabled());
}

TEST_F(SearchWindow, ClosesWithCancelAndWithItsCatalogWindow)
{
    CCtlgSearchDlg* d = OpenDialog();
    ASSERT_NE(d, nullptr);
    d->PressButton(IDCANCEL);
    // From here on d is only a value to ask the static IsOpen about; it must not be used as a
    // window any more.
    EXPECT_FALSE(CCtlgSearchDlg::IsOpen(d));
    d = OpenDialog();
    ASSERT_NE(d, nullptr);
    Search(d, "гранит");
    // The order matters: the probe comes off while the document still exists, then the catalog
    // window closes, then the pointer is cleared so that TearDown leaves the document alone.
    m_pDoc->RemoveView(&m_probe);
    m_pFrame->SendMessage(WM_CLOSE);
    m_pDoc = nullptr;
    EXPECT_FALSE(CCtlgSearchDlg::IsOpen(d));
    EXPECT_TRUE(Dialogs().empty());
}

// A catalog past the 16-bit range, searched while the window handles its
// events: the user presses "Отмена" or closes the window in the middle.
class LongSearch : public SearchWindow {
protected:
    void SetUp() override
    {
        SearchWindow::SetUp();
        for (int i = 1; i <= kItems; ++i)
            m_big.Add(new CCtlgItem(UINT(i), CCtlgItem::kindTerminal, 0, "Гранит", ""));
        // Every progress report finds the window's interval gone by.
        AfxGetUiHooks().tickCount = [this] { return m_dwTicks += 1000; };
    }
    // The hooks are global and their lambdas refer to this fixture and to locals of the test, so
    // they are cleared before anything else is taken down.
    void TearDown() override
    {
        AfxGetUiHooks().pumpWaiting = nullptr;
        AfxGetUiHooks().tickCount = nullptr;
        SearchWindow::TearDown();
    }
    static constexpr int kItems = 40000;
    Nomra::CCtlgTree m_big{"big"};
    DWORD m_dwTicks = 0;
};

TEST_F(LongSearch, ProgressSpansTheWholeCatalogAndCancelStopsTheSearch)
{
    CCtlgSearchDlg* d = OpenDialog();
    ASSERT_NE(d, nullptr);
    // Points the window at the big tree in place of the four items of its own catalog.
    d->m_pTree = &m_big;
    std::vector<int> positions;
    int pumps = 0;
    // Runs inside the search, at each point where the window lets waiting events through. The
    // checks in it therefore see the window in its searching state.
    AfxGetUiHooks().pumpWaiting = [&] {
        positions.push_back(d->m_wndProgress.GetPos());
        EXPECT_TRUE(d->IsSearching());
        EXPECT_TRUE(d->m_wndProgress.IsWindowVisible());
        EXPECT_FALSE(d->GetDlgItem(IDC_SEARCH_BUTTON)->IsWindowEnabled());
        // A second press of the search button while searching does nothing.
        d->PressButton(IDC_SEARCH_BUTTON);
        // During a search Cancel stops the search and leaves the window open; when idle the same
        // button closes it. A hundred reports must not use up the 40000 items, so this works only
        // while the stride is below 400.
        if (++pumps == 100)
            d->PressButton(IDCANCEL);
    };
    Search(d, "гранит");
    int lo = 0, hi = 0;
    d->m_wndProgress.GetRange(lo, hi);
    EXPECT_EQ(hi, kItems);
    // An ASSERT, because back() on an empty vector below would be undefined.
    ASSERT_EQ(pumps, 100);
    EXPECT_EQ(positions.back(), 100 * CtlgSearch::kProgressStride);
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    // Stopped: the window stays, lists nothing and can search again.
    EXPECT_TRUE(CCtlgSearchDlg::IsOpen(d));
    EXPECT_EQ(d->m_wndHits.GetItemCount(), 0);
    EXPECT_EQ(Status(d), "Поиск прерван");
    EXPECT_TRUE(d->GetDlgItem(IDC_SEARCH_BUTTON)->IsWindowEnabled());
    // With the hook gone the same window searches again from the start, undisturbed, and reaches
    // the end of the range.
    AfxGetUiHooks().pumpWaiting = nullptr;
    Search(d, "гранит");
    EXPECT_EQ(d->m_wndHits.GetItemCount(), kItems);
    EXPECT_EQ(d->m_wndProgress.GetPos(), kItems);
}

TEST_F(LongSearch, ClosingTheWindowOrItsCatalogWindowDuringASearchEndsIt)
{
    // The catalog window comes second because closing it takes the document along, and after that
    // there is no frame left to open a dialog from.
    for (bool bCatalogWindow : {false, true}) {
        SCOPED_TRACE(bCatalogWindow);
        CCtlgSearchDlg* d = OpenDialog();
        ASSERT_NE(d, nullptr);
        // In the second pass the search must run over the catalog window's own tree, so that
        // closing the window pulls away the very tree being walked. The items are therefore added
        // to that tree instead of lending the dialog m_big.
        if (!bCatalogWindow)
            d->m_pTree = &m_big;
        else
            for (int i = 0; i < kItems; ++i)
                m_pFrame->m_pCtlgTree->Add(new CCtlgItem(UINT(1000 + i), CCtlgItem::kindTerminal, 0, "Гранит", ""));
        bool closed = false;
        AfxGetUiHooks().pumpWaiting = [&] {
            if (closed)
                return;
            // Set before the close message is sent, so that a pump during the closing, or one
            // after it, returns at once and doesn't use d or the document again.
            closed = true;
            if (bCatalogWindow) {
                m_pDoc->RemoveView(&m_probe);
                m_pFrame->SendMessage(WM_CLOSE);
                m_pDoc = nullptr;
            } else {
                d->SendMessage(WM_CLOSE);
            }
        };
        Search(d, "гранит");
        EXPECT_TRUE(closed);
        EXPECT_FALSE(CCtlgSearchDlg::IsOpen(d));
        // The lambda holds a reference to closed, which ends with this pass of the loop.
        AfxGetUiHooks().pumpWaiting = nullptr;
    }
}

TEST_F(SearchWindow, HelpShowsTheControlsPopupTopic)
{
    std::string help = TempPath("nomralib.chm");
    {
        // Both streams are temporaries, closed and written out at the end of their statement, so
        // the files are complete before help is asked for. The topic file lies beside the help
        // file and stands in for the popups.txt inside it.
        std::ofstream(help) << "";
        std::ofstream(TempPath("popups.txt")) << ".topic 1003\nОбразец для поиска.\n.topic 1007\nНайденные знаки.\n";
    }
    // The application owns its help path; the test lends it another for a while.
    LPCSTR saved = m_app->m_pszHelpFilePath;
    // The application gets a pointer into this string, so path has to live until the saved pointer
    // is put back at the end.
    CString path = help.c_str();
    m_app->m_pszHelpFilePath = path;
    CCtlgSearchDlg* d = OpenDialog();
    ASSERT_NE(d, nullptr);
    HELPINFO info{};
    info.iCtrlId = IDC_SEARCH_RESULTLIST;
    info.hItemHandle = d->m_wndHits.m_hWnd;
    info.MousePos = POINT{40, 50};
    EXPECT_EQ(d->SendMessage(WM_HELP, 0, LPARAM(&info)), TRUE);
    const AFX_HELP_POPUP& popup = AfxGetLastHelpPopup();
    EXPECT_EQ(popup.file, path + "::/popups.txt");
    EXPECT_EQ(popup.idString, UINT(IDC_SEARCH_RESULTLIST));
    EXPECT_EQ(popup.text, "Найденные знаки.");
    // A COLORREF is laid out as 0x00BBGGRR: red and green 255, blue 208, a pale yellow.
    EXPECT_EQ(popup.clrBackground, COLORREF(0x00D0FFFF));
    EXPECT_EQ(popup.pt.x, 40);
    EXPECT_EQ(popup.hwndCaller, d->m_wndHits.m_hWnd);
    m_app->m_pszHelpFilePath = saved;
}

TEST(SearchHelpIds, TableFollowsTheDialogAndControlIds)
{
    int n = 0;
    // The table is a flat list of pairs, control id then help id, ended by a control id of 0. By
    // the formula a control id of 1007 (0x3EF) would go with 0x807103EF.
    for (const DWORD* p = CCtlgSearchDlg::m_nHelpIDs; p[0] != 0; p += 2, ++n)
        EXPECT_EQ(p[1], 0x80000000u + (113u << 16) + p[0]);
    EXPECT_EQ(n, 8);
    EXPECT_EQ(CCtlgSearchDlg::IsAlDigits("2016"), 1);
    // An empty string counts as all digits, since it has no character that isn't one. Callers that
    // need a number must check for emptiness themselves.
    EXPECT_EQ(CCtlgSearchDlg::IsAlDigits(""), 1);
    EXPECT_EQ(CCtlgSearchDlg::IsAlDigits("20a"), 0);
}

} // namespace
} // namespace cvtest
