/*
 * Runs the client side: opens a socket to the service's path, then sends one frame at a time and
 * blocks until its answer arrives. Connect, Request and Execute all go through Transact, which
 * numbers the frame, puts the write and the reads under one deadline and decides whether the
 * stream can still be used. Where it cannot, Drop closes the descriptor and leaves -1 in m_fd,
 * which makes later calls fail at once. Nothing here locks, so one conversation takes one caller
 * at a time.
 */
#include "dde/Conversation.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "SocketIo.h"
#include "dde/Frames.h"
#include "dde/ServiceName.h"

namespace dde {

Conversation::~Conversation() { Drop(); }

void Conversation::Drop()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

std::unique_ptr<Conversation> Conversation::Connect(const std::string& service, const std::string& topic,
                                                    DWORD timeoutMs)
{
    const std::string path = ServicePath(service);
    if (path.empty())
        return nullptr;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // ServicePath returns only paths shorter than sun_path, so the terminating null fits too.
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 || !PeerIsSameUser(fd)) {
        ::close(fd);
        return nullptr;
    }
    // From here the object owns fd, so a refusal or time-out below closes it through the
    // destructor.
    std::unique_ptr<Conversation> c(new Conversation(fd));
    uint8_t kind = 0;
    std::string answer;
    if (!c->Transact(uint8_t(FrameKind::Connect), topic, timeoutMs, kind, answer) || kind != uint8_t(FrameKind::Ack))
        return nullptr;
    return c;
}

std::optional<std::string> Conversation::Request(const std::string& item, UINT format, DWORD timeoutMs)
{
    std::string payload;
    // The format goes low byte first: format 1 is sent as 01 00 00 00, then the item.
    for (int i = 0; i < 4; ++i)
        payload.push_back(char((format >> (8 * i)) & 0xFF));
    payload += item;
    uint8_t kind = 0;
    std::string answer;
    if (!Transact(uint8_t(FrameKind::Request), payload, timeoutMs, kind, answer) || kind != uint8_t(FrameKind::Data))
        return std::nullopt;
    return answer;
}

bool Conversation::Execute(const std::string& command, DWORD timeoutMs)
{
    uint8_t kind = 0;
    std::string answer;
    return Transact(uint8_t(FrameKind::Execute), command, timeoutMs, kind, answer) && kind == uint8_t(FrameKind::Ack);
}

bool Conversation::Transact(uint8_t kind, const std::string& payload, DWORD timeoutMs, uint8_t& answerKind,
                            std::string& answer)
{
    // An oversized payload fails before anything is sent, so the conversation stays up.
    if (m_fd < 0 || payload.size() > kMaxPayload)
        return false;
    const Clock::time_point deadline = DeadlineAfter(timeoutMs);
    const uint32_t id = m_nextTransaction++;
    if (WriteAll(m_fd, EncodeFrame(FrameKind(kind), id, payload), deadline) != IoResult::Ok) {
        Drop();  // a frame sent in part leaves the stream out of step
        return false;
    }
    for (;;) {
        FrameHeader header;
        IoResult r = ReadFrame(m_fd, header, answer, deadline);
        if (r == IoResult::Timeout)
            return false;  // the answer may still come; the next transaction passes over it
        if (r != IoResult::Ok) {
            Drop();
            return false;
        }
        // With id 3, a frame numbered 2 is skipped, 3 is taken and 4 ends the conversation.
        if (header.transaction < id)
            continue;  // the late answer to a transaction that timed out
        const bool answers = header.kind == FrameKind::Ack || header.kind == FrameKind::Data ||
                             header.kind == FrameKind::Nack;
        if (header.transaction != id || !answers) {
            Drop();
            return false;
        }
        answerKind = uint8_t(header.kind);
        return true;
    }
}

}  // namespace dde
