/*
 * Listens on the service's socket and answers clients from one thread, which polls a wake pipe,
 * the listening socket and the connected clients. Start binds the path and launches Serve; Stop
 * writes to the pipe, joins the thread and only then closes the descriptors and removes the
 * socket. ServeFrame reads one frame, calls the matching handler and replies under the same
 * transaction number. Handlers run on that thread, so a slow one holds up the other clients, and
 * Stop waits for it.
 */
#include "dde/Server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "SocketIo.h"
#include "dde/Frames.h"
#include "dde/ServiceName.h"

namespace dde {

namespace {

// How long the server waits for the rest of a frame a client began.
constexpr unsigned long kFrameMs = 2000;

sockaddr_un AddressOf(const std::string& path)
{
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return addr;
}

// True when a server answers at the path.
bool Answers(const sockaddr_un& addr)
{
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Connecting needs only a listening socket, not an accept. The server that answers sees this
    // probe as a client that closes without sending a frame.
    bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

Server::Server(std::string service, ServerHandlers handlers)
    : m_service(std::move(service)), m_handlers(std::move(handlers))
{
}

Server::~Server() { Stop(); }

bool Server::Start()
{
    if (m_listen >= 0)
        return true;
    m_path = ServicePath(m_service);
    if (m_path.empty())
        return false;
    const sockaddr_un addr = AddressOf(m_path);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // bind refuses a path that exists, even when no process holds the socket any more, so a stale
    // one must be unlinked and the bind repeated. lstat keeps a link from passing for the socket
    // it points to.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        struct stat st {};
        // Only a socket nobody answers on is taken over.
        if (errno != EADDRINUSE || ::lstat(m_path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || Answers(addr) ||
            ::unlink(m_path.c_str()) != 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(fd);
            return false;
        }
    }
    if (::listen(fd, 8) != 0 || ::pipe2(m_wake, O_CLOEXEC) != 0) {
        ::close(fd);
        ::unlink(m_path.c_str());
        return false;
    }
    m_listen = fd;
    // Serve reads m_listen and m_wake, so both are set before the thread starts.
    m_thread = std::thread([this] { Serve(); });
    return true;
}

void Server::Stop()
{
    if (m_listen < 0)
        return;
    char b = 0;
    (void)!::write(m_wake[1], &b, 1);
    // The thread polls these descriptors until it returns, so they are closed after the join.
    m_thread.join();
    ::close(m_listen);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
    m_listen = m_wake[0] = m_wake[1] = -1;
    ::unlink(m_path.c_str());
}

void Server::Serve()
{
    struct Client {
        int fd;
        std::string topic;  // empty until the client connected to a topic
    };
    std::vector<Client> clients;
    for (;;) {
        // Rebuilt each round: slot 0 is the wake pipe, slot 1 the listener, and client i sits in
        // slot i + 2.
        std::vector<pollfd> fds{{m_wake[0], POLLIN, 0}, {m_listen, POLLIN, 0}};
        for (const Client& c : clients)
            fds.push_back(pollfd{c.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[0].revents)
            break;
        // Going backwards keeps the indexes matched: erasing client 2 shifts only the clients
        // after it, which were already handled.
        for (size_t i = clients.size(); i-- > 0;) {
            if (!fds[i + 2].revents)
                continue;
            if (!ServeFrame(clients[i].fd, clients[i].topic)) {
                ::close(clients[i].fd);
                clients.erase(clients.begin() + long(i));
            }
        }
        // Accepting follows the client loop because a client added now has no slot in fds until
        // the next round.
        if (fds[1].revents & POLLIN) {
            int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0 && !PeerIsSameUser(fd)) {
                ::close(fd);
                fd = -1;
            }
            if (fd >= 0)
                clients.push_back(Client{fd, std::string()});
        }
    }
    for (const Client& c : clients)
        ::close(c.fd);
}

bool Server::ServeFrame(int fd, std::string& topic)
{
    FrameHeader header;
    std::string payload;
    if (ReadFrame(fd, header, payload, DeadlineAfter(kFrameMs)) != IoResult::Ok)
        return false;
    FrameKind reply = FrameKind::Nack;
    std::string answer;
    switch (header.kind) {
    case FrameKind::Connect:
        // An empty topic is refused because an empty string marks a client that has none; a second
        // Connect also gets Nack.
        if (topic.empty() && !payload.empty() && m_handlers.connect && m_handlers.connect(payload)) {
            topic = payload;
            reply = FrameKind::Ack;
        }
        break;
    case FrameKind::Request:
        // Fewer than 4 bytes cannot hold the format, so the client is dropped rather than refused.
        if (payload.size() < 4)
            return false;
        if (!topic.empty() && m_handlers.request) {
            const auto* p = reinterpret_cast<const unsigned char*>(payload.data());
            const UINT format = UINT(p[0]) | UINT(p[1]) << 8 | UINT(p[2]) << 16 | UINT(p[3]) << 24;
            std::optional<std::string> data = m_handlers.request(topic, payload.substr(4), format);
            // An answer over the bound becomes Nack; sent as it is, it would fail the client's
            // header check and end the conversation.
            if (data && data->size() <= kMaxPayload) {
                reply = FrameKind::Data;
                answer = std::move(*data);
            }
        }
        break;
    case FrameKind::Execute:
        if (!topic.empty() && m_handlers.execute && m_handlers.execute(topic, payload))
            reply = FrameKind::Ack;
        break;
    default:
        return false;  // only clients' frames come this way
    }
    return WriteAll(fd, EncodeFrame(reply, header.transaction, answer), DeadlineAfter(kFrameMs)) == IoResult::Ok;
}

}  // namespace dde
