/*
 * Maps a service name to a socket path that client and server work out alike, and gives an empty
 * string when a check fails. The name is checked before the folder, so a bad name does not create
 * the fallback folder.
 */
#include "dde/ServiceName.h"

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace dde {

namespace {

// A real folder (not a link) of this user that nobody else may enter.
bool PrivateFolder(const std::string& path)
{
    struct stat st {};
    // lstat does not follow a link, so a link to a folder fails the S_ISDIR test.
    if (::lstat(path.c_str(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

bool ServiceChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

}  // namespace

std::string ServiceFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && PrivateFolder(runtime))
        return runtime;
    std::string fallback = "/tmp/nomra-dde-" + std::to_string(::geteuid());
    // EEXIST passes only for now: PrivateFolder then checks the owner and mode.
    if (::mkdir(fallback.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string();
    return PrivateFolder(fallback) ? fallback : std::string();
}

std::string ServicePath(const std::string& service)
{
    if (service.empty() || service.size() > 64)
        return std::string();
    std::string name = "dde-";
    for (char c : service) {
        if (!ServiceChar(c))
            return std::string();
        // "ArcMap" becomes "dde-arcmap".
        name.push_back(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
    }
    std::string folder = ServiceFolder();
    if (folder.empty())
        return std::string();
    std::string path = folder + "/" + name;
    // An equal length is refused too, since the terminating null needs a byte.
    if (path.size() >= sizeof(sockaddr_un::sun_path))
        return std::string();
    return path;
}

}  // namespace dde
