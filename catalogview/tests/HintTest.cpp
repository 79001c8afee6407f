// Update hints between the panes of catalog windows: which pane acts on which
// hint, by sender, by the active window and by the kind of frame.
#include "CatalogFixture.h"
#include "catalogview/BaseNomraFrame.h"
#include "catalogview/Hints.h"
#include "catalogview/resource.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "ui/AfxRes.h"

#include <algorithm>
#include <map>

namespace cvtest {

// A frame of another class with the catalog-pane base, as a host program makes one.
class CHostLibraryWindow : public CMDIChildWnd, public CBaseNomraFrame {
    // The document template creates the frame from its runtime class, which needs this declaration
    // and the matching IMPLEMENT_DYNCREATE.
    DECLARE_DYNCREATE(CHostLibraryWindow)
public:
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        // The template for this frame names no view class, so the class is filled in on a copy;
        // the document pointer comes along and the caller's context stays as it was.
        CCreateContext context = *pContext;
        context.m_pNewViewClass = RUNTIME_CLASS(CCtlgTreeView);
        // This frame makes a tree pane but no symbol list, so the cases for a host window use no
        // list as sender.
        m_pCtlgTreeView = static_cast<CCtlgTreeView*>(CreateView(&context));
        // Returning FALSE after a failed creation makes the framework give up on the frame.
        return m_pCtlgTreeView != nullptr;
    }
    // The frame owns its copy of the catalog tree and frees it here.
    ~CHostLibraryWindow() override { delete m_pCtlgTree; }
};
IMPLEMENT_DYNCREATE(CHostLibraryWindow, CMDIChildWnd)

namespace {

// kNoSender is a hint sent by the document itself, with a null sender. kOtherFrame is a view of
// the same document in another window, not of another library.
enum Sender { kNoSender, kSameFrame, kOtherFrame, kItself };
// The first two both mean the window m_pFirst; they differ in whether m_pFirst or m_pSecond is
// active when the hint is sent.
enum Receiver { kActiveCatalogWindow, kInactiveCatalogWindow, kHostWindow };

struct HintCase {
    const char* name;
    LPARAM hint;
    Sender sender;
    Receiver receiver;
    // Says whether the pane should act on the hint, which is narrower than receiving it.
    bool treePaneActs;
};

// Three rules are covered. Select and description hints are refused when they come from another
// window, whether or not the receiver is active. Goto, level up, set tree and collapse need the
// active catalog window, except in a host window, which acts regardless. Toggling the identifiers
// works in an inactive window too.
const HintCase kCases[] = {
    {"select from the same window", HINT_SELECT_ITEM, kSameFrame, kActiveCatalogWindow, true},
    {"select from the same inactive window", HINT_SELECT_ITEM, kSameFrame, kInactiveCatalogWindow, true},
    {"select from another window of the document", HINT_SELECT_ITEM, kOtherFrame, kActiveCatalogWindow, false},
    {"description from another window", HINT_SHOW_DESCRIPTION, kOtherFrame, kInactiveCatalogWindow, false},
    {"description from the document, inactive", HINT_SHOW_DESCRIPTION, kNoSender, kInactiveCatalogWindow, true},
    {"goto, active", HINT_GOTO_ITEM, kNoSender, kActiveCatalogWindow, true},
    {"goto, inactive", HINT_GOTO_ITEM, kNoSender, kInactiveCatalogWindow, false},
    {"level up, active", HINT_LEVEL_UP, kNoSender, kActiveCatalogWindow, true},
    {"level up, inactive", HINT_LEVEL_UP, kNoSender, kInactiveCatalogWindow, false},
    {"set tree, active", HINT_SET_TREE, kNoSender, kActiveCatalogWindow, true},
    {"set tree, inactive", HINT_SET_TREE, kNoSender, kInactiveCatalogWindow, false},
    {"collapse, active", HINT_COLLAPSE_TREE, kNoSender, kActiveCatalogWindow, true},
    {"collapse, inactive", HINT_COLLAPSE_TREE, kNoSender, kInactiveCatalogWindow, false},
    {"goto in a host window", HINT_GOTO_ITEM, kNoSender, kHostWindow, true},
    {"level up in a host window", HINT_LEVEL_UP, kNoSender, kHostWindow, true},
    {"collapse in a host window", HINT_COLLAPSE_TREE, kNoSender, kHostWindow, true},
    {"toggle ids from the document", HINT_TOGGLE_IDS, kNoSender, kInactiveCatalogWindow, true},
    {"a pane's own hint", HINT_SELECT_ITEM, kItself, kActiveCatalogWindow, false},
};

// Sets up four windows: two on one library, one on a different library, and a host window whose
// separate document reads the first library's file.
class Hints : public CatalogFixture {
protected:
    void SetUp() override
    {
        std::string path = MakeLibrary("hints.nomra", "Каталог", {"Породы:0", "Осадочные:1", "Разломы:0"});
        m_pDoc = Open(path);
        ASSERT_NE(m_pDoc, nullptr);
        m_pFirst = FrameOf(m_pDoc);
        // A second window of the same library (the framework's new-window command).
        m_pMainFrame->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
        // The index used next depends on this count, and on the new window standing second in the
        // list.
        ASSERT_EQ(Frames().size(), 2u);
        m_pSecond = Frames()[1];
        // The other library serves as a control: hints of the first document must not show up in
        // its window.
        m_pOther = Open(MakeLibrary("other.nomra", "Другой", {"Знаки:0"}));
        ASSERT_NE(m_pOther, nullptr);
        CNomraDocTemplate* pHost = new CNomraDocTemplate(105, RUNTIME_CLASS(CNomraDoc),
                                                         RUNTIME_CLASS(CHostLibraryWindow), nullptr);
        // The application takes over the template, so the test does not delete it.
        m_app->AddDocTemplate(pHost);
        // The template is asked directly, so the path already open in m_pDoc gives a second
        // document instead of the existing one. FALSE keeps its window from being shown.
        m_pHostDoc = static_cast<CNomraDoc*>(pHost->OpenDocumentFile(path.c_str(), FALSE));
        ASSERT_NE(m_pHostDoc, nullptr);
        // A spy beside the tree pane of every window hears what the pane hears.
        m_spies[m_pFirst] = AddSpy(m_pFirst, m_pDoc);
        m_spies[m_pSecond] = AddSpy(m_pSecond, m_pDoc);
        m_spies[FrameOf(m_pOther)] = AddSpy(FrameOf(m_pOther), m_pOther);
        // The host window is not a CNomraFrame, so it is reached through the document's first
        // view.
        CFrameWnd* pHostFrame = m_pHostDoc->GetFirstView()->GetParentFrame();
        m_spies[pHostFrame] = AddSpy(pHostFrame, m_pHostDoc);
    }

    // Returns the spy, while TreePane returns the real tree pane. An unknown frame would give null
    // and add an empty entry to the map, which ClearHints would then dereference.
    CHintSpy* Tree(CFrameWnd* pFrame) { return m_spies[pFrame]; }
    // Going through CBaseNomraFrame makes this work for catalog windows and host windows alike.
    CCtlgTreeView* TreePane(CFrameWnd* pFrame) { return CBaseNomraFrame::FromWnd(pFrame)->m_pCtlgTreeView; }
    CView* List(CFrameWnd* pFrame)
    {
        return CBaseNomraFrame::FromWnd(pFrame)->m_pGenericView;
    }
    void ClearHints()
    {
        for (auto& entry : m_spies)
            entry.second->m_hints.clear();
    }

    CNomraDoc* m_pDoc = nullptr;
    CNomraDoc* m_pOther = nullptr;
    CNomraDoc* m_pHostDoc = nullptr;
    CNomraFrame* m_pFirst = nullptr;
    CNomraFrame* m_pSecond = nullptr;
    // The keys are the frames as CFrameWnd pointers, so both kinds of window fit in one map. The
    // spies are views of their documents and are not deleted here.
    std::map<CFrameWnd*, CHintSpy*> m_spies;
};

TEST_F(Hints, FanOutToTheTreePaneFollowsSenderWindowAndFrameKind)
{
    for (const HintCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CFrameWnd* pReceiver = c.receiver == kHostWindow ? m_pHostDoc->GetFirstView()->GetParentFrame() : m_pFirst;
        CDocument* pDoc = c.receiver == kHostWindow ? static_cast<CDocument*>(m_pHostDoc) : m_pDoc;
        // For a host case the second catalog window is active, so the host has to act without
        // being the active window.
        m_pMainFrame->MDIActivate(c.receiver == kActiveCatalogWindow ? m_pFirst : m_pSecond);
        // The spy stands in the same frame as the tree pane, so the sender and window rules give
        // the same answer for both.
        CView* pPane = Tree(pReceiver);
        CView* pSender = c.sender == kSameFrame    ? List(pReceiver)
                         : c.sender == kOtherFrame ? List(m_pSecond)
                         : c.sender == kItself     ? pPane
                                                   : nullptr;
        // Clearing comes after the activation, so hints caused by switching windows are not
        // counted.
        ClearHints();
        pDoc->UpdateAllViews(pSender, c.hint, nullptr);
        const std::vector<LPARAM>& got = static_cast<CHintSpy*>(pPane)->m_hints;
        // A pane that acts may send hints of its own, which can reach the spy first.
        bool delivered = std::find(got.begin(), got.end(), c.hint) != got.end();
        // The framework hands a hint to every view of the document but its sender.
        EXPECT_EQ(delivered, c.sender != kItself);
        // The filter a pane applies is repeated here. For "goto, inactive" the hint is delivered
        // and has no foreign sender, but it is meant for the active window and m_pFirst is not
        // active, so the result is false.
        bool acts = delivered && !IsHintFromOtherFrame(pPane, pSender) &&
                    (!IsActiveWindowHint(c.hint) || IsInActiveCatalogWindow(pPane));
        EXPECT_EQ(acts, c.treePaneActs);
        // Another library's panes never hear this document's hints.
        EXPECT_TRUE(Tree(FrameOf(m_pOther))->m_hints.empty());
    }
}

TEST_F(Hints, EachWindowOfALibraryHasItsOwnCopyOfTheDefaultCatalog)
{
    ASSERT_NE(m_pFirst->m_pCtlgTree, nullptr);
    ASSERT_NE(m_pSecond->m_pCtlgTree, nullptr);
    // Different pointers with equal contents show a copy for each window, so a change in one tree
    // cannot alter the other.
    EXPECT_NE(m_pFirst->m_pCtlgTree, m_pSecond->m_pCtlgTree);
    EXPECT_EQ(m_pFirst->m_pCtlgTree->GetSize(), 3);
    EXPECT_EQ(m_pSecond->m_pCtlgTree->GetCaption(), "Каталог");
    // Each tree pane shows its own window's copy.
    EXPECT_EQ(TreePane(m_pFirst)->m_pCtlgTree, m_pFirst->m_pCtlgTree);
    EXPECT_EQ(TreePane(m_pSecond)->m_pCtlgTree, m_pSecond->m_pCtlgTree);
    // The count comes from the tree control, so it shows that the three entries were really put
    // into the second window's pane.
    EXPECT_EQ(TreePane(m_pSecond)->GetTreeCtrl().GetCount(), 3u);
}

TEST_F(Hints, DocumentCommandsReachEveryWindowOfTheirLibraryOnly)
{
    struct {
        UINT nID;
        LPARAM hint;
    } commands[] = {{ID_CTLGUPLEVEL, HINT_LEVEL_UP}, {ID_COLLAPSE, HINT_COLLAPSE_TREE}, {ID_MENU_ALLIDS, HINT_TOGGLE_IDS}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.nID);
        // With the second window active, the first one still has to receive the hint: the document
        // sends it to all its views, and each pane decides for itself whether to act.
        m_pMainFrame->MDIActivate(m_pSecond);
        ClearHints();
        m_pMainFrame->SendMessage(WM_COMMAND, c.nID);
        for (CFrameWnd* pFrame : {static_cast<CFrameWnd*>(m_pFirst), static_cast<CFrameWnd*>(m_pSecond)}) {
            const std::vector<LPARAM>& got = Tree(pFrame)->m_hints;
            EXPECT_NE(std::find(got.begin(), got.end(), c.hint), got.end());
        }
        // The command went to the active window's document, so the other library must have heard
        // nothing.
        EXPECT_TRUE(Tree(FrameOf(m_pOther))->m_hints.empty());
    }
}

} // namespace
} // namespace cvtest
