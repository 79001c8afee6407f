// Test support for conversations: a private runtime folder and a server that
// plays a script on one raw connection (for peers that misbehave).
#pragma once

#include <functional>
#include <string>
#include <thread>

#include "dde/Frames.h"

namespace ddetest {

// Points XDG_RUNTIME_DIR at a fresh private folder while it lives.
class RuntimeFolder {
public:
    RuntimeFolder();
    ~RuntimeFolder();
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    std::string m_old;
    bool m_hadOld = false;
};

// Listens under a service name, takes one connection and runs the script on
// it, then closes it.
class ScriptedServer {
public:
    ScriptedServer(const std::string& service, std::function<void(int fd)> script);
    ~ScriptedServer();
    bool Listening() const { return m_listen >= 0; }

private:
    std::string m_path;
    int m_listen = -1;
    std::thread m_thread;
};

// A client's frame; false when the client closed or sent nothing in 5 s.
bool ReadClientFrame(int fd, dde::FrameHeader& header, std::string& payload);
void SendRaw(int fd, const std::string& bytes);
// Reads the client's connect frame and accepts it.
bool AcceptConnect(int fd);

}  // namespace ddetest
