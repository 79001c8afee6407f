// What the viewer's window tests share: one toolkit session for the process,
// pictures under $NOMRA_TEST_OUTPUT, and the base that starts the session
// before the viewer's fixture.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ui/wx/WxSession.h"

namespace viewertest {

inline CWxSession& Session()
{
    static CWxSession* session = new CWxSession;
    return *session;
}

inline std::string OutputPath(const std::string& name)
{
    const char* dir = std::getenv("NOMRA_TEST_OUTPUT");
    std::string base = dir && *dir ? dir : "/tmp/nomra-test-output";
    std::filesystem::create_directories(base);
    return base + "/" + name;
}

// The session comes first: its message-box sink is what the recorder replaces.
struct SessionFirst {
    SessionFirst() : m_bOk(Session().IsOk()) {}
    bool m_bOk;
};

} // namespace viewertest
