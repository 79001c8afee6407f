// What the viewer's tests on a display share: the one toolkit session of the
// test program and the folder screenshots go to. The leak rules for the
// toolkit's own allocations come with platform_ui_testsupport.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "uiwx/WxSession.h"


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
