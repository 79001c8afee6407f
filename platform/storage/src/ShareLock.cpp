/*
 * Translates sharing modes into one-byte locks and tests them against those of other opens.
 * CheckShare only looks, while TakeShare looks and then leaves its own markers on the descriptor.
 * A file system without such locks counts as having no conflicts, so files there still open.
 */
#include "ShareLock.h"

#include <errno.h>
#include <fcntl.h>

#include <utility>

namespace storage {

namespace {

constexpr off_t kLockBase = off_t(1) << 62;
enum Marker { kReads = 0, kWrites = 1, kDeniesRead = 2, kDeniesWrite = 3 };

struct flock Range(Marker m, short type)
{
    // Zeroed because the F_OFD_* commands require l_pid to be 0.
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = kLockBase + m;
    fl.l_len = 1;
    return fl;
}

// 1: another open holds the marker, 0: nobody, -1: the file system has no locks.
int Held(int fd, Marker m)
{
    // Asks about a write lock, since a read lock would not conflict with the shared locks that
    // Take sets.
    struct flock fl = Range(m, F_WRLCK);
    if (::fcntl(fd, F_OFD_GETLK, &fl) != 0)
        return -1;
    return fl.l_type == F_UNLCK ? 0 : 1;
}

bool Take(int fd, Marker m)
{
    struct flock fl = Range(m, F_RDLCK);
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0)
        return true;
    return errno != EAGAIN && errno != EACCES; // no lock support: go on without
}

} // namespace

bool ShareModeFromFlags(DWORD mode, ShareMode& out)
{
    // The low two bits are one value and not flags: read, write or both, with 3 left invalid.
    DWORD access = mode & 3;
    if (access == 3)
        return false;
    out.read = access != STGM_WRITE;
    out.write = access != STGM_READ;
    switch (mode & 0x70) {
    case 0:
    case STGM_SHARE_DENY_NONE: out.denyRead = out.denyWrite = false; break;
    case STGM_SHARE_DENY_WRITE: out.denyRead = false; out.denyWrite = true; break;
    case STGM_SHARE_DENY_READ: out.denyRead = true; out.denyWrite = false; break;
    case STGM_SHARE_EXCLUSIVE: out.denyRead = out.denyWrite = true; break;
    default: return false;
    }
    return true;
}

HRESULT CheckShare(int fd, const ShareMode& mode)
{
    struct Rule {
        bool wanted;
        Marker conflicting;
    };
    // Each wish is paired with the marker that forbids it. If a reader that denies writing holds
    // kReads and kDeniesWrite, a second writer finds kDeniesWrite and is refused, while a plain
    // reader passes.
    const Rule rules[] = {
        {mode.read, kDeniesRead},
        {mode.write, kDeniesWrite},
        {mode.denyRead, kReads},
        {mode.denyWrite, kWrites},
    };
    for (const Rule& r : rules)
        if (r.wanted && Held(fd, r.conflicting) == 1)
            return STG_E_SHAREVIOLATION;
    return S_OK;
}

HRESULT TakeShare(int fd, const ShareMode& mode)
{
    HRESULT hr = CheckShare(fd, mode);
    if (Failed(hr))
        return hr;
    const std::pair<bool, Marker> mine[] = {
        {mode.read, kReads},
        {mode.write, kWrites},
        {mode.denyRead, kDeniesRead},
        {mode.denyWrite, kDeniesWrite},
    };
    // After a failure, markers already taken stay on fd until it is closed, so the caller must
    // close it.
    for (const auto& m : mine)
        if (m.first && !Take(fd, m.second))
            return STG_E_SHAREVIOLATION;
    return S_OK;
}

} // namespace storage
