/*
 * Moves bytes over a connected socket against an absolute deadline, so retries and partial
 * transfers share one time limit instead of restarting it. WriteAll and ReadExact alternate
 * between WaitFor and a call that does not block. ReadFrame builds on ReadExact and reports
 * whether the stream still stands at a frame boundary.
 */
#include "SocketIo.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace dde {

namespace {

// Waits until the socket is ready for the events or the deadline passes.
IoResult WaitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // Once the deadline has passed, poll still runs with 0 ms, so data already there is taken.
        if (left < 0)
            left = 0;
        pollfd p{fd, events, 0};
        // The cap of 60 seconds keeps the value within int; a 90-second wait takes more than one
        // round.
        int n = ::poll(&p, 1, int(std::min<long long>(left, 60 * 1000)));
        if (n > 0)
            return IoResult::Ok;  // readable, writable, hung up or failed: the call says which
        if (n < 0 && errno != EINTR)
            return IoResult::Error;
        // The milliseconds are rounded down, so poll can end just before the deadline; the clock
        // decides.
        if (n == 0 && Clock::now() >= deadline)
            return IoResult::Timeout;
    }
}

}  // namespace

Clock::time_point DeadlineAfter(unsigned long ms) { return Clock::now() + std::chrono::milliseconds(ms); }

IoResult WriteAll(int fd, const std::string& bytes, Clock::time_point deadline)
{
    size_t done = 0;
    while (done < bytes.size()) {
        IoResult r = WaitFor(fd, POLLOUT, deadline);
        if (r != IoResult::Ok)
            return r;
        // MSG_NOSIGNAL makes a closed peer show as EPIPE instead of raising SIGPIPE.
        ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            return errno == EPIPE || errno == ECONNRESET ? IoResult::Closed : IoResult::Error;
        }
        done += size_t(n);
    }
    return IoResult::Ok;
}

IoResult ReadExact(int fd, void* buffer, size_t count, Clock::time_point deadline, size_t* got)
{
    char* out = static_cast<char*>(buffer);
    size_t done = 0;
    if (got)
        *got = 0;
    while (done < count) {
        IoResult r = WaitFor(fd, POLLIN, deadline);
        if (r != IoResult::Ok)
            return r;
        ssize_t n = ::recv(fd, out + done, count - done, MSG_DONTWAIT);
        if (n == 0)
            return IoResult::Closed;
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            return errno == ECONNRESET ? IoResult::Closed : IoResult::Error;
        }
        done += size_t(n);
        if (got)
            *got = done;
    }
    return IoResult::Ok;
}

IoResult ReadFrame(int fd, FrameHeader& header, std::string& payload, Clock::time_point deadline)
{
    unsigned char head[kFrameHeaderSize];
    size_t got = 0;
    IoResult r = ReadExact(fd, head, sizeof head, deadline, &got);
    // After 4 of the 9 header bytes the next read would start inside the header, so the caller
    // must not treat this as a plain time-out.
    if (r == IoResult::Timeout && got > 0)
        return IoResult::Error;
    if (r != IoResult::Ok)
        return r;
    if (!DecodeFrameHeader(head, header))
        return IoResult::Error;
    payload.resize(header.length);
    if (header.length == 0)
        return IoResult::Ok;
    r = ReadExact(fd, &payload[0], header.length, deadline);
    // The header is already consumed, so a time-out here breaks the stream even if no payload byte
    // came.
    return r == IoResult::Timeout ? IoResult::Error : r;
}

bool PeerIsSameUser(int fd)
{
    ucred cred{};
    socklen_t len = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred)
        return false;
    return cred.uid == ::geteuid();
}

}  // namespace dde
