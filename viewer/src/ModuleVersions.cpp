/*
 * Tells which file stands for a Windows module name in this process and which version it has.
 * Names go through one fixed table, and a module with a shared object counts as present while that
 * object is loaded. In other cases the program's own path and version are the answer, so callers
 * get a result for unknown names too.
 */
#include "viewer/ModuleVersions.h"

#include <link.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "framework/Codepage.h"

namespace {

struct Entry {
    const char* lpszModule; // the name the About box asks for
    const char* lpszFile;   // the shared object that stands for it here
    MODULE_VERSION version;
};

const MODULE_VERSION kProgramVersion = {1, 0, 0, 1};

// A null file marks the program itself: no loaded object is searched for, and the path comes from
// ProgramPath.
const Entry kModules[] = {
    {"nomralib.exe", nullptr, kProgramVersion},
    {"nomralib32.dll", "libnomralib32.so", {1, 0, 0, 1}},
    {"catalogview.dll", "libcatalogview.so", {1, 0, 0, 1}},
    {"rendercore.dll", "librendercore.so", {1, 0, 0, 1}},
};

const Entry* Find(LPCSTR lpszModuleName)
{
    for (const Entry& e : kModules)
        if (CString(e.lpszModule).CompareNoCase(lpszModuleName) == 0)
            return &e;
    return nullptr;
}

std::string ProgramPath()
{
    char buf[4096];
    // readlink adds no terminating zero, so the string is built from the returned length. A
    // failure gives -1 and thus an empty path.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    return n > 0 ? std::string(buf, size_t(n)) : std::string();
}

std::string LoadedPath(const char* lpszFile)
{
    struct Search {
        const char* file;
        std::string path;
    } search{lpszFile, {}};
    // The walk stops at the first callback that returns non-zero. The main program is listed with
    // an empty name and is skipped. Just the part after the last slash is compared, in full:
    // "/usr/lib/libcatalogview.so" matches "libcatalogview.so", "libcatalogview.so.1" does not.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            Search* s = static_cast<Search*>(data);
            const char* name = info->dlpi_name;
            if (!name || !*name)
                return 0;
            const char* slash = std::strrchr(name, '/');
            if (std::strcmp(slash ? slash + 1 : name, s->file) != 0)
                return 0;
            s->path = name;
            return 1;
        },
        &search);
    return search.path;
}

} // namespace

CString ModulePathOf(LPCSTR lpszModuleName)
{
    const Entry* e = Find(lpszModuleName);
    std::string path = e && e->lpszFile ? LoadedPath(e->lpszFile) : std::string();
    if (path.empty())
        path = ProgramPath();
    // At most 256 characters of the path, as the window system gives them.
    if (path.size() > 256)
        path.resize(256);
    return CString(cp1251::FromUtf8(path).c_str());
}

MODULE_VERSION ModuleVersionOf(LPCSTR lpszModuleName)
{
    const Entry* e = Find(lpszModuleName);
    if (!e || (e->lpszFile && LoadedPath(e->lpszFile).empty()))
        return kProgramVersion;
    return e->version;
}

CString ModuleVersionRow(LPCSTR lpszModuleName)
{
    MODULE_VERSION v = ModuleVersionOf(lpszModuleName);
    CString row;
    row.Format("%s  Версия %d.%d.%d build %d", ModulePathOf(lpszModuleName).GetString(), v.wMajor, v.wMinor,
               v.wRelease, v.wBuild);
    return row;
}
