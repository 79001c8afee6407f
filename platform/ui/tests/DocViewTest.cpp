// Documents, templates, frames and views: creation order, initial update,
// update hints, closing, failures and the document string.
#include "ProgramFixture.h"

#include "ui/AfxRes.h"

namespace uitest {
namespace {

using Strings = std::vector<std::string>;

// The test document, frame and view classes record what happens to them, in the shared Events()
// list and in members of the view, and the tests compare these records.
class DocView : public ProgramFixture {};

TEST_F(DocView, TemplateCreatesDocumentThenFrameThenViewsThenInitialUpdate)
{
    CTestDoc* pDoc = Open("/tmp/geology.nomra");
    ASSERT_NE(pDoc, nullptr);
    // The full list is compared, so an extra event fails as well as a missing one. The file is
    // read when frame and view already exist but before the initial update, so the view's first
    // update finds the document loaded.
    EXPECT_EQ(Events(), (Strings{"document created", "frame created", "frame client", "view created",
                                 "document opens /tmp/geology.nomra", "template initial update",
                                 "view initial update", "frame activated", "frame gains activation"}));
    CTestView* pView = FirstView(pDoc);
    ASSERT_NE(pView, nullptr);
    CFrameWnd* pFrame = pView->GetParentFrame();
    EXPECT_EQ(pFrame->GetActiveView(), pView);
    EXPECT_EQ(pFrame->GetActiveDocument(), pDoc);
    EXPECT_TRUE(pFrame->IsWindowVisible());
    // The view has the id of the first pane, the one a frame gives to the view that fills its
    // client area.
    EXPECT_EQ(pView->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(pDoc->GetDocTemplate(), m_pTemplate);
    // The initial update reaches the view as an update without sender or hint.
    ASSERT_EQ(pView->m_hints.size(), 1u);
    // m_senders runs parallel to m_hints, so index 0 is valid once the size check above has
    // passed.
    EXPECT_EQ(pView->m_senders[0], nullptr);
    // Titles: the document after its file, the frame after the document.
    EXPECT_STREQ(pDoc->GetTitle(), "geology");
    CString text;
    pFrame->GetWindowText(text);
    EXPECT_STREQ(text, "geology");
    // The main frame puts its own title, string 128 from the fixture, before that of the active
    // document.
    m_pMainFrame->GetWindowText(text);
    EXPECT_STREQ(text, "nomralib - geology");
}

TEST_F(DocView, InvisibleFrameGetsNoInitialUpdateUntilAsked)
{
    // FALSE asks for a hidden frame. The view is created and made active as usual; only showing
    // and the initial update are left out.
    CTestDoc* pDoc = Open("/tmp/a.nomra", FALSE);
    ASSERT_NE(pDoc, nullptr);
    CTestView* pView = FirstView(pDoc);
    EXPECT_EQ(pView->m_nInitial, 0);
    EXPECT_FALSE(pView->GetParentFrame()->IsWindowVisible());
    EXPECT_EQ(pView->GetParentFrame()->GetActiveView(), pView);
    // Makes up for the skipped update, and the count of 1 shows that the view gets it once.
    pDoc->SendInitialUpdate();
    EXPECT_EQ(pView->m_nInitial, 1);
}

TEST_F(DocView, UpdateAllViewsReachesEveryViewButTheSender)
{
    CTestDoc* pDoc = Open("/tmp/a.nomra");
    ASSERT_NE(pDoc, nullptr);
    // Two more windows on the same document.
    m_pMainFrame->SendMessage(WM_COMMAND, ID_WINDOW_NEW, 0);
    m_pMainFrame->SendMessage(WM_COMMAND, ID_WINDOW_NEW, 0);
    // Must hold before going on, because the checks below index the views up to 2.
    ASSERT_EQ(pDoc->GetViews().size(), 3u);
    std::vector<CTestView*> views;
    // GetNextView returns the view at pos and moves pos on; it becomes null after the last view,
    // which ends the loop.
    for (POSITION pos = pDoc->GetFirstViewPosition(); pos;)
        views.push_back(static_cast<CTestView*>(pDoc->GetNextView(pos)));
    // Creating the windows has already recorded initial updates. They are cleared so that index 0
    // below is the first update sent by this test.
    for (CTestView* v : views)
        v->m_hints.clear(), v->m_senders.clear(), v->m_objects.clear();

    // The test only compares this pointer after it has passed through UpdateAllViews, so any
    // distinct address that is not null will do.
    CObject* object = reinterpret_cast<CObject*>(views[0]);
    pDoc->UpdateAllViews(views[1], 22, object);
    EXPECT_EQ(views[0]->m_hints, (std::vector<LPARAM>{22}));
    EXPECT_TRUE(views[1]->m_hints.empty());
    EXPECT_EQ(views[2]->m_hints, (std::vector<LPARAM>{22}));
    EXPECT_EQ(views[2]->m_senders[0], views[1]);
    EXPECT_EQ(views[2]->m_objects[0], object);

    // With no sender nobody is skipped. Views 0 and 2 now hold 22 and 23 and view 1 only 23, so
    // the check looks at the last element.
    pDoc->UpdateAllViews(nullptr, 23);
    for (CTestView* v : views)
        EXPECT_EQ(v->m_hints.back(), 23);

    // Several windows of one document are numbered.
    CString text;
    views[2]->GetParentFrame()->GetWindowText(text);
    EXPECT_STREQ(text, "a:3");
}

TEST_F(DocView, ClosingTheLastFrameClosesTheDocument)
{
    CTestDoc* pDoc = Open("/tmp/a.nomra");
    ASSERT_NE(pDoc, nullptr);
    // This adds a frame and a view to the same document, so the count of living documents stays at
    // 1.
    m_pMainFrame->SendMessage(WM_COMMAND, ID_WINDOW_NEW, 0);
    ASSERT_EQ(CTestDoc::s_alive, 1);
    // The first view is looked up again for each close, because closing a frame takes its view
    // away with it.
    FirstView(pDoc)->GetParentFrame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(CTestDoc::s_alive, 1); // another window still shows it
    FirstView(pDoc)->GetParentFrame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(CTestDoc::s_alive, 0);
    // The document is gone and pDoc must not be used any more; the checks ask the counter, the
    // template and the main frame instead.
    EXPECT_TRUE(m_pTemplate->GetDocuments().empty());
    EXPECT_EQ(m_pMainFrame->MDIGetActive(), nullptr);
}

TEST_F(DocView, ModifiedDocumentAsksBeforeClosing)
{
    CTestDoc* pDoc = Open("/tmp/a.nomra");
    ASSERT_NE(pDoc, nullptr);
    pDoc->SetModifiedFlag(TRUE);
    // The reply is set beforehand, because SendMessage returns only after the question has been
    // asked and answered.
    m_messages.SetReply(IDCANCEL);
    CFrameWnd* pFrame = FirstView(pDoc)->GetParentFrame();
    // Cancel keeps frame and document, so the same pFrame can be closed again below.
    pFrame->SendMessage(WM_CLOSE);
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_STREQ(m_messages.Messages()[0].text, "Save changes to /tmp/a.nomra?");
    EXPECT_EQ(CTestDoc::s_alive, 1);
    // No drops the changes and lets the close go through.
    m_messages.SetReply(IDNO);
    pFrame->SendMessage(WM_CLOSE);
    EXPECT_EQ(CTestDoc::s_alive, 0);
}

TEST_F(DocView, FailuresLeaveNothingBehind)
{
    // A null message means that no box may appear. A frame that cannot be created is reported,
    // while a refused read adds no message of its own here.
    struct Case {
        const char* name;
        bool failOpen;
        bool failFrame;
        const char* message;
    } cases[] = {
        {"document cannot be read", true, false, nullptr},
        {"frame cannot be created", false, true, "Failed to create empty document."},
    };
    for (const Case& c : cases) {
        // Both switches are assigned in every pass, so the failure of the first case does not
        // reach into the second.
        CTestDoc::s_failOpen = c.failOpen;
        CTestChildFrame::s_failCreate = c.failFrame;
        m_messages.Clear();
        EXPECT_EQ(Open("/tmp/a.nomra"), nullptr) << c.name;
        EXPECT_EQ(CTestDoc::s_alive, 0) << c.name;
        EXPECT_TRUE(m_pTemplate->GetDocuments().empty()) << c.name;
        // The frame exists before the file is read, so a failed read has to take it down again as
        // well.
        EXPECT_TRUE(m_pMainFrame->GetMDIChildren().empty()) << c.name;
        if (c.message) {
            ASSERT_EQ(m_messages.Messages().size(), 1u) << c.name;
            EXPECT_STREQ(m_messages.Messages()[0].text, c.message);
        } else {
            EXPECT_TRUE(m_messages.Messages().empty()) << c.name;
        }
    }
}

TEST_F(DocView, NewDocumentsAreNumberedAfterTheDocumentName)
{
    // A null path makes a new document, titled with the template's document name and a running
    // number.
    CTestDoc* a = Open(nullptr);
    CTestDoc* b = Open(nullptr);
    ASSERT_TRUE(a && b);
    EXPECT_STREQ(a->GetTitle(), "Nomralib1");
    EXPECT_STREQ(b->GetTitle(), "Nomralib2");
    EXPECT_TRUE(a->GetPathName().IsEmpty());
    EXPECT_FALSE(a->m_bEmbedded);
    // A new document opened without being made visible counts as embedded.
    EXPECT_TRUE(Open(nullptr, FALSE)->m_bEmbedded);
}

TEST_F(DocView, DocumentStringFields)
{
    // The expected texts are the fields of the fixture's string 105, separated by newlines. It
    // starts with a newline, so the first field, the window title, is empty.
    struct Case {
        CDocTemplate::DocStringIndex index;
        const char* expected;
    } cases[] = {
        {CDocTemplate::windowTitle, ""},
        {CDocTemplate::docName, "Nomralib"},
        {CDocTemplate::fileNewName, "Nomralib"},
        {CDocTemplate::filterName, "Nomralib Files (*.nomra)"},
        {CDocTemplate::filterExt, ".nomra"},
        {CDocTemplate::regFileTypeId, "Nomralib.Document"},
        {CDocTemplate::regFileTypeName, "Nomralib Document"},
    };
    for (const Case& c : cases) {
        // The old content shows that an empty field overwrites the string and still returns TRUE.
        CString s("junk");
        EXPECT_TRUE(m_pTemplate->GetDocString(s, c.index)) << c.index;
        EXPECT_STREQ(s, c.expected) << c.index;
    }
    CDocument* match = nullptr;
    // The extension is matched without regard to case, unlike the path of an open document further
    // down.
    EXPECT_EQ(m_pTemplate->MatchDocType("/x/A.NOMRA", match), CDocTemplate::yesAttemptNative);
    EXPECT_EQ(m_pTemplate->MatchDocType("/x/a.dbf", match), CDocTemplate::yesAttemptForeign);
    CTestDoc* pDoc = Open("/x/a.nomra");
    // Once the file is open the template answers with the document itself through match.
    EXPECT_EQ(m_pTemplate->MatchDocType("/x/a.nomra", match), CDocTemplate::yesAlreadyOpen);
    EXPECT_EQ(match, pDoc);
    // Paths are case-sensitive here: another spelling is another file.
    EXPECT_EQ(m_pTemplate->MatchDocType("/x/A.nomra", match), CDocTemplate::yesAttemptNative);
}

TEST_F(DocView, TemplateTakesItsStringFromTheModuleCurrentAtConstruction)
{
    // The id 105 is also the one of the fixture's template, so only the current module decides
    // which string is found.
    static const AFX_STRING_ENTRY pluginStrings[] = {{105, "\nPlugin\nPlugin\nPlugin (*.p)\n.p\n\n\n"}};
    CResourceModule plugin("uitest-plugin");
    plugin.AddStrings(pluginStrings);
    AFX_MODULE_STATE pluginState("uitest-plugin", &plugin);
    // Declared outside the block to outlive the state switch. It is not added to the application,
    // so the test owns it, and it is destroyed before the module it points to.
    std::unique_ptr<CTestTemplate> pTemplate;
    {
        AFX_MANAGE_STATE(&pluginState);
        pTemplate.reset(new CTestTemplate(105, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestChildFrame),
                                          RUNTIME_CLASS(CTestView)));
    }
    // The plugin's state is no longer current here, yet the template still answers with the
    // plugin's string.
    CString name;
    pTemplate->GetDocString(name, CDocTemplate::docName);
    EXPECT_STREQ(name, "Plugin");
    EXPECT_EQ(pTemplate->m_hResource, &plugin);
    m_pTemplate->GetDocString(name, CDocTemplate::docName);
    EXPECT_STREQ(name, "Nomralib");
}

} // namespace
} // namespace uitest
