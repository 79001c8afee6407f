// Frames from an untrusted peer: bytes arrive on a socket, frames are read
// until the stream ends or breaks the rules. Every frame read keeps within
// the payload bound.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "../src/SocketIo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 100000)
        return 0;
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
        return 0;
    int buffer = 1 << 20;
    ::setsockopt(fds[0], SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    ::setsockopt(fds[1], SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (dde::WriteAll(fds[0], bytes, dde::DeadlineAfter(1000)) == dde::IoResult::Ok) {
        ::shutdown(fds[0], SHUT_WR);
        dde::FrameHeader header;
        std::string payload;
        while (dde::ReadFrame(fds[1], header, payload, dde::DeadlineAfter(1000)) == dde::IoResult::Ok) {
            if (payload.size() != header.length || header.length > dde::kMaxPayload)
                __builtin_trap();
        }
    }
    ::close(fds[0]);
    ::close(fds[1]);
    return 0;
}
