/*
 * Sets up a complete application for each test and takes it down afterwards. The constructor
 * clears the shared switches, hooks and events before it builds the application, the main frame
 * and the one template through which Open creates documents.
 */
#include "ProgramFixture.h"

#include <unistd.h>

#include <filesystem>

namespace uitest {

const char kDocString[] =
    "\nNomralib\nNomralib\nNomralib Files (*.nomra)\n.nomra\nNomralib.Document\nNomralib Document\n";

namespace {

const AFX_STRING_ENTRY kStrings[] = {
    {105, kDocString},
    {128, "nomralib"},
};

} // namespace

ProgramFixture::ProgramFixture()
{
    // Comes before the application is created, so that its settings files go below m_configDir.
    setenv("XDG_CONFIG_HOME", m_configDir.c_str(), 1);
    m_resources.AddStrings(kStrings);
    Events().clear();
    AfxClearPostedMessages();
    AfxResetUiHooks();
    CTestDoc::s_failOpen = false;
    CTestChildFrame::s_failCreate = false;

    m_app.reset(new CTestApp);
    m_app->InitApplication();
    m_pMainFrame = new CTestMainFrame;
    EXPECT_TRUE(m_pMainFrame->LoadFrame(128));
    m_app->m_pMainWnd = m_pMainFrame;
    m_pMainFrame->ShowWindow(SW_SHOW);
    m_pTemplate = new CTestTemplate(105, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestChildFrame),
                                    RUNTIME_CLASS(CTestView));
    // From here on the application knows the template, so its own open and new commands use it
    // too.
    m_app->AddDocTemplate(m_pTemplate);
}

ProgramFixture::~ProgramFixture()
{
    // A test may have closed the main window itself, which leaves this pointer null.
    if (m_app->m_pMainWnd)
        m_app->m_pMainWnd->DestroyWindow();
    m_app.reset();
    AfxClearPostedMessages();
    AfxResetUiHooks();
}

CTestDoc* ProgramFixture::Open(const char* path, BOOL bMakeVisible)
{
    return static_cast<CTestDoc*>(m_pTemplate->OpenDocumentFile(path, bMakeVisible));
}

CTestView* ProgramFixture::FirstView(CDocument* pDoc)
{
    return static_cast<CTestView*>(pDoc->GetFirstView());
}

} // namespace uitest
