// What the viewer's tests on a display share: the one toolkit session of the
// test program and the folder screenshots go to. The leak rules for the
// toolkit's own allocations are in platform/ui/tests/ToolkitLeakRules.cpp.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "testsupport/Output.h"
#include "ui/wx/WxSession.h"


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
