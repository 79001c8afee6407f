// A DDE server on a local socket: the counterpart of Conversation, used where
// the system plays the host's part (tests stand in for the GIS host with it).
// Connections are served one frame at a time on a thread of the server.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "framework/Types.h"

namespace dde {

struct ServerHandlers {
    // Accepts or refuses a conversation on a topic.
    std::function<bool(const std::string& topic)> connect;
    // The answer for an item in a format; nothing refuses it.
    std::function<std::optional<std::string>(const std::string& topic, const std::string& item, UINT format)> request;
    // Runs a command; false refuses it.
    std::function<bool(const std::string& topic, const std::string& command)> execute;
};

class Server {
public:
    Server(std::string service, ServerHandlers handlers);
    ~Server();  // stops serving and removes the socket
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Starts listening; false when the name gives no path, or another server
    // already answers under it. A socket left behind by a server that is gone
    // is replaced.
    bool Start();
    void Stop();

private:
    void Serve();
    bool ServeFrame(int fd, std::string& topic);

    std::string m_service;
    ServerHandlers m_handlers;
    std::string m_path;
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
};

}  // namespace dde
