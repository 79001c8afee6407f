/*
 * Runs the catalog module inside a small MDI application for tests. The constructor builds the
 * application, its main frame and the module's document template in that order, and the destructor
 * closes the windows before it deletes the application. In between, tests open or create documents
 * through the template, look up their frames, write small library files and query command states.
 */
#include "CatalogFixture.h"

#include <unistd.h>

#include <filesystem>

#include "nomralib32/catalogs/CtlgItem.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "ui/AfxRes.h"
#include "ui/CreateContext.h"
#include "ui/FileDialog.h"
#include "ui/MessageQueue.h"
#include "ui/SystemMetrics.h"
#include "ui/UiHooks.h"

namespace cvtest {

IMPLEMENT_DYNCREATE(CHintSpy, CView)

CHintSpy* CatalogFixture::AddSpy(CFrameWnd* pFrame, CDocument* pDoc)
{
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CHintSpy);
    context.m_pCurrentDoc = pDoc;
    return static_cast<CHintSpy*>(pFrame->CreateView(&context, AFX_IDW_PANE_FIRST + 250));
}

CatalogFixture::CatalogFixture()
{
    // Set before the application exists, so settings looked up through this variable land in the
    // test's own folder.
    setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    AfxResetUiHooks();
    AfxClearPostedMessages();
    AfxSetScreenMetricsProvider(nullptr);
    m_app.reset(new CTestApp);
    m_app->InitApplication();
    m_app->SetRegistryKey("Ostrel");
    m_pMainFrame = new CMDIFrameWnd;
    EXPECT_TRUE(m_pMainFrame->LoadFrame(128));
    m_app->m_pMainWnd = m_pMainFrame;
    m_pMainFrame->ShowWindow(SW_SHOW);
    m_pTemplate = InitCatalogview(TRUE);
}

CatalogFixture::~CatalogFixture()
{
    // The pointer is tested again after WM_CLOSE because closing may already have destroyed the
    // window; DestroyWindow deals with one that stayed open.
    if (m_app->m_pMainWnd)
        m_app->m_pMainWnd->SendMessage(WM_CLOSE);
    if (m_app->m_pMainWnd)
        m_app->m_pMainWnd->DestroyWindow();
    m_app.reset();
    AfxClearPostedMessages();
    AfxResetUiHooks();
    AfxSetScreenMetricsProvider(nullptr);
}

CNomraDoc* CatalogFixture::Open(const std::string& path)
{
    return static_cast<CNomraDoc*>(m_pTemplate->OpenDocumentFile(path.c_str()));
}

CNomraDoc* CatalogFixture::New(const std::string& path)
{
    // Stands in for the user in the save dialog: an empty path cancels, any other is chosen. The
    // hook is removed after the call so that it cannot answer a later dialog.
    AfxGetUiHooks().fileDialog = [path](CFileDialog& dlg) -> INT_PTR {
        EXPECT_FALSE(dlg.m_bOpenFileDialog);
        EXPECT_STREQ(dlg.m_ofn.lpstrTitle, "Под каким именем сохранить новую библиотеку?");
        EXPECT_STREQ(dlg.m_ofn.lpstrDefExt, "nomra");
        if (path.empty())
            return IDCANCEL;
        dlg.SetChosenPath(path.c_str());
        return IDOK;
    };
    CNomraDoc* pDoc = static_cast<CNomraDoc*>(m_pTemplate->OpenDocumentFile(nullptr));
    AfxGetUiHooks().fileDialog = nullptr;
    return pDoc;
}

// Returns null for a null document, one without a view, or one whose first view sits in another
// kind of frame.
CNomraFrame* CatalogFixture::FrameOf(CDocument* pDoc)
{
    CView* pView = pDoc ? pDoc->GetFirstView() : nullptr;
    CFrameWnd* pFrame = pView ? pView->GetParentFrame() : nullptr;
    return pFrame && pFrame->IsKindOf(RUNTIME_CLASS(CNomraFrame)) ? static_cast<CNomraFrame*>(pFrame) : nullptr;
}

std::vector<CNomraFrame*> CatalogFixture::Frames() const
{
    std::vector<CNomraFrame*> list;
    for (CMDIChildWnd* pChild : m_pMainFrame->GetMDIChildren())
        if (pChild->IsKindOf(RUNTIME_CLASS(CNomraFrame)))
            list.push_back(static_cast<CNomraFrame*>(pChild));
    return list;
}

std::string CatalogFixture::MakeLibrary(const std::string& name, const char* caption,
                                        const std::vector<std::string>& items)
{
    std::string path = TempPath(name);
    Nomra::CNomra32Library library;
    EXPECT_TRUE(library.Create(path.c_str()));
    Nomra::CCtlgTree tree(caption);
    // Codes follow the order of the items, starting at 1, so tests can work them out from the
    // list.
    UINT code = 1;
    for (const std::string& spec : items) {
        // "Roads:2" becomes the caption Roads at level 2. The first colon splits the text, so a
        // caption cannot contain one, and the level must be a number or std::stoi throws.
        size_t colon = spec.find(':');
        BYTE level = BYTE(std::stoi(spec.substr(colon + 1)));
        tree.Add(new Nomra::CCtlgItem(code++, Nomra::CCtlgItem::kindNode, level, spec.substr(0, colon).c_str(), ""));
    }
    EXPECT_TRUE(library.PutCtlgTree(&tree, true));
    library.Save();
    library.Close();
    return path;
}

CCmdUI CatalogFixture::UpdateOf(UINT nID)
{
    CCmdUI state;
    state.m_nID = nID;
    // With TRUE, a command that nobody handles comes back disabled.
    state.DoUpdate(m_pMainFrame, TRUE);
    return state;
}

} // namespace cvtest
