// A DDE client conversation with a service on a topic: requests for an item
// in a clipboard format and execute commands, each with a time-out. The
// conversation is on a local socket (see ServiceName.h); the server must run
// under the same user.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/Types.h"

namespace dde {

constexpr UINT CF_TEXT_FORMAT = 1;  // CF_TEXT

class Conversation {
public:
    ~Conversation();
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;

    // Connects to the service and asks it for the topic; null when no server
    // listens, the server is another user's, or it refuses the topic or does
    // not answer within the time-out.
    static std::unique_ptr<Conversation> Connect(const std::string& service, const std::string& topic,
                                                 DWORD timeoutMs);

    // The server's answer for the item; nothing when it refuses, does not
    // answer in time, breaks the conversation or sends a malformed frame. An
    // answer that comes after its time-out is passed over by later requests.
    std::optional<std::string> Request(const std::string& item, UINT format, DWORD timeoutMs);
    // True when the server accepted the command in time.
    bool Execute(const std::string& command, DWORD timeoutMs);

    // False once the server closed the conversation or broke the protocol;
    // every later transaction fails at once.
    bool IsConnected() const { return m_fd >= 0; }

private:
    explicit Conversation(int fd) : m_fd(fd) {}
    // Sends one frame and waits for the answer to it: kind and payload.
    bool Transact(uint8_t kind, const std::string& payload, DWORD timeoutMs, uint8_t& answerKind,
                  std::string& answer);
    void Drop();

    int m_fd = -1;
    uint32_t m_nextTransaction = 1;
};

}  // namespace dde
