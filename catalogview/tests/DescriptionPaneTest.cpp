// The description pane: its two tabs, the text tab's drawing, the HTML tab's
// page lookup (with the fallback up the tree pane's selection), its link
// history and Back, and the "nomralib:" links a page holds.
#include <filesystem>
#include <fstream>

#include "CatalogFixture.h"
#include "catalogview/BaseNomraFrame.h"
#include "catalogview/CatalogLink.h"
#include "catalogview/CtlgHtmlView.h"
#include "catalogview/FullDscView.h"
#include "catalogview/Hints.h"
#include "catalogview/resource.h"
#include "ui/AfxRes.h"
#include "framework/Codepage.h"
#include "gdi/Bitmap.h"
#include "nomralib32/catalogs/CtlgItem.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "testsupport/Output.h"

namespace cvtest {

// A catalog window whose tree pane answers GetParentItems with fixed codes.
class CParentsFrame : public CNomraFrame {
    DECLARE_DYNCREATE(CParentsFrame)
public:
    // The template creates the frame by its runtime class, without arguments, so the codes are
    // passed in a static. They stand nearest ancestor first, such as 110, 100 for item 111.
    static std::vector<int> s_parents;
    CArray<int, int>* GetParentItems() override
    {
        // Each call makes a new array and the frame keeps no pointer to it, so a test can change
        // s_parents between selections.
        auto* codes = new CArray<int, int>;
        for (int code : s_parents)
            codes->Add(code);
        return codes;
    }
};
IMPLEMENT_DYNCREATE(CParentsFrame, CNomraFrame)
std::vector<int> CParentsFrame::s_parents;

// A view of the document that only records the hints it hears.
class CHintRecorder : public CView {
public:
    CHintRecorder() = default;
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM lHint, CObject*) override { m_hints.push_back(lHint); }
    std::vector<LPARAM> m_hints;
};

namespace {

const char kCaption[] = "Каталог";

// A small web archive with a single HTML part. Every page file gets these same bytes, so the tests
// tell pages apart by their location and not by their content.
const char kPage[] =
    "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"B\"\r\n\r\n"
    "--B\r\nContent-Type: text/html; charset=\"windows-1251\"\r\nContent-Location: file:///p.htm\r\n\r\n"
    "<html><body><p>page</p></body></html>\r\n--B--\r\n";

class DescPane : public CatalogFixture {
protected:
    void SetUp() override
    {
        // The space in the folder name makes the page URLs need escaping, which the link test
        // checks as %20.
        std::filesystem::create_directories(TempPath("My Maps"));
        m_library = TempPath("My Maps/Geo.Nomra");
        Nomra::CNomra32Library library;
        ASSERT_TRUE(library.Create(m_library.c_str()));
        Nomra::CCtlgTree tree(kCaption);
        struct {
            UINT code;
            BYTE level;
            const char* name;
            const char* comment;
        } items[] = {{100, 0, "Породы", "Горные породы"},
                     {110, 1, "Осадочные", ""},
                     {111, 2, "Песок", "Песок \\frac{a}"},
                     {112, 2, "Глина", "Глина"},
                     {200, 0, "Разломы", "Разломы"}};
        for (const auto& it : items)
            tree.Add(new Nomra::CCtlgItem(it.code, Nomra::CCtlgItem::kindNode, it.level, it.name, it.comment));
        ASSERT_TRUE(library.PutCtlgTree(&tree, true));
        library.Save();
        library.Close();
        // The strings in the program are in windows-1251 while file names on disk are UTF-8, so
        // the caption is converted before it becomes a folder name.
        m_pages = m_dir + "/My Maps/Geo.files/" + cp1251::ToUtf8(kCaption);
        std::filesystem::create_directories(m_pages);
        // Of the items only 100 and 111 have a page. 110, 112 and 200 have none, so the lookup has
        // to go up the parents or end with nothing.
        for (const char* name : {"100.mht", "111.mht", "Legend.mht", "a.txt.mht", "ab.mht"})
            std::ofstream(m_pages + "/" + name, std::ios::binary) << kPage;
        std::ofstream(m_dir + "/secret.mht", std::ios::binary) << kPage;
        // By its name link.mht lies in the page folder, but its target is outside; the link test
        // expects such a name not to be opened.
        std::filesystem::create_symlink(m_dir + "/secret.mht", m_pages + "/link.mht");

        // The static outlives a test, so the codes of the test before are dropped before the new
        // window can ask for them.
        CParentsFrame::s_parents.clear();
        m_pParentsTemplate = new CNomraDocTemplate(106, RUNTIME_CLASS(CNomraDoc), RUNTIME_CLASS(CParentsFrame), nullptr);
        m_app->AddDocTemplate(m_pParentsTemplate);
        // Opened through this template and not through the fixture's Open, so that the window is a
        // CParentsFrame.
        m_pDoc = static_cast<CNomraDoc*>(m_pParentsTemplate->OpenDocumentFile(m_library.c_str()));
        ASSERT_NE(m_pDoc, nullptr);
        m_pFrame = FrameOf(m_pDoc);
        ASSERT_NE(m_pFrame, nullptr);
        m_pTabs = static_cast<CDescriptionTabView*>(m_pFrame->m_wndInnerSplitter.GetPane(1, 0));
        m_pHtml = m_pTabs->m_pHtmlView;
        ASSERT_NE(m_pHtml, nullptr);
        // The recorder joins after the document is open, so the hints sent during opening are not
        // in its list.
        m_pRecorder = new CHintRecorder;
        m_pDoc->AddView(m_pRecorder);
        // The HTML tab is tested on its own: the tree pane does not answer the
        // tab's go-to hints here (the whole chain runs in the window test).
        m_pTreePane = m_pFrame->m_pCtlgTreeView;
        // The pointer is kept so that TearDown can put the pane back among the document's views.
        if (m_pTreePane)
            m_pDoc->RemoveView(m_pTreePane);
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion stopped SetUp halfway, so each pointer may still be
        // null here.
        if (m_pDoc && m_pTreePane)
            m_pDoc->AddView(m_pTreePane);
        // The recorder leaves the document before it is deleted; otherwise the document's next
        // update would call a deleted view.
        if (m_pDoc && m_pRecorder)
            m_pDoc->RemoveView(m_pRecorder);
        delete m_pRecorder;
    }
    // Null means there is no pane to put back; a test that adds the pane itself has to clear this.
    CView* m_pTreePane = nullptr;

    Nomra::CCtlgItem* Item(UINT code) { return m_pFrame->m_pCtlgTree->FindEx(code, 0); }
    // The tree pane selects an item: the panes of its window hear it.
    void Select(Nomra::CCtlgItem* pItem)
    {
        // UpdateAllViews leaves out the sender, so the symbol list pane does not hear its own
        // hint. The other views get the item as the hint object, or null for no selection.
        m_pDoc->UpdateAllViews(Pane(), HINT_SHOW_DESCRIPTION, pItem);
    }
    // A pane of the same window (the symbol list pane) as the sender.
    CView* Pane() { return dynamic_cast<CView*>(m_pFrame->m_wndInnerSplitter.GetPane(0, 0)); }
    std::string Page(const std::string& name) const
    {
        // m_pages is a UTF-8 path, while the view reports its location in windows-1251, so the two
        // can be compared only after this conversion.
        return cp1251::FromUtf8(m_pages + "/" + name);
    }
    std::string Location() const { return m_pHtml->GetLocationURL().GetString(); }
    BOOL Follow(const char* url)
    {
        BOOL bCancel = FALSE;
        // The handler is called directly, as the browser does before it loads a URL. TRUE in
        // bCancel means that the browser is not to load it, because the view took the link itself.
        m_pHtml->OnBeforeNavigate2(url, 0, nullptr, nullptr, nullptr, &bCancel);
        return bCancel;
    }
    std::vector<LPARAM>& TreeHints() { return m_pRecorder->m_hints; }
    bool BackEnabled()
    {
        CCmdUI state;
        state.m_nID = ID_HTML_BACK;
        // The HTML view is asked directly, so the answer does not depend on which pane is active.
        state.DoUpdate(m_pHtml, FALSE);
        return state.m_bEnabled;
    }

    std::string m_library;
    // The folder with the catalog's pages, as a UTF-8 path on disk.
    std::string m_pages;
    CNomraDocTemplate* m_pParentsTemplate = nullptr;
    CNomraDoc* m_pDoc = nullptr;
    CNomraFrame* m_pFrame = nullptr;
    CDescriptionTabView* m_pTabs = nullptr;
    CCtlgHtmlView* m_pHtml = nullptr;
    // Owned by the fixture, made in SetUp and deleted in TearDown.
    CHintRecorder* m_pRecorder = nullptr;
};

TEST_F(DescPane, TwoTabsAtTheBottomTheTextTabOutsideTheDocument)
{
    ASSERT_NE(m_pTabs->m_pTabCtrl, nullptr);
    EXPECT_EQ(m_pTabs->m_dwTabStyle, 9u);
    EXPECT_TRUE(m_pTabs->m_pTabCtrl->GetStyle() & TCS_BOTTOM);
    ASSERT_EQ(m_pTabs->m_pTabCtrl->GetItemCount(), 2);
    EXPECT_EQ(m_pTabs->m_pTabCtrl->GetItemText(0), "Описание");
    EXPECT_EQ(m_pTabs->m_pTabCtrl->GetItemText(1), "Html");
    EXPECT_EQ(m_pTabs->m_pTabCtrl->GetCurSel(), 0);
    EXPECT_EQ(m_pFrame->m_pFullDscView, m_pTabs->m_pFullDscView);
    EXPECT_EQ(m_pTabs->m_pFullDscView->GetDlgCtrlID(), 1081);
    EXPECT_EQ(m_pHtml->GetDlgCtrlID(), 1082);
    // The HTML tab is a view of the document and hears its hints directly. The text tab is not in
    // the list, so the item reaches it through another view.
    const auto& views = m_pDoc->GetViews();
    EXPECT_NE(std::find(views.begin(), views.end(), static_cast<CView*>(m_pHtml)), views.end());
    EXPECT_EQ(std::find(views.begin(), views.end(), static_cast<CView*>(m_pTabs->m_pFullDscView)), views.end());
    // The sheets fill the tab control above its row of tabs; only the selected one shows.
    m_pTabs->MoveWindow(0, 0, 300, 200);
    CRect text, html;
    m_pTabs->m_pFullDscView->GetWindowRect(&text);
    m_pHtml->GetWindowRect(&html);
    // GetWindowRect gives screen coordinates, which depend on where the frame stands; they are
    // brought into the pane's own before comparing.
    m_pTabs->ScreenToClient(&text);
    m_pTabs->ScreenToClient(&html);
    EXPECT_EQ(text, CRect(0, 0, 300, 200 - m_pTabs->m_pTabCtrl->m_nTabHeight));
    // The hidden sheet has the same rectangle as the visible one, so it is already in place when
    // its tab is chosen.
    EXPECT_EQ(html, text);
    EXPECT_TRUE(m_pTabs->m_pFullDscView->IsWindowVisible());
    EXPECT_FALSE(m_pHtml->IsWindowVisible());
    // The HTML tab took its own window's tree.
    EXPECT_EQ(m_pHtml->m_pCtlgTree, m_pFrame->m_pCtlgTree);
    EXPECT_EQ(m_pHtml->m_strTreeCaption, kCaption);
}

TEST_F(DescPane, TheReloadSwitchIsReadFromTheProfileWhenTheTabIsMade)
{
    // Without an entry in the profile the switch is 0.
    EXPECT_EQ(m_pHtml->m_nForceReload, 0);
    // The new window is made from the active pane's document.
    m_pDoc->AddView(m_pTreePane);
    // The pane is back in the document, so TearDown must not add it a second time.
    m_pTreePane = nullptr;
    // The entry has to be written before the second window is made, since the tab reads it only
    // then.
    m_app->WriteProfileInt("", "ForceHtmlReload", 1);
    // The new-window command works on the active MDI child, so the first window is activated
    // before it.
    m_pMainFrame->MDIActivate(m_pFrame);
    m_pMainFrame->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
    CNomraFrame* pSecond = nullptr;
    for (CNomraFrame* pFrame : Frames())
        if (pFrame != m_pFrame)
            pSecond = pFrame;
    ASSERT_NE(pSecond, nullptr);
    CCtlgHtmlView* pHtml = static_cast<CDescriptionTabView*>(pSecond->m_wndInnerSplitter.GetPane(1, 0))->m_pHtmlView;
    EXPECT_EQ(pHtml->m_nForceReload, 1);
    // Each window's HTML tab keeps its own window's tree.
    EXPECT_EQ(pHtml->m_pCtlgTree, pSecond->m_pCtlgTree);
    EXPECT_EQ(m_pHtml->m_pCtlgTree, m_pFrame->m_pCtlgTree);
    // A page shown in one window does not move the other's.
    const CString other = pHtml->GetLocationURL();
    // Item 112 has no page and no parents here, so the first window's location really changes when
    // 100 follows. The second window's tab hears both hints as well and must ignore them, because
    // their sender is in the other window.
    Select(Item(112));
    Select(Item(100));
    EXPECT_EQ(Location(), Page("100.mht"));
    EXPECT_EQ(pHtml->GetLocationURL(), other);
}

TEST_F(DescPane, TheTextTabMeasuresAndDrawsTheLongText)
{
    CFullDscView* pText = m_pTabs->m_pFullDscView;
    pText->MoveWindow(0, 0, 300, 200);
    struct {
        UINT code;
        // Whether the item has a long text: that of 110 is empty, so its height is 0 and no pixel
        // may change.
        bool ink;
    } cases[] = {{100, true}, {110, false}, {111, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Select(Item(c.code));
        EXPECT_EQ(pText->m_pCurrentItem, Item(c.code));
        EXPECT_EQ(pText->GetTotalSize().cy > 0, c.ink);
        CDC memory;
        memory.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.CreateBitmap(300, 200, 1, 32, nullptr);
        CBitmap* pOld = memory.SelectObject(&bitmap);
        // The bitmap starts all white, so each pixel of another colour afterwards is ink.
        memory.FillSolidRect(0, 0, 300, 200, RGB(255, 255, 255));
        pText->OnDraw(&memory);
        int ink = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                ink += memory.GetPixel(x, y) != RGB(255, 255, 255);
        EXPECT_EQ(ink > 0, c.ink);
        memory.SavePng(testsupport::OutputPath("description_text_" + std::to_string(c.code) + ".png").c_str());
        // The bitmap goes out of scope before the DC, so it has to be deselected first.
        memory.SelectObject(pOld);
    }
    // No item: nothing to draw.
    Select(nullptr);
    // The item shown before must not linger, or the tab would go on drawing it.
    EXPECT_EQ(pText->m_pCurrentItem, nullptr);
}

TEST_F(DescPane, PageOfTheItemOrOfItsNearestAncestorWithOne)
{
    // Item 111 has its own page. For 112 the parents are tried in order: 110 has none, 100 has
    // one. With no parents, or for 200 whose only given code is itself, no page is found.
    struct {
        UINT code;
        std::vector<int> parents;
        std::string page;
    } cases[] = {
        {111, {110, 100}, "111.mht"},
        {112, {110, 100}, "100.mht"},
        {112, {}, ""},
        {200, {200}, ""},
        {100, {}, "100.mht"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        CParentsFrame::s_parents = c.parents;
        // Two cases in a row select 112, and a repeated item is not looked up again. Selecting
        // nothing in between makes the second one count.
        Select(nullptr);
        Select(Item(c.code));
        EXPECT_EQ(Location(), c.page.empty() ? std::string("about:blank") : Page(c.page));
    }
    // The page folder keeps the library path's case; ".Nomra" became ".files".
    EXPECT_EQ(CatalogLink::PageFolder(m_library.c_str()), (m_dir + "/My Maps/Geo.files").c_str());
}

TEST_F(DescPane, TheSamePageIsNotLoadedAgainUnlessAFileLinkWasFollowed)
{
    Select(Item(100));
    const std::string shown = m_pHtml->Browser().ShownURL();
    Select(Item(100));
    EXPECT_EQ(m_pHtml->Browser().ShownURL(), shown);
    // Another item with the same page: the location matches, no new load.
    CParentsFrame::s_parents = {100};
    // Item 112 has no page of its own and falls back to 100.mht, which is already shown.
    Select(Item(112));
    EXPECT_EQ(m_pHtml->Browser().ShownURL(), shown);
    // The location compares without regard to case.
    CString upper = Page("111.mht").c_str();
    upper.MakeUpper();
    // This sets the location without going through an item, so that the selection of 111 meets a
    // path differing only in case.
    m_pHtml->Navigate2(upper);
    const std::string shownUpper = m_pHtml->Browser().ShownURL();
    Select(Item(111));
    EXPECT_EQ(m_pHtml->Browser().ShownURL(), shownUpper);
    // After a "file" link the same item's page is looked up again.
    EXPECT_TRUE(Follow("nomralib:file?name=Legend"));
    // The file link put another page in the tab. If the last item were kept, selecting 111 again
    // would look like a repeat and Legend would stay.
    EXPECT_EQ(m_pHtml->m_pLastShownItem, nullptr);
    Select(Item(111));
    EXPECT_EQ(Location(), Page("111.mht"));
}

TEST_F(DescPane, HistoryStartsAgainOnASelectionAndBackReturnsThroughLinks)
{
    EXPECT_FALSE(BackEnabled());
    Select(Item(100));
    // The selected item enters the history as a link to itself, so one entry is the present place
    // and Back needs at least two.
    EXPECT_EQ(m_pHtml->m_LinkHistory, std::deque<CString>{"nomralib:moveto?b_code=100"});
    EXPECT_FALSE(BackEnabled());
    // Select sent a hint too; it is dropped so that the next comparison sees only what the link
    // sent.
    TreeHints().clear();
    // A link to item 111: the window's panes are told to go there ...
    EXPECT_TRUE(Follow("nomralib:moveto?b_code=111"));
    EXPECT_EQ(TreeHints(), std::vector<LPARAM>{HINT_GOTO_ITEM});
    // The target tells the selection that answers the link from one the user makes. The tree pane
    // is out of the document here, so the test makes that selection itself.
    EXPECT_EQ(m_pHtml->m_pLinkTarget, Item(111));
    // ... and the selection that follows keeps the history.
    Select(Item(111));
    EXPECT_EQ(Location(), Page("111.mht"));
    // The entries are the links to 100 and to 111.
    EXPECT_EQ(m_pHtml->m_LinkHistory.size(), 2u);
    EXPECT_TRUE(BackEnabled());
    // Back follows the first link again: item 100 is the link target.
    m_pHtml->OnHistoryBack();
    // Back goes the same way as a click: it sets the target and waits for the selection, and the
    // page changes only then.
    EXPECT_EQ(m_pHtml->m_pLinkTarget, Item(100));
    Select(Item(100));
    EXPECT_EQ(Location(), Page("100.mht"));
    // The entry for 111 is gone and the one for 100 stands once, although its link was followed
    // again.
    EXPECT_EQ(m_pHtml->m_LinkHistory, std::deque<CString>{"nomralib:moveto?b_code=100"});
    EXPECT_FALSE(BackEnabled());
    // A selection in the tree starts the history again.
    EXPECT_TRUE(Follow("nomralib:file?name=Legend"));
    // A file link also goes on the history, here after the entry for 100.
    EXPECT_EQ(m_pHtml->m_LinkHistory.size(), 2u);
    Select(Item(200));
    // Item 200 was no link's target, so the old entries are dropped. It gets its entry although it
    // has no page.
    EXPECT_EQ(m_pHtml->m_LinkHistory, std::deque<CString>{"nomralib:moveto?b_code=200"});
}

TEST_F(DescPane, LinksOfThePages)
{
    const std::string folder = "mhtml:file://" + m_dir + "/My%20Maps/Geo.files/" + kCaption + "/";
    struct {
        const char* url;
        // The verbs moveto and file are taken by the view even when they lead nowhere, as with
        // b_code=999. An unknown verb such as print, and other schemes, are left to the browser.
        BOOL cancelled;
        // A start that is no item, such as 999, does not prevent the code from being found. Zero,
        // negative, non-numeric and missing codes select nothing and send no hint.
        UINT target;           // the item a moveto link selects; 0: none
        // The name gets .mht unless it has it, so a.txt becomes a.txt.mht. A page that does not
        // exist is still navigated to, while a name that leads out of the page folder leaves the
        // location alone.
        std::string location;  // where a file link goes; "" stays
    } cases[] = {
        {"nomralib:moveto?b_code=111", TRUE, 111, ""},
        {"NOMRALIB:MOVETO?B_CODE=112", TRUE, 112, ""},
        {"nomralib:moveto?b_code=200&start=110", TRUE, 200, ""},
        {"nomralib:moveto?b_code=111&start=999", TRUE, 111, ""},
        {"nomralib:moveto?111", TRUE, 111, ""},
        {"nomralib::moveto??b_code=111&&", TRUE, 111, ""},
        {"nomralib:moveto?b_code=0", TRUE, 0, ""},
        {"nomralib:moveto?b_code=-5", TRUE, 0, ""},
        {"nomralib:moveto?b_code=abc", TRUE, 0, ""},
        {"nomralib:moveto?b_code=999", TRUE, 0, ""},
        {"nomralib:moveto", TRUE, 0, ""},
        {"nomralib:file?name=Legend", TRUE, 0, folder + "Legend.mht"},
        {"nomralib:FILE?NAME=Legend.mht", TRUE, 0, folder + "Legend.mht"},
        {"nomralib:file?name=ab", TRUE, 0, folder + "ab.mht"},
        {"nomralib:file?name=a.txt", TRUE, 0, folder + "a.txt.mht"},
        {"nomralib:file?name=missing.mht", TRUE, 0, folder + "missing.mht"},
        {"nomralib:file?name=../../secret", TRUE, 0, ""},
        {"nomralib:file?name=/etc/passwd", TRUE, 0, ""},
        {"nomralib:file?name=..%2F..%2Fsecret", TRUE, 0, ""},
        {"nomralib:file?name=..\\secret", TRUE, 0, ""},
        {"nomralib:file?name=..", TRUE, 0, ""},
        {"nomralib:file?name=link", TRUE, 0, ""},
        {"nomralib:file", TRUE, 0, ""},
        {"nomralib:print?b_code=111", FALSE, 0, ""},
        {"http://example.com/", FALSE, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Location, target and hints are reset so that a link that does nothing cannot pass on
        // what the case before left. The history goes on growing, and only its last entry is
        // compared.
        m_pHtml->Navigate2("about:blank");
        m_pHtml->m_pLinkTarget = nullptr;
        TreeHints().clear();
        EXPECT_EQ(Follow(c.url), c.cancelled);
        EXPECT_EQ(m_pHtml->m_pLinkTarget, c.target ? Item(c.target) : nullptr);
        EXPECT_EQ(TreeHints(), c.target ? std::vector<LPARAM>{HINT_GOTO_ITEM} : std::vector<LPARAM>{});
        EXPECT_EQ(Location(), c.location.empty() ? std::string("about:blank") : c.location);
        // Every catalog link went on the history as it was received.
        if (CatalogLink::IsCatalogLink(c.url))
            EXPECT_EQ(m_pHtml->m_LinkHistory.back(), c.url);
    }
}

// These functions work on strings alone, so the test needs no document or window.
TEST(CatalogLinkParts, TokensValuesAndVerbs)
{
    // The parts are found by position, and repeated separators count as one. In x=12&&&y=7 the
    // names do not matter: the first value, 12, is the code and the second, 7, the start. In x=1=2
    // the value ends at the second equals sign and is 1.
    struct {
        const char* url;
        bool link;
        // The second part in lower case, whatever the first one is: moveto?x=1 has no scheme, so
        // its verb comes out as x=1.
        const char* verb;
        int code, start;
    } cases[] = {
        {"nomralib:moveto?b_code=12", true, "moveto", 12, 0},
        {"NomraLib:MoveTo?B_CODE=12&START=7", true, "moveto", 12, 7},
        {"nomralib:moveto?12&7", true, "moveto", 12, 7},
        {"nomralib:::moveto???x=12&&&y=7", true, "moveto", 12, 7},
        {"nomralib:moveto?x=1=2", true, "moveto", 1, 0},
        {"nomralib:moveto?x=", true, "moveto", 0, 0},
        {"nomralib:", true, "", 0, 0},
        {"nomralibx:moveto?x=1", false, "moveto", 1, 0},
        {"about:blank", false, "blank", 0, 0},
        {"moveto?x=1", false, "x=1", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(CatalogLink::IsCatalogLink(c.url), c.link);
        EXPECT_EQ(CatalogLink::VerbOf(c.url), c.verb);
        // Code and start are compared for catalog links only; the numbers in the other rows are
        // not used.
        if (c.link) {
            EXPECT_EQ(CatalogLink::ParseMoveTo(c.url).nCode, c.code);
            EXPECT_EQ(CatalogLink::ParseMoveTo(c.url).nStart, c.start);
        }
    }
    CString name;
    // The escapes are the UTF-8 bytes of the name; the result is in windows-1251, with .mht added.
    ASSERT_TRUE(CatalogLink::FileLinkName("nomralib:file?name=%D0%9B%D0%B5%D0%B3%D0%B5%D0%BD%D0%B4%D0%B0", name));
    EXPECT_EQ(name, "Легенда.mht");
    ASSERT_TRUE(CatalogLink::FileLinkName("nomralib:file?name=My%20Page", name));
    EXPECT_EQ(name, "My Page.mht");
    // An escaped zero byte is refused, since it would end the file name early.
    EXPECT_FALSE(CatalogLink::FileLinkName("nomralib:file?name=a%00b", name));
    // Every .nomra in the path is replaced, in any case and in folder names too, so b.nomra.Nomra
    // becomes b.files.files.
    EXPECT_EQ(CatalogLink::PageFolder("/A.NOMRA/b.nomra.Nomra"), "/A.files/b.files.files");
    // A percent sign in the file name is itself escaped as %25, otherwise %d would read as the
    // start of an escape.
    EXPECT_EQ(CatalogLink::MhtmlURL("/a b/c%d.mht"), "mhtml:file:///a%20b/c%25d.mht");
}

} // namespace
} // namespace cvtest
