#include <cerrno>
#include <string>
#include <sys/stat.h>

#include "framework/Codepage.h"
#include "gisutil/Gisutil.h"

extern "C" int oguMkdir(const char* path)
{
    if (!path || !*path)
        return -1;
    std::string name = cp1251::ToUtf8(path);
    if (::mkdir(name.c_str(), 0777) == 0)
        return 0;
    if (errno != EEXIST)
        return -1;
    // Only a folder of that name counts as made; a file or anything else does not.
    struct stat st {};
    return ::stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 0 : -1;
}
