// What the windowing tests share: one toolkit session for the process, a module
// state with the tests' resources, recorded message boxes, and the screen read
// back (the output folder for pictures is testsupport/Output.h).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/MessageBox.h"
#include "ui/ModuleState.h"
#include "ui/ResourceModule.h"

class CWnd;

namespace wxtest {

// Starts the toolkit once; FALSE when there is no display.
bool Session();

// Whether the screen shows the window's client area as the test expects. Test
// programs run side by side on one display, so another program's window may lie
// over this one for a moment: the window is raised and read again a few times.
bool ScreenShows(CWnd* pWnd, const std::function<bool(const std::vector<COLORREF>& px, int w, int h)>& expect);
// The same for the colour at one client point.
bool ScreenShowsAt(CWnd* pWnd, POINT pt, COLORREF c);
// How much of the window's client area the screen shows in other colours than
// white (0 when the screen cannot be read).
double InkShare(CWnd* pWnd);

// Started before the fixture's members: the session's message-box sink must come
// before the recorder that replaces it.
struct SessionStarter {
    SessionStarter() : m_bSession(Session()) {}
    bool m_bSession;
};

class WxFixture : public ::testing::Test, protected SessionStarter {
protected:
    WxFixture();
    ~WxFixture() override;
    void SetUp() override;

    CResourceModule m_resources{"wxtest"};
    AFX_MODULE_STATE m_state{"wxtest", &m_resources, TRUE};
    AFX_MAINTAIN_STATE m_scope{&m_state};
    CMessageRecorder m_messages;
};

} // namespace wxtest
