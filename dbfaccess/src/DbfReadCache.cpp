/*
 * Serves record reads from a window in memory once they prove sequential. Read compares each
 * request with the previous one: a request inside the window is copied, one adjoining the last
 * read refills the window through Fill, and others go directly to the file.
 */
#include "DbfReadCache.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

const int64_t kWindow = 64 * 1024;
const int64_t kMaxOffset = 0x7FFFFFFF;

// Reads up to len bytes; the count read, or -1 on an error.
int64_t ReadSome(int fd, int64_t offset, unsigned char* buf, int64_t len)
{
    int64_t done = 0;
    while (done < len) {
        ssize_t r = pread(fd, buf + done, size_t(len - done), off_t(offset + done));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return -1;
        if (r == 0)
            break;
        done += r;
    }
    return done;
}

} // namespace

bool CDbfReadCache::Read(int fd, int64_t offset, void* buf, int len)
{
    if (fd < 0 || offset < 0 || len < 0 || offset + len > kMaxOffset)
        return false;
    const int64_t end = offset + len;
    const bool forward = offset == m_lastEnd;
    const bool backward = end == m_lastStart;
    // Window hits are recorded too, so the first read past the window still counts as sequential.
    m_lastStart = offset;
    m_lastEnd = end;
    unsigned char* out = static_cast<unsigned char*>(buf);
    if (offset >= m_start && end <= m_start + m_size) {
        std::memcpy(out, m_window.data() + (offset - m_start), size_t(len));
        return true;
    }
    if (len < kWindow && (forward || backward)) {
        // Going backward, the window ends where the request ends, so the preceding records are
        // already in it.
        int64_t start = forward ? offset : (end > kWindow ? end - kWindow : 0);
        if (!Fill(fd, start, kWindow))
            return false;
        if (offset >= m_start && end <= m_start + m_size) {
            std::memcpy(out, m_window.data() + (offset - m_start), size_t(len));
            return true;
        }
        return false;
    }
    return ReadSome(fd, offset, out, len) == len;
}

bool CDbfReadCache::Fill(int fd, int64_t start, int64_t want)
{
    if (start + want > kMaxOffset)
        want = kMaxOffset - start;
    m_window.resize(size_t(kWindow));
    int64_t got = ReadSome(fd, start, m_window.data(), want);
    if (got < 0) {
        // A failed read may have overwritten part of the window.
        Reset();
        return false;
    }
    m_start = start;
    m_size = got;
    return true;
}

void CDbfReadCache::Reset()
{
    m_start = 0;
    m_size = 0;
    m_lastStart = -1;
    m_lastEnd = -1;
}
