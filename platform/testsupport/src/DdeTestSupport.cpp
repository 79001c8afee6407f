/*
 * Gives conversation tests a runtime folder of their own and a peer whose every byte the test
 * controls. ScriptedServer listens on a Unix socket and hands one accepted connection to the
 * script on its own thread. The script talks through AcceptConnect, ReadClientFrame and SendRaw,
 * which work on the bare descriptor and leave closing it to the server.
 */
#include "testsupport/DdeTestSupport.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "dde/ServiceName.h"

namespace ddetest {

RuntimeFolder::RuntimeFolder()
{
    char tmpl[] = "/tmp/nomra-dde-test-XXXXXX";
    if (const char* made = ::mkdtemp(tmpl))  // mode 0700
        m_path = made;
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) {
        // Remembered apart from the value, so that a variable that was set but empty is not unset
        // afterwards.
        m_hadOld = true;
        m_old = old;
    }
    ::setenv("XDG_RUNTIME_DIR", m_path.c_str(), 1);
}

RuntimeFolder::~RuntimeFolder()
{
    if (m_hadOld)
        ::setenv("XDG_RUNTIME_DIR", m_old.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

// The socket is listening before the constructor returns, so a client may connect at once. On
// failure no thread starts and Listening() stays false.
ScriptedServer::ScriptedServer(const std::string& service, std::function<void(int fd)> script)
{
    m_path = dde::ServicePath(service);
    if (m_path.empty())
        return;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, m_path.c_str());
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 1) != 0) {
        ::close(fd);
        return;
    }
    m_listen = fd;
    // The descriptor and the script are captured by value, so the thread touches no members. The
    // wait is limited to 5 s so that the destructor's join ends even when no client comes.
    m_thread = std::thread([fd, script] {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0)
            return;
        int c = ::accept(fd, nullptr, nullptr);
        if (c < 0)
            return;
        script(c);
        ::close(c);
    });
}

ScriptedServer::~ScriptedServer()
{
    // Join before closing: the thread may still be polling or accepting on the listening
    // descriptor. A script that does not return holds the destructor here.
    if (m_thread.joinable())
        m_thread.join();
    if (m_listen >= 0) {
        ::close(m_listen);
        ::unlink(m_path.c_str());
    }
}

bool ReadClientFrame(int fd, dde::FrameHeader& header, std::string& payload)
{
    unsigned char head[dde::kFrameHeaderSize];
    size_t got = 0;
    // A stream socket may deliver the header in pieces, so it is gathered until complete; the 5 s
    // limit starts anew for each piece.
    while (got < sizeof head) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0)
            return false;
        ssize_t n = ::recv(fd, head + got, sizeof head - got, 0);
        if (n <= 0)
            return false;
        got += size_t(n);
    }
    if (!dde::DecodeFrameHeader(head, header))
        return false;
    payload.assign(header.length, '\0');
    size_t done = 0;
    while (done < header.length) {
        ssize_t n = ::recv(fd, &payload[done], header.length - done, 0);
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

void SendRaw(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return, where SIGPIPE would
        // end the test program.
        ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        done += size_t(n);
    }
}

bool AcceptConnect(int fd)
{
    dde::FrameHeader h;
    std::string topic;
    if (!ReadClientFrame(fd, h, topic) || h.kind != dde::FrameKind::Connect)
        return false;
    // The reply carries the client's own transaction number; the topic is read but not checked.
    SendRaw(fd, dde::EncodeFrame(dde::FrameKind::Ack, h.transaction, std::string()));
    return true;
}

}  // namespace ddetest
