// What the viewer's tests on a display share: the one toolkit session of the
// test program, the folder screenshots go to, and the leak rules for the
// toolkit's own allocations. Include it in one source file per test program.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ui/wx/WxSession.h"

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libdbus\nleak:libglib\nleak:libgobject\nleak:libgtk\nleak:libgdk\n"
           "leak:libpango\nleak:libcairo\nleak:libX11\nleak:libatk\nleak:libatspi\nleak:libgio\n"
           // The toolkit keeps its image handlers and modules for the life of the process.
           "leak:libwx_\n";
}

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
