/*
 * Swaps a file's content by way of a temporary file and a rename. ReplaceFile creates the
 * temporary, lets the caller fill it, syncs it, lets the caller prepare it, renames it and finally
 * syncs the folder. The same descriptor is used throughout and is handed over at the end, as a
 * rename changes the name and not the open file.
 */
#include "FileReplace.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>

namespace storage {

namespace {

std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Stays in the target's folder because rename can't cross file systems. Process id, counter and
// clock keep names apart. Cutting the base to 200 leaves room for the leading dot and a suffix of
// up to 28 characters within the usual 255-byte limit.
std::string TempNameFor(const std::string& target)
{
    static std::atomic<unsigned> counter{0};
    size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    if (base.size() > 200)
        base.resize(200);
    unsigned long long stamp =
        (unsigned long long)std::chrono::steady_clock::now().time_since_epoch().count();
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%x.%x.%llx~", unsigned(::getpid()), counter++, stamp & 0xFFFFFFFFull);
    return folder + "." + base + suffix;
}

int OpenTemp(const std::string& target, std::string& tempPath)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = TempNameFor(target);
        // O_EXCL refuses a name that already exists, so no other file is opened by mistake. Only
        // that case is tried again with a new name.
        int fd = ::open(tempPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// The rename itself lasts through a crash only once the folder is on disk. Errors are ignored,
// since the target has already been replaced.
void SyncFolder(const std::string& target)
{
    int dfd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

} // namespace

HRESULT ErrnoToResult(int err)
{
    switch (err) {
    case ENOENT: return STG_E_FILENOTFOUND;
    case ENOTDIR:
    case ENAMETOOLONG: return STG_E_PATHNOTFOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return STG_E_ACCESSDENIED;
    case EMFILE:
    case ENFILE: return STG_E_TOOMANYOPENFILES;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return STG_E_MEDIUMFULL;
    case ENOMEM: return STG_E_INSUFFICIENTMEMORY;
    case EAGAIN:
    case EBUSY:
    case ETXTBSY: return STG_E_SHAREVIOLATION;
    default: return STG_E_WRITEFAULT;
    }
}

HRESULT ReplaceFile(const std::string& target, const std::function<HRESULT(int fd)>& fill,
                    const std::function<HRESULT(int fd)>& ready, int& newFd)
{
    std::string tempPath;
    int fd = OpenTemp(target, tempPath);
    if (fd < 0) {
        HRESULT hr = ErrnoToResult(errno);
        // The temporary was to be created, so ENOENT means that its folder is missing.
        return hr == STG_E_FILENOTFOUND ? STG_E_PATHNOTFOUND : hr;
    }
    struct stat old;
    if (::stat(target.c_str(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777); // keep the permissions of the file replaced
    HRESULT hr = fill(fd);
    // Must come before the rename, or a crash could leave the target's name on content that never
    // reached the disk.
    if (Succeeded(hr) && ::fsync(fd) != 0)
        hr = ErrnoToResult(errno);
    if (Succeeded(hr))
        hr = ready(fd);
    if (Succeeded(hr) && ::rename(tempPath.c_str(), target.c_str()) != 0)
        hr = ErrnoToResult(errno);
    if (Failed(hr)) {
        ::close(fd);
        ::unlink(tempPath.c_str());
        return hr;
    }
    SyncFolder(target);
    newFd = fd;
    return S_OK;
}

} // namespace storage
