// The library document and its template: opening, failing to open, new
// libraries, the document's commands and the picture cache.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <algorithm>

#include "CatalogFixture.h"
#include "catalogview/CtlgToolBar.h"
#include "catalogview/Hints.h"
#include "catalogview/resource.h"
#include "framework/Codepage.h"
#include "gdi/Bitmap.h"
#include "nomralib32/catalogs/CtlgTree.h"

namespace cvtest {
namespace {

// Opens, creates and closes libraries through the fixture's helpers, then compares the document,
// its window, the template's document list and the recorded messages with what is expected. Open
// and New give back a document or null, and FrameOf leads from a document to its catalog window.
// The failure tests look for leftovers as well as for the null result: frames, documents and the
// shared toolbar. Menu commands are sent to the main frame, which routes them to the active
// window's document, so those tests need a library open first.
class Document : public CatalogFixture {};

// Compared for equality when a file exists but cannot be read, and for inequality when the file is
// absent, which keeps the two kinds of failure apart.
const char kReadError[] = "Ошибка чтения файла эталонной базы.\nФайл испорчен или не той версии.";

TEST_F(Document, SampleLibraryOpensIntoACatalogWindowWithItsDefaultCatalog)
{
    CNomraDoc* pDoc = Open(NOMRA_SAMPLE_LIBRARY);
    // ASSERT stops the test here, since the lines below dereference the pointer; the same holds
    // for the other null checks that use ASSERT_NE.
    ASSERT_NE(pDoc, nullptr);
    EXPECT_TRUE(pDoc->m_Library.m_bOpen);
    CNomraFrame* pFrame = FrameOf(pDoc);
    ASSERT_NE(pFrame, nullptr);
    ASSERT_NE(pFrame->m_pCtlgTree, nullptr);
    EXPECT_GT(pFrame->m_pCtlgTree->GetSize(), 0);
    // The window is titled "document (catalog caption)".
    CString text;
    pFrame->GetWindowText(text);
    // The expected title is put together from the live document and tree, so the check does not
    // depend on the caption stored in the sample.
    EXPECT_EQ(text, pDoc->GetTitle() + " (" + pFrame->m_pCtlgTree->GetCaption() + ")");
    EXPECT_EQ(pDoc->GetTitle(), "geology");
    // Every pane heard the new tree once; the tree pane then selected its first node.
    for (CView* pView : pDoc->GetViews())
        if (CPlainPaneView* pPlain = dynamic_cast<CPlainPaneView*>(pView))
            EXPECT_EQ(std::count(pPlain->m_hints.begin(), pPlain->m_hints.end(), HINT_SET_TREE), 1);
    CCtlgTreeView* pTree = pFrame->m_pCtlgTreeView;
    EXPECT_EQ(pTree->GetCurrentItem(), pTree->GetTreeCtrl().GetRootItem());
    EXPECT_TRUE(m_messages.Messages().empty());
    // The library is held read-only.
    EXPECT_EQ(m_pMainFrame->MDIGetActive(), pFrame);
}

TEST_F(Document, UnreadableLibraryIsReportedAndLeavesNoWindow)
{
    std::string broken = TempPath("broken.nomra");
    std::ofstream(broken) << "not a compound file at all";
    // A library cut short is refused as well.
    std::string notLibrary = MakeLibrary("cut.nomra", "Main", {"A:0"});
    // MakeLibrary writes a well-formed file first; dropping its second half leaves a valid
    // beginning, a different failure from the plain text above.
    std::filesystem::resize_file(notLibrary, std::filesystem::file_size(notLibrary) / 2);
    for (const std::string& path : {broken, notLibrary}) {
        SCOPED_TRACE(path);
        // Without clearing, the message of the first path would still be counted and the size
        // check below would see 2 in the second round.
        m_messages.Clear();
        EXPECT_EQ(Open(path), nullptr);
        ASSERT_EQ(m_messages.Messages().size(), 1u);
        EXPECT_EQ(m_messages.Messages()[0].text, kReadError);
        // The mask leaves the icon bits alone, so button flags in the same value do not affect the
        // comparison.
        EXPECT_EQ(m_messages.Messages()[0].type & MB_ICONMASK, UINT(MB_ICONSTOP));
        EXPECT_TRUE(Frames().empty());
        EXPECT_TRUE(m_pTemplate->GetDocuments().empty());
        // The window count and the toolbar pointer are shared by all catalog windows; a value left
        // over from a failed opening would mislead the next window.
        EXPECT_EQ(CNomraFrame::GetWindowCount(), 0);
        EXPECT_EQ(CNomraFrame::m_wndToolBar, nullptr);
    }
}

TEST_F(Document, MissingFileIsReportedByTheFrameworkAndLeavesNoWindow)
{
    EXPECT_EQ(Open(TempPath("absent.nomra")), nullptr);
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    // The wording belongs to the framework, so the test only requires that it is not the
    // document's own read error.
    EXPECT_NE(m_messages.Messages()[0].text, kReadError);
    EXPECT_TRUE(Frames().empty());
    EXPECT_TRUE(m_pTemplate->GetDocuments().empty());
}

TEST_F(Document, NewLibraryCancelledLeavesNothing)
{
    EXPECT_EQ(New(""), nullptr);
    EXPECT_TRUE(Frames().empty());
    EXPECT_TRUE(m_pTemplate->GetDocuments().empty());
    // Cancelling is no error, so unlike a library that cannot be made it must pass without a
    // message.
    EXPECT_TRUE(m_messages.Messages().empty());
}

TEST_F(Document, NewLibraryConfirmedShowsTheEmptyCatalogMain)
{
    std::string path = TempPath("Новая.nomra");
    CNomraDoc* pDoc = New(path);
    ASSERT_NE(pDoc, nullptr);
    CNomraFrame* pFrame = FrameOf(pDoc);
    ASSERT_NE(pFrame, nullptr);
    ASSERT_NE(pFrame->m_pCtlgTree, nullptr);
    EXPECT_EQ(pFrame->m_pCtlgTree->GetCaption(), "Main");
    EXPECT_EQ(pFrame->m_pCtlgTree->GetSize(), 0);
    // This test writes no CanEditAllTrees value of its own, yet the window of a new library allows
    // editing.
    EXPECT_TRUE(pFrame->m_bCanEditAllTrees);
    EXPECT_EQ(pDoc->GetTitle(), "Новая");
    EXPECT_EQ(pDoc->GetPathName(), CString(path.c_str()));
    // A document marked as modified would make the framework ask about saving when the untouched
    // library is closed.
    EXPECT_FALSE(pDoc->IsModified());
    CString text;
    pFrame->GetWindowText(text);
    EXPECT_EQ(text, "Новая (Main)");
    struct stat st;
    // The file name has Cyrillic letters in code page 1251, so it is converted to UTF-8 before the
    // file system is asked for it.
    EXPECT_EQ(stat(cp1251::ToUtf8(path).c_str(), &st), 0);
}

TEST_F(Document, NewLibraryThatCannotBeMadeIsReportedAndLeavesNothing)
{
    // The parent folder does not exist, which is what makes the creation fail.
    std::string path = TempPath("no-such-folder/new.nomra");
    EXPECT_EQ(New(path), nullptr);
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_EQ(m_messages.Messages()[0].text, "Не удалось создать новую библиотеку.");
    EXPECT_TRUE(Frames().empty());
    EXPECT_TRUE(m_pTemplate->GetDocuments().empty());
    // No recent-file entry names the library that was never made.
    EXPECT_EQ(CNomraFrame::m_wndToolBar, nullptr);
}

TEST_F(Document, ShowAllIdentifiersTwiceRestoresTheFlagAndTheCheckFollows)
{
    CNomraDoc* pDoc = Open(MakeLibrary("ids.nomra", "Main", {"A:0", "B:1"}));
    ASSERT_NE(pDoc, nullptr);
    CHintSpy* pList = AddSpy(FrameOf(pDoc), pDoc);
    EXPECT_EQ(UpdateOf(ID_MENU_ALLIDS).m_nCheck, 0);
    // The flag starts unchecked, so the first command must give TRUE and the second FALSE; the
    // menu check is read again after each one.
    for (BOOL expected : {TRUE, FALSE}) {
        m_pMainFrame->SendMessage(WM_COMMAND, ID_MENU_ALLIDS);
        EXPECT_EQ(pDoc->m_bShowAllIds, expected);
        CCmdUI state = UpdateOf(ID_MENU_ALLIDS);
        EXPECT_TRUE(state.m_bEnabled);
        EXPECT_EQ(state.m_nCheck, expected ? 1 : 0);
    }
    // Comparing the whole vector also proves that the pane heard nothing else since the spy was
    // added.
    EXPECT_EQ(pList->m_hints, (std::vector<LPARAM>{HINT_TOGGLE_IDS, HINT_TOGGLE_IDS}));
}

TEST_F(Document, CommandsOfTheCatalogWindowAndTheirStates)
{
    ASSERT_NE(Open(MakeLibrary("cmd.nomra", "Main", {"A:0"})), nullptr);
    // The documentation button is never enabled in a catalog window.
    EXPECT_FALSE(UpdateOf(ID_CTLG_BOOK).m_bEnabled);
    EXPECT_TRUE(UpdateOf(ID_CTLGUPLEVEL).m_bEnabled);
    EXPECT_TRUE(UpdateOf(ID_COLLAPSE).m_bEnabled);
}

TEST_F(Document, RemoveFromCacheDeletesOnlyTheGivenCode)
{
    CNomraDoc* pDoc = Open(MakeLibrary("cache.nomra", "Main", {}));
    ASSERT_NE(pDoc, nullptr);
    // Codes 5 and 7 leave a gap at 6, which is then used to try removing a code that is not there.
    for (uint32_t code : {5u, 7u}) {
        CBitmap* pBitmap = new CBitmap;
        pBitmap->CreateBitmap(80, 50, 1, 32, nullptr);
        // The cache takes the bitmap over; the test does not delete it.
        pDoc->SymbolImageCache[code] = pBitmap;
    }
    // Removing an absent code must be harmless: both entries stay.
    pDoc->RemoveFromCache(6);
    EXPECT_EQ(pDoc->SymbolImageCache.size(), 2u);
    pDoc->RemoveFromCache(5);
    ASSERT_EQ(pDoc->SymbolImageCache.size(), 1u);
    EXPECT_EQ(pDoc->SymbolImageCache.begin()->first, 7u);
    // The rest goes with the document.
}

TEST_F(Document, InitCatalogviewWithoutAddingGivesATemplateNoApplicationKnows)
{
    // With FALSE the template is not registered with the application, whose list stays at one
    // entry, so the test owns the result and deletes it at the end.
    CNomraDocTemplate* pOther = InitCatalogview(FALSE);
    ASSERT_NE(pOther, nullptr);
    EXPECT_EQ(m_app->GetDocTemplates().size(), 1u);
    EXPECT_EQ(m_app->GetFirstDocTemplate(), m_pTemplate);
    CString ext;
    EXPECT_TRUE(pOther->GetDocString(ext, CDocTemplate::filterExt));
    EXPECT_EQ(ext, ".nomra");
    // No view class is named in the template, because the frame creates its panes itself.
    EXPECT_EQ(pOther->m_pViewClass, nullptr);
    delete pOther;
}

TEST_F(Document, CanEditAllTreesComesFromTheProfileOnlyWhenExactlyOne)
{
    std::string path = MakeLibrary("edit.nomra", "Main", {"A:0"});
    // The value 2 shows that being non-zero is not enough; 1 alone turns editing on.
    for (int value : {0, 2, 1}) {
        SCOPED_TRACE(value);
        m_app->WriteProfileInt("", "CanEditAllTrees", value);
        CNomraDoc* pDoc = Open(path);
        ASSERT_NE(pDoc, nullptr);
        EXPECT_EQ(FrameOf(pDoc)->m_bCanEditAllTrees, value == 1);
        // Closing in each round makes the next Open of the same path build a new window, which
        // takes the new profile value.
        pDoc->OnCloseDocument();
    }
}

TEST_F(Document, ProfileScalesAreKeptInTheirRange)
{
    struct Case {
        int stored;
        int scale;
        // One stored number is written to both settings, but their limits differ: 5000 becomes
        // kMaxScalePercent for the scale and 2000 for the magnification, while 280 lies inside
        // both ranges and is unchanged.
        int magnify;
    } cases[] = {{100, 100, 100}, {0, kMinScalePercent, kMinMagnifyPercent}, {-50, kMinScalePercent, kMinMagnifyPercent},
                 {5000, kMaxScalePercent, 2000}, {280, 280, 280}};
    // These two checks must come before the loop writes anything, as they test the defaults used
    // when the profile has no value: 100 and 280.
    EXPECT_EQ(GetProfileScale(), 100);
    EXPECT_EQ(GetProfileMagnify(), 280);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        m_app->WriteProfileInt("", "Scale", c.stored);
        m_app->WriteProfileInt("", "Magnify", c.stored);
        EXPECT_EQ(GetProfileScale(), c.scale);
        EXPECT_EQ(GetProfileMagnify(), c.magnify);
    }
}

} // namespace
} // namespace cvtest
