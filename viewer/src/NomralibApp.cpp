/*
 * Starts the viewer and answers its application-wide commands. InitInstance sets up the profile,
 * the document template and the main frame in that order, then runs the adjusted command line and
 * shows the window. The help path is rewritten last, once startup has succeeded, and the main
 * frame reads it when help is asked for.
 */
#include "viewer/NomralibApp.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "catalogview/Catalogview.h"
#include "catalogview/NomraDocTemplate.h"
#include "framework/Codepage.h"
#include "ui/AfxRes.h"
#include "viewer/AboutDlg.h"
#include "viewer/FileType.h"
#include "viewer/Help.h"
#include "viewer/MainFrame.h"
#include "viewer/SettingsDialog.h"
#include "viewer/resource.h"

BEGIN_MESSAGE_MAP(CNomralibApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, &CNomralibApp::OnAppAbout)
    ON_COMMAND(ID_SETTINGS, &CNomralibApp::OnSettings)
    ON_COMMAND(ID_FILE_NEW, &CNomralibApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CNomralibApp::OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, &CNomralibApp::OnFilePrintSetup)
END_MESSAGE_MAP()

namespace {

CString ProgramPath()
{
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    return n > 0 ? CString(cp1251::FromUtf8(std::string(buf, size_t(n))).c_str()) : CString();
}

} // namespace

CNomralibApp::CNomralibApp() = default;

void CNomralibApp::AdjustShellCommand(CCommandLineInfo& cmdInfo)
{
    // With a file name, new, print and print-to all turn into a plain open, so a print request
    // shows the file instead. Without a name, new becomes nothing and the viewer starts with no
    // document. Other commands pass unchanged.
    if (!cmdInfo.m_strFileName.IsEmpty()) {
        if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew ||
            cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrint ||
            cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrintTo ||
            cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen)
            cmdInfo.m_nShellCommand = CCommandLineInfo::FileOpen;
    } else if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew) {
        cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
    }
}

BOOL CNomralibApp::InitInstance()
{
    AfxEnableControlContainer();
    // The key decides where profile values live, so it comes before the first read of them, here
    // the list of three recent files.
    SetRegistryKey("Ostrel");
    LoadStdProfileSettings(3);
    CNomraDocTemplate* pTemplate = InitCatalogview(TRUE);

    CMainFrame* pMainFrame = new CMainFrame;
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        return FALSE;
    m_pMainWnd = pMainFrame;
    pMainFrame->DragAcceptFiles();
    EnableShellOpen();
    // The desktop learns the file type once; a registration already there is kept.
    RegisterFileTypeOnce(pTemplate, ProgramPath());

    // The command starts out as FileNew, so a launch without arguments reaches the "nothing" case
    // of AdjustShellCommand.
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    AdjustShellCommand(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    // LoadFrame must have run by now, as PreCreateWindow may have put the saved show state into
    // m_nCmdShow.
    pMainFrame->ShowWindow(m_nCmdShow);
    pMainFrame->UpdateWindow();

    // The new path is built from the old string before that is freed, and strdup keeps the member
    // on memory that free accepts. "nomralib.HLP" becomes "nomralib.chm".
    CString help = HelpPathForChm(m_pszHelpFilePath ? m_pszHelpFilePath : "");
    std::free(const_cast<char*>(m_pszHelpFilePath));
    m_pszHelpFilePath = strdup(help);
    return TRUE;
}

void CNomralibApp::OnAppAbout()
{
    CAboutDlg dlg;
    dlg.DoModal();
}

void CNomralibApp::OnSettings()
{
    CSettingsDialog dlg;
    dlg.DoModal();
}
