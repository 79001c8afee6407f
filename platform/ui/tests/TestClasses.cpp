/*
 * Appends a line to one shared list whenever a test object is created, opened, activated or handed
 * a command, so a test can check both who acted and in what order. A routed command goes through
 * the class's message map to its OnRouted, which writes a "who:id" line through LogRouted and Log.
 * The id ranges in the maps overlap on purpose: the target that logs an id shows which one the
 * route reached first. The list and the static switches outlive single objects, so a test clears
 * or resets them around the step it watches.
 */
#include "TestClasses.h"

#include "ui/AfxRes.h"

namespace uitest {

// The list is a local static, built on the first call and so ready whatever the order of static
// initialisation. The reference lets callers clear and compare it in place.
std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

void Log(const std::string& event)
{
    Events().push_back(event);
}

// LogRouted("view", 106) gives "view:106", the form the routing tests compare with.
static void LogRouted(const char* who, UINT nID)
{
    Log(std::string(who) + ":" + std::to_string(nID));
}

// Which targets handle which of the ids 100..111:
//   view 100 106; document 101 106 107; template 102 106..108;
//   child frame 103 106..109; main frame 104 106..110; application 105 106..110.
//   111 has no handler anywhere.

// ---- Document
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND_RANGE(101, 101, &CTestDoc::OnRouted)
    ON_COMMAND_RANGE(106, 107, &CTestDoc::OnRouted)
    ON_UPDATE_COMMAND_UI(107, &CTestDoc::OnUpdateChecked)
END_MESSAGE_MAP()

bool CTestDoc::s_failOpen = false;
int CTestDoc::s_alive = 0;

CTestDoc::CTestDoc()
{
    ++s_alive;
    Log("document created");
}

CTestDoc::~CTestDoc()
{
    --s_alive;
    Log("document deleted");
}

// Neither reads the file nor calls the base, so a test path need not exist. The attempt is logged
// even when s_failOpen makes it fail.
BOOL CTestDoc::OnOpenDocument(LPCSTR lpszPathName)
{
    Log(std::string("document opens ") + lpszPathName);
    return !s_failOpen;
}

BOOL CTestDoc::OnNewDocument()
{
    Log("document new");
    return CDocument::OnNewDocument();
}

void CTestDoc::OnRouted(UINT nID) { LogRouted("document", nID); }

// An update handler that only checks: the command stays enabled through its handler.
void CTestDoc::OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }

// ---- View
IMPLEMENT_DYNCREATE(CTestView, CView)
BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_WM_CREATE()
    ON_COMMAND_RANGE(100, 100, &CTestView::OnRouted)
    ON_COMMAND_RANGE(106, 106, &CTestView::OnRouted)
    ON_UPDATE_COMMAND_UI(108, &CTestView::OnUpdateDisabled)
END_MESSAGE_MAP()

int CTestView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The event is written only after the base has succeeded; a failed creation leaves no "view
    // created".
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    Log("view created");
    return 0;
}

void CTestView::OnInitialUpdate()
{
    // Counted and logged before the base call, so that anything the base sets off appears later in
    // the log.
    ++m_nInitial;
    Log("view initial update");
    CView::OnInitialUpdate();
}

// Records the three arguments and does nothing else; the base is not called.
void CTestView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    m_senders.push_back(pSender);
    m_hints.push_back(lHint);
    m_objects.push_back(pHint);
}

void CTestView::OnRouted(UINT nID) { LogRouted("view", nID); }

// Disables a command that has handlers further along the route.
void CTestView::OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

// ---- Child frame
IMPLEMENT_DYNCREATE(CTestChildFrame, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CTestChildFrame, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_MDIACTIVATE()
    ON_COMMAND_RANGE(103, 103, &CTestChildFrame::OnRouted)
    ON_COMMAND_RANGE(106, 109, &CTestChildFrame::OnRouted)
    ON_UPDATE_COMMAND_UI(109, &CTestChildFrame::OnUpdatePassOn)
END_MESSAGE_MAP()

bool CTestChildFrame::s_failCreate = false;

int CTestChildFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Logged before the failure switch is read: a refused creation still shows "frame created",
    // but the base OnCreate does not run. Returning -1 makes the window's creation fail.
    Log("frame created");
    if (s_failCreate)
        return -1;
    return CMDIChildWnd::OnCreate(lpCreateStruct);
}

BOOL CTestChildFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    Log("frame client");
    return CMDIChildWnd::OnCreateClient(lpcs, pContext);
}

void CTestChildFrame::ActivateFrame(int nCmdShow)
{
    Log("frame activated");
    CMDIChildWnd::ActivateFrame(nCmdShow);
}

void CTestChildFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    // The base handles the change first, so the log line marks an activation already carried out.
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    Log(bActivate ? "frame gains activation" : "frame loses activation");
}

void CTestChildFrame::OnRouted(UINT nID) { LogRouted("child frame", nID); }

// Looks and hands the decision on.
void CTestChildFrame::OnUpdatePassOn(CCmdUI* pCmdUI) { pCmdUI->ContinueRouting(); }

// ---- Main frame
IMPLEMENT_DYNCREATE(CTestMainFrame, CMDIFrameWnd)
BEGIN_MESSAGE_MAP(CTestMainFrame, CMDIFrameWnd)
    ON_COMMAND_RANGE(104, 104, &CTestMainFrame::OnRouted)
    ON_COMMAND_RANGE(106, 110, &CTestMainFrame::OnRouted)
END_MESSAGE_MAP()

void CTestMainFrame::OnRouted(UINT nID) { LogRouted("main frame", nID); }

// ---- Template
BEGIN_MESSAGE_MAP(CTestTemplate, CMultiDocTemplate)
    ON_COMMAND_RANGE(102, 102, &CTestTemplate::OnRouted)
    ON_COMMAND_RANGE(106, 108, &CTestTemplate::OnRouted)
END_MESSAGE_MAP()

void CTestTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    // Written first, so this line precedes the events that the base call causes.
    Log("template initial update");
    CMultiDocTemplate::InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
}

void CTestTemplate::OnRouted(UINT nID) { LogRouted("template", nID); }

// ---- Application
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND_RANGE(105, 110, &CTestApp::OnRouted)
    ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
END_MESSAGE_MAP()

void CTestApp::OnRouted(UINT nID) { LogRouted("application", nID); }

} // namespace uitest
