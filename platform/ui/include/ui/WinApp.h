// CWinApp: the application object of a module: start-up and shut-down hooks, the
// message loop, the main window, the profile (registry) values, the recent-file
// list, the document templates and the file commands.
#pragma once

#include "framework/CString.h"
#include "ui/CmdTarget.h"
#include "ui/ModuleState.h"

class CWnd;
class CDocument;
class CDocTemplate;
class CDocManager;
class CRecentFileList;
class CCommandLineInfo;
class CProfileStore;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    // Without a name the application is named by its string AFX_IDS_APP_TITLE, else
    // after its module. It belongs to pModuleState (default: the current module state).
    explicit CWinApp(LPCSTR lpszAppName = nullptr, AFX_MODULE_STATE* pModuleState = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // ---- Life
    virtual BOOL InitApplication();
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop until WM_QUIT (headless: also until nothing is queued), then ExitInstance.
    virtual int Run();
    virtual BOOL PumpMessage();
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }
    // The program's arguments (UTF-8, as main receives them), for ParseCommandLine.
    void SetCommandLine(int argc, char** argv);

    // ---- Profile: keys under the registry key word, in the profile store
    void SetRegistryKey(LPCSTR lpszRegistryKey);
    UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
    CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
    // A NULL value removes the entry; a NULL entry removes the whole section.
    BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
    // *ppData is allocated with new[]; the caller deletes it.
    BOOL GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes);

    // ---- Recent files and standard settings
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    virtual void AddToRecentFileList(LPCSTR lpszPathName);

    // ---- Documents
    void AddDocTemplate(CDocTemplate* pTemplate);
    // The templates in the order they were added.
    const std::vector<CDocTemplate*>& GetDocTemplates() const;
    CDocTemplate* GetFirstDocTemplate() const;
    virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                          CDocTemplate* pTemplate);

    // ---- Command line and shell
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    void EnableShellOpen() { m_bShellOpen = TRUE; }
    void RegisterShellFileTypes(BOOL bCompat = FALSE);

    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = 0x0001);

    // Framework handlers for the application's message map.
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnFilePrintSetup();
    afx_msg void OnAppExit();
    afx_msg void OnHelp();
    afx_msg BOOL OnOpenRecentFile(UINT nID);
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

    CWnd* m_pMainWnd = nullptr;
    int m_nCmdShow = 1; // SW_SHOWNORMAL
    // Owned strings (malloc'd; an application may free and replace them).
    LPCSTR m_pszAppName = nullptr;
    LPCSTR m_pszRegistryKey = nullptr;
    LPCSTR m_pszProfileName = nullptr;
    LPCSTR m_pszHelpFilePath = nullptr;
    LPCSTR m_pszExeName = nullptr;
    CString m_lpCmdLine;
    std::vector<CString> m_arguments; // cp1251, without the program's name
    CRecentFileList* m_pRecentFileList = nullptr;
    CDocManager* m_pDocManager = nullptr;
    CCommandLineInfo* m_pCmdInfo = nullptr;
    BOOL m_bShellOpen = FALSE;
    BOOL m_bShellTypesRegistered = FALSE;
    int m_nNumPreviewPages = 0;
    AFX_MODULE_STATE* m_pModuleState;

protected:
    // The application name once resources can be asked (see the constructor).
    void EnsureAppName();
    CProfileStore& Profile();

    CProfileStore* m_pProfile = nullptr;

    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCSTR AfxGetAppName();
void AfxEnableControlContainer();
// The framework's program entry: InitInstance, then Run; the exit code.
int AfxWinMain(int argc, char** argv);
