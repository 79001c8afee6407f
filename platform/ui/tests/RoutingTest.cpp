// Command routing in the framework's order and update-UI disabling.
#include "ProgramFixture.h"

#include "ui/AfxRes.h"
#include "ui/FileDialog.h"

namespace uitest {
namespace {

class Routing : public ProgramFixture {
protected:
    // Who took a command sent to the main frame as a menu command ("" for nobody).
    std::string Route(UINT nID)
    {
        Events().clear();
        m_pMainFrame->SendMessage(WM_COMMAND, nID, 0);
        return Events().empty() ? "" : Events().front();
    }
    // The state an update pass through the main frame gives the command.
    CCmdUI Update(UINT nID)
    {
        CCmdUI ui;
        ui.m_nID = nID;
        ui.DoUpdate(m_pMainFrame, m_pMainFrame->m_bAutoMenuEnable);
        return ui;
    }
};

TEST_F(Routing, ActiveChildViewDocumentTemplateChildMainApplication)
{
    ASSERT_NE(Open("/tmp/a.nomra"), nullptr);
    struct Case {
        UINT id;
        const char* handler;
        BOOL enabled;
        int check;
    } cases[] = {
        {100, "view:100", TRUE, 0},
        {101, "document:101", TRUE, 0},
        {102, "template:102", TRUE, 0},
        {103, "child frame:103", TRUE, 0},
        {104, "main frame:104", TRUE, 0},
        {105, "application:105", TRUE, 0},
        {106, "view:106", TRUE, 0},           // everyone handles it: the view is first
        {107, "document:107", TRUE, 1},       // checked by the document's update handler, stays enabled
        {108, "", FALSE, 0},                  // the view's update handler disables it: the command is dropped
        {109, "child frame:109", TRUE, 0},    // the child's update handler passes the decision on
        {110, "main frame:110", TRUE, 0},     // the main frame before the application
        {111, "", FALSE, 0},                  // nobody handles it: disabled
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Route(c.id), c.handler) << c.id;
        CCmdUI ui = Update(c.id);
        EXPECT_EQ(ui.m_bEnabled, c.enabled) << c.id;
        EXPECT_EQ(ui.m_nCheck, c.check) << c.id;
    }
}

TEST_F(Routing, WithoutActiveChildTheMainFrameThenTheApplication)
{
    struct Case {
        UINT id;
        const char* handler;
        BOOL enabled;
    } cases[] = {
        {100, "", FALSE}, {101, "", FALSE}, {103, "", FALSE}, {104, "main frame:104", TRUE},
        {105, "application:105", TRUE}, {106, "main frame:106", TRUE}, {111, "", FALSE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Route(c.id), c.handler) << c.id;
        EXPECT_EQ(Update(c.id).m_bEnabled, c.enabled) << c.id;
    }
}

TEST_F(Routing, TheActiveChildDecides)
{
    CTestDoc* a = Open("/tmp/a.nomra");
    CTestDoc* b = Open("/tmp/b.nomra");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(m_pMainFrame->GetActiveDocument(), nullptr); // the MDI frame has no view of its own
    EXPECT_EQ(m_pMainFrame->GetActiveFrame()->GetActiveDocument(), b);
    CFrameWnd* frameA = FirstView(a)->GetParentFrame();
    static_cast<CMDIChildWnd*>(frameA)->MDIActivate();
    EXPECT_EQ(m_pMainFrame->GetActiveFrame(), frameA);
    EXPECT_EQ(m_pMainFrame->GetActiveFrame()->GetActiveDocument(), a);
    // Closing the active window hands activation to the one left.
    frameA->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_pMainFrame->GetActiveFrame()->GetActiveDocument(), b);
}

TEST_F(Routing, QueryingForAHandlerCallsNothing)
{
    ASSERT_NE(Open("/tmp/a.nomra"), nullptr);
    Events().clear();
    AFX_CMDHANDLERINFO info = {nullptr, nullptr};
    EXPECT_TRUE(m_pMainFrame->OnCmdMsg(102, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, m_pTemplate);
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(m_pMainFrame->OnCmdMsg(111, CN_COMMAND, nullptr, &info));
}

TEST_F(Routing, FrameworkCommandsOfTheApplication)
{
    // ID_FILE_OPEN through the application's map to the file dialog hook.
    int asked = 0;
    AfxGetUiHooks().fileDialog = [&](CFileDialog& dlg) {
        ++asked;
        EXPECT_TRUE(dlg.m_bOpenFileDialog);
        auto filters = dlg.GetFilters();
        EXPECT_EQ(filters.size(), 2u);
        if (filters.size() == 2) {
            EXPECT_STREQ(filters[0].first, "Nomralib Files (*.nomra)");
            EXPECT_STREQ(filters[0].second, "*.nomra");
        }
        dlg.SetChosenPath("/tmp/picked.nomra");
        return INT_PTR(IDOK);
    };
    m_pMainFrame->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(m_pTemplate->GetDocuments().size(), 1u);
    EXPECT_STREQ(m_pTemplate->GetDocuments()[0]->GetPathName(), "/tmp/picked.nomra");
    // Opening the same path again activates the open document.
    EXPECT_EQ(m_app->OpenDocumentFile("/tmp/picked.nomra"), m_pTemplate->GetDocuments()[0]);
    EXPECT_EQ(m_pTemplate->GetDocuments().size(), 1u);
    // The window commands are the MDI frame's; the recent files the application's.
    EXPECT_TRUE(Update(ID_WINDOW_CASCADE).m_bEnabled);
    EXPECT_TRUE(Update(ID_APP_EXIT).m_bEnabled);
}

} // namespace
} // namespace uitest
