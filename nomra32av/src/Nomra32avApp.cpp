/*
 * Carries the plug-in from start-up to exit and owns its log and cached catalog tree. The
 * constructor creates the log object with a path beside the running program; InitInstance opens it
 * after the splash and the library's initialisation, then sets the profile key and reads the
 * colour range. OnFinalRelease drops the tree and stops the log, while ExitInstance shuts down the
 * database engine.
 */
#include "Nomra32avApp.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "dao/Dao.h"
#include "framework/Codepage.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "nomralib32/library/Nomra32Library.h"
#include "SplashWnd.h"

namespace nomra32av {

const char kRegistryKey[] = "Ostrel";
const char kSettingsSection[] = "";

namespace {

const char kLogEnding[] = ".LOG";
const char kHeaderLine[] =
    "This is the log of the nomra32av GIS script extension. If you have troubles with the extension, "
    "please send this file to nomralib-support@ostrel.example.\n";

// The running program's path up to and including its last separator (UTF-8).
std::string ProgramFolder()
{
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    // readlink writes no terminating zero, so the returned length decides where the string ends.
    if (n <= 0)
        return std::string();
    std::string path(buf, size_t(n));
    // "/opt/gis/host" becomes "/opt/gis/"; without a slash, npos + 1 wraps to 0 and the result is
    // empty.
    return path.substr(0, path.rfind('/') + 1);
}

} // namespace

CNomra32avApp::CNomra32avApp(AFX_MODULE_STATE* state, CExtensionLog::Clock clock) : CWinApp(nullptr, state)
{
    m_log = std::make_unique<CExtensionLog>(DefaultLogPath(), std::move(clock));
}

CNomra32avApp::~CNomra32avApp() = default;

CString CNomra32avApp::DefaultLogPath()
{
    EnsureAppName();
    return CString(cp1251::FromUtf8(ProgramFolder()).c_str()) + m_pszAppName + kLogEnding;
}

CString CNomra32avApp::ModelModulePath()
{
    Dl_info info{};
    // The address of a function inside the library leads dladdr to the module that holds it.
    if (!dladdr(reinterpret_cast<void*>(&InitNomralib32ExtDLL), &info) || !info.dli_fname)
        return CString();
    char full[PATH_MAX];
    if (!realpath(info.dli_fname, full))
        return CString();
    return CString(cp1251::FromUtf8(full).c_str());
}

namespace {

// The splash window for a moment, gone before its own timer would take it.
void ShowSplashAtStartup()
{
    CSplashWnd::EnableSplashScreen(TRUE);
    CSplashWnd::ShowSplashScreen();
    // Without a window there is nothing to hide, and start-up skips the 0.78 second wait.
    if (CSplashWnd::Current()) {
        usleep(780 * 1000);
        CSplashWnd::HideSplashScreen();
    }
}

} // namespace

BOOL CNomra32avApp::InitInstance()
{
    ShowSplashAtStartup();
    InitNomralib32ExtDLL();
    m_log->Open();
    m_log->ClockCapture(kHeaderLine);
    m_log->SetTimestamps(true);
    const CString model = ModelModulePath();
    if (!model.IsEmpty())
        m_log->Write("Using %s\n", model.GetString());
    ++m_nStartups;
    // The key must be set before the first profile read, because it decides where the profile is
    // looked up.
    SetRegistryKey(kRegistryKey);
    ReadColorRange();
    return CWinApp::InitInstance();
}

void CNomra32avApp::ReadColorRange()
{
    m_nColorRange = int(GetProfileInt(kSettingsSection, "ColorRange", 0));
}

void CNomra32avApp::SetMapTree(Nomra::CCtlgTree* tree)
{
    m_pMapTree.reset(tree);
}

void CNomra32avApp::OnFinalRelease()
{
    m_pMapTree.reset();
    m_log->Write("END NOMRA32AV LOG\n");
    m_log->Stop();
}

int CNomra32avApp::ExitInstance()
{
    // The companion database's engine.
    AfxDaoTerm();
    return CWinApp::ExitInstance();
}

} // namespace nomra32av
