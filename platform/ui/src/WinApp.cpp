/*
 * Carries the application through its life: AfxWinMain stores the arguments, runs InitApplication
 * and InitInstance, pumps messages in Run and finishes with ExitInstance. The constructor
 * registers the object in its module state, which is how AfxGetApp finds it, so it must exist
 * before AfxWinMain is called. Document work is forwarded to the document manager and settings to
 * a profile store opened on first use. The name strings are heap copies owned by the object.
 */
#include "ui/WinApp.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "framework/Codepage.h"
#include "framework/Profile.h"
#include "ui/AfxRes.h"
#include "ui/CmdUI.h"
#include "ui/CommandLineInfo.h"
#include "ui/DocManager.h"
#include "ui/DocTemplate.h"
#include "ui/Document.h"
#include "ui/FrameWnd.h"
#include "ui/MessageQueue.h"
#include "ui/PositionIndex.h"
#include "ui/RecentFileList.h"
#include "ui/ResourceLoad.h"
#include "ui/UiHooks.h"
#include "ui/View.h"

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, &CWinApp::OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

namespace {

// Frees the old string before copying, so value must not point into the string being replaced. A
// null value just clears the member.
void ReplaceOwned(LPCSTR& member, const char* value)
{
    std::free(const_cast<char*>(member));
    member = value ? strdup(value) : nullptr;
}

CString ExecutablePath()
{
    char buf[4096];
    // readlink adds no terminator, so the string is built from the returned length. Failure gives
    // an empty path.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0)
        return CString();
    return CString(cp1251::FromUtf8(std::string(buf, size_t(n))));
}

// The program's path with its ending replaced by ".HLP", as the framework names help files.
CString DefaultHelpPath(const CString& exe)
{
    int slash = exe.ReverseFind('/');
    int dot = exe.ReverseFind('.');
    // The dot counts only if it comes after the last slash: "/opt/app/tool.bin" gives
    // "/opt/app/tool.HLP", while in "/opt/app.v2/tool" the dot belongs to the directory and the
    // result is "/opt/app.v2/tool.HLP".
    CString base = dot > slash ? exe.Left(dot) : exe;
    return base + ".HLP";
}

const char kRecentSection[] = "Recent File List";
const char kRecentEntry[] = "File%d";
const char kSettingsSection[] = "Settings";
const char kPreviewEntry[] = "PreviewPages";

} // namespace

CWinApp::CWinApp(LPCSTR lpszAppName, AFX_MODULE_STATE* pModuleState)
    : m_pModuleState(pModuleState ? pModuleState : AfxGetModuleState())
{
    m_pModuleState->m_pCurrentWinApp = this;
    if (lpszAppName)
        ReplaceOwned(m_pszAppName, lpszAppName);
    m_pDocManager = new CDocManager;
    CString exe = ExecutablePath();
    ReplaceOwned(m_pszHelpFilePath, DefaultHelpPath(exe));
    int slash = exe.ReverseFind('/');
    // Without a slash ReverseFind gives -1, so Mid starts at 0 and takes the whole string.
    ReplaceOwned(m_pszExeName, exe.Mid(slash + 1));
}

CWinApp::~CWinApp()
{
    delete m_pDocManager;
    delete m_pRecentFileList;
    delete m_pProfile;
    for (LPCSTR* p : {&m_pszAppName, &m_pszRegistryKey, &m_pszProfileName, &m_pszHelpFilePath, &m_pszExeName})
        ReplaceOwned(*p, nullptr);
    // Cleared only if this object is still the registered one, so another application that has
    // taken its place is not unregistered.
    if (m_pModuleState->m_pCurrentWinApp == this)
        m_pModuleState->m_pCurrentWinApp = nullptr;
}

// Settles the name in order of preference: one already set, such as by the constructor, then the
// title resource, then the module name. The profile name follows it unless already set. Calling
// this again is harmless.
void CWinApp::EnsureAppName()
{
    if (!m_pszAppName) {
        CString title;
        // Makes the string lookup use this application's own module, whichever one is current.
        AFX_MAINTAIN_STATE scope(m_pModuleState);
        if (!AfxLoadString(AFX_IDS_APP_TITLE, title) || title.IsEmpty())
            title = m_pModuleState->m_strModuleName;
        ReplaceOwned(m_pszAppName, title);
    }
    if (!m_pszProfileName)
        ReplaceOwned(m_pszProfileName, m_pszAppName);
}

// ---- Life -------------------------------------------------------------------------

void CWinApp::SetCommandLine(int argc, char** argv)
{
    m_arguments.clear();
    m_lpCmdLine.Empty();
    // Starts at 1 to skip the program's own name. m_lpCmdLine joins the arguments with spaces and
    // loses their boundaries, while m_arguments keeps "my file.txt" as one entry, which is why
    // ParseCommandLine reads the latter.
    for (int i = 1; i < argc; ++i) {
        CString arg(cp1251::FromUtf8(argv[i] ? argv[i] : ""));
        if (!m_lpCmdLine.IsEmpty())
            m_lpCmdLine += ' ';
        m_lpCmdLine += arg;
        m_arguments.push_back(arg);
    }
}

BOOL CWinApp::InitApplication()
{
    // Fills in m_pszAppName, which the next line needs for the message box caption.
    EnsureAppName();
    AfxSetMessageBoxCaption(m_pszAppName);
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    // Settings are not written back after an unregister command or by a module marked as a DLL.
    if (!m_pCmdInfo || m_pCmdInfo->m_nShellCommand != CCommandLineInfo::AppUnregister)
        if (!m_pModuleState->m_bDLL)
            SaveStdProfileSettings();
    return 0;
}

BOOL CWinApp::PumpMessage()
{
    MSG msg;
    // FALSE ends Run. That happens when the message source has nothing to give as well as on
    // WM_QUIT.
    if (!AfxGetUiHooks().GetMessage(msg))
        return FALSE;
    if (msg.message == WM_QUIT)
        return FALSE;
    AfxDispatchPostedMessage(msg);
    return TRUE;
}

BOOL CWinApp::OnIdle(LONG)
{
    return FALSE;
}

int CWinApp::Run()
{
    while (PumpMessage()) {
    }
    return ExitInstance();
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    CWnd* pMainWnd = m_pMainWnd;
    // The message first climbs from its window towards the main window, and TRUE means that some
    // window has consumed it.
    if (CWnd::WalkPreTranslateTree(pMainWnd ? pMainWnd->m_hWnd : nullptr, pMsg))
        return TRUE;
    // A message for a window outside the main window still meets its accelerators.
    if (pMainWnd) {
        CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
        if (pWnd && pWnd->GetTopLevelParent() != pMainWnd)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

// ---- Profile ----------------------------------------------------------------------

void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey)
{
    // Must come first, since the profile name is copied from m_pszAppName below.
    EnsureAppName();
    ReplaceOwned(m_pszRegistryKey, lpszRegistryKey);
    ReplaceOwned(m_pszProfileName, m_pszAppName);
    // Drops the open store so that the next Profile call opens one under the new key. References
    // returned by Profile before this are no longer valid, and settings loaded earlier came from
    // the old key.
    delete m_pProfile;
    m_pProfile = nullptr;
}

// Opens the store on first use, so SetRegistryKey can still choose the key at start-up before
// anything is read.
CProfileStore& CWinApp::Profile()
{
    if (!m_pProfile) {
        EnsureAppName();
        // Without a registry key word the profile lives under the application's name.
        LPCSTR key = m_pszRegistryKey ? m_pszRegistryKey : m_pszProfileName;
        m_pProfile = new CProfileStore(key, m_pszProfileName);
    }
    return *m_pProfile;
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault)
{
    return Profile().GetProfileInt(lpszSection, lpszEntry, nDefault);
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue)
{
    return Profile().WriteProfileInt(lpszSection, lpszEntry, nValue);
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault)
{
    return Profile().GetProfileString(lpszSection, lpszEntry, lpszDefault);
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue)
{
    return Profile().WriteProfileString(lpszSection, lpszEntry, lpszValue);
}

BOOL CWinApp::GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    return Profile().GetProfileBinary(lpszSection, lpszEntry, ppData, pBytes);
}

BOOL CWinApp::WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    return Profile().WriteProfileBinary(lpszSection, lpszEntry, pData, nBytes);
}

// ---- Recent files -----------------------------------------------------------------

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // Each entry needs its own menu command id, so the list cannot be longer than the id range.
    // The +1 is there because both ends count.
    if (nMaxMRU > ID_FILE_MRU_LAST - ID_FILE_MRU_FIRST + 1)
        nMaxMRU = ID_FILE_MRU_LAST - ID_FILE_MRU_FIRST + 1;
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    // A maximum of 0 turns the list off: later additions are ignored and the menu item is
    // disabled.
    if (nMaxMRU != 0) {
        m_pRecentFileList = new CRecentFileList(ID_FILE_MRU_FIRST, kRecentSection, kRecentEntry, int(nMaxMRU));
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = int(GetProfileInt(kSettingsSection, kPreviewEntry, 0));
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    if (m_nNumPreviewPages != 0)
        WriteProfileInt(kSettingsSection, kPreviewEntry, m_nNumPreviewPages);
}

void CWinApp::AddToRecentFileList(LPCSTR lpszPathName)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(lpszPathName);
}

// FALSE means the command was not handled and may be routed on: there is no list, or the slot is
// out of range or empty. A valid slot returns TRUE even if opening fails, and that entry is then
// removed.
BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (!m_pRecentFileList)
        return FALSE;
    int nIndex = int(nID) - ID_FILE_MRU_FIRST;
    if (nIndex < 0 || nIndex >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[nIndex].IsEmpty())
        return FALSE;
    // A copy, because the list may change while the document is being opened.
    CString path = (*m_pRecentFileList)[nIndex];
    if (!OpenDocumentFile(path))
        m_pRecentFileList->Remove(nIndex);
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (!m_pRecentFileList)
        pCmdUI->Enable(FALSE);
    else
        m_pRecentFileList->UpdateMenu(pCmdUI);
}

// ---- Documents --------------------------------------------------------------------

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    m_pDocManager->AddDocTemplate(pTemplate);
}

const std::vector<CDocTemplate*>& CWinApp::GetDocTemplates() const
{
    return m_pDocManager->GetTemplates();
}

CDocTemplate* CWinApp::GetFirstDocTemplate() const
{
    // Null while no template has been added.
    return GetDocTemplates().empty() ? nullptr : GetDocTemplates().front();
}

CDocument* CWinApp::OpenDocumentFile(LPCSTR lpszFileName)
{
    return m_pDocManager->OpenDocumentFile(lpszFileName);
}

BOOL CWinApp::SaveAllModified()
{
    return m_pDocManager->SaveAllModified();
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    m_pDocManager->CloseAllDocuments(bEndSession);
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate)
{
    return m_pDocManager->DoPromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog, pTemplate);
}

void CWinApp::OnFileNew()
{
    m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    m_pDocManager->OnFileOpen();
}

void CWinApp::OnFilePrintSetup()
{
    // The printer set-up dialog belongs to the windowing layer's printing support.
}

void CWinApp::OnAppExit()
{
    // Sent as a close request, not a direct destroy, so the frame's OnClose can still ask about
    // unsaved documents.
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnHelp()
{
    WinHelp(0, 0x000B);
}

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    // Goes through the main window if there is one; otherwise the hook is called directly with no
    // window.
    if (m_pMainWnd)
        m_pMainWnd->WinHelp(dwData, nCmd);
    else
        AfxGetUiHooks().WinHelp(nullptr, dwData, nCmd);
}

// ---- Command line -----------------------------------------------------------------

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    // "-p" is passed on as flag "p", and "/home/a.txt" as a file name because "home/a.txt" is no
    // known flag. A lone "-" or "/" is also treated as a plain parameter. bLast marks the final
    // argument.
    for (size_t i = 0; i < m_arguments.size(); ++i) {
        const CString& arg = m_arguments[i];
        BOOL bLast = i + 1 == m_arguments.size();
        // "-word" is always a flag; "/word" only for the framework's flag words,
        // since a Linux path begins with "/".
        if (arg.GetLength() > 1 && arg[0] == '-')
            rCmdInfo.ParseParam(arg.Mid(1), TRUE, bLast);
        else if (arg.GetLength() > 1 && arg[0] == '/' && CCommandLineInfo::IsKnownFlag(arg.Mid(1)))
            rCmdInfo.ParseParam(arg.Mid(1), TRUE, bLast);
        else
            rCmdInfo.ParseParam(arg, FALSE, bLast);
    }
}

// TRUE means the program should go on running, FALSE that it should stop after this command or
// that the command failed. ExitInstance reads the stored pointer, so rCmdInfo must still exist
// then.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    m_pCmdInfo = &rCmdInfo;
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNothing:
        return TRUE;
    case CCommandLineInfo::FileNew:
        // Offered to the command handlers first so that an application's own mapping is used; the
        // standard action runs only if nobody took it.
        if (!OnCmdMsg(ID_FILE_NEW, 0, nullptr, nullptr))
            OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrintTo:
    case CCommandLineInfo::FilePrint: {
        // Set before the document is opened, because the frame's first showing uses this value and
        // printing should stay out of sight.
        m_nCmdShow = SW_HIDE;
        CDocument* pDoc = OpenDocumentFile(rCmdInfo.m_strFileName);
        if (!pDoc)
            return FALSE;
        if (CView* pView = pDoc->GetFirstView())
            pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        if (m_pMainWnd)
            m_pMainWnd->SendMessage(WM_CLOSE);
        // FALSE even after a successful print, since the job is done and the program should not
        // stay open.
        return FALSE;
    }
    case CCommandLineInfo::FileDDE:
        m_nCmdShow = SW_HIDE;
        return TRUE;
    case CCommandLineInfo::AppRegister:
        RegisterShellFileTypes(TRUE);
        return FALSE;
    case CCommandLineInfo::AppUnregister:
        return FALSE;
    }
    return TRUE;
}

void CWinApp::RegisterShellFileTypes(BOOL bCompat)
{
    m_pDocManager->RegisterShellFileTypes(bCompat);
    m_bShellTypesRegistered = TRUE;
}

// ---- Globals ----------------------------------------------------------------------

CWinApp* AfxGetApp()
{
    // Null before an application object is constructed and after it is destroyed; the helpers
    // below check for that.
    return AfxGetModuleState()->m_pCurrentWinApp;
}

CWnd* AfxGetMainWnd()
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->GetMainWnd() : nullptr;
}

LPCSTR AfxGetAppName()
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->m_pszAppName : nullptr;
}

void AfxEnableControlContainer()
{
}

// Returns the process exit code, or -1 if no application object exists. If start-up reports FALSE
// the message loop is skipped, but a main window already made is destroyed and ExitInstance still
// runs, so its result is the exit code on both paths.
int AfxWinMain(int argc, char** argv)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return -1;
    pApp->SetCommandLine(argc, argv);
    if (!pApp->InitApplication() || !pApp->InitInstance()) {
        if (pApp->m_pMainWnd)
            pApp->m_pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
    }
    return pApp->Run();
}
