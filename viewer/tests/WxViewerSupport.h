// What the viewer's tests on a display share: the one toolkit session of the
// test program and the folder screenshots go to. The leak rules for the
// toolkit's own allocations come with platform_ui_testsupport.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "uiwx/WxSession.h"
#include "testsupport/Output.h"


namespace viewertest {

inline CWxSession& Session()
{
    static CWxSession* session = new CWxSession;
    return *session;
}

using testsupport::OutputPath;

// The session comes first: its message-box sink is what the recorder replaces.
struct SessionFirst {
    SessionFirst() : m_bOk(Session().IsOk()) {}
    bool m_bOk;
};

} // namespace viewertest
