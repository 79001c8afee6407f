#include "viewer/Help.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <thread>

#include "framework/Codepage.h"
#include "framework/MessageBox.h"

extern char** environ;

namespace {

BOOL SpawnOpener(const CString& utf8Path)
{
    // The path goes to the opener as one argument; nothing is interpreted by a shell.
    char program[] = "xdg-open";
    std::string path(utf8Path.GetString());
    char* argv[] = {program, path.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0)
        return FALSE;
    // The opener may take its time; it is reaped aside so the window stays live.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return TRUE;
}

std::function<BOOL(const CString&)>& Opener()
{
    static std::function<BOOL(const CString&)> opener = SpawnOpener;
    return opener;
}

} // namespace

CString HelpPathForChm(const CString& path)
{
    CString result = path;
    result.Replace(".HLP", ".chm");
    return result;
}

void SetHelpOpener(std::function<BOOL(const CString& utf8Path)> opener)
{
    Opener() = opener ? std::move(opener) : std::function<BOOL(const CString&)>(SpawnOpener);
}

BOOL ShowHelpFile(const CString& path)
{
    std::string utf8 = cp1251::ToUtf8(std::string(path.GetString()));
    struct stat st;
    if (path.IsEmpty() || stat(utf8.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        AfxMessageBox(CString("Файл справки не найден:\n") + path, MB_ICONINFORMATION);
        return FALSE;
    }
    if (!Opener()(CString(utf8.c_str()))) {
        AfxMessageBox(CString("Не удалось открыть файл справки:\n") + path, MB_ICONINFORMATION);
        return FALSE;
    }
    return TRUE;
}
