/*
 * Holds one toolkit session for the process and reads the screen back repeatedly until it matches
 * what a test expects. The fixture skips its test when that session did not start. On teardown it
 * pumps events first and clears the posted messages second, so messages posted during the pumping
 * are cleared too.
 */
#include "WxTestSupport.h"

#include <sys/stat.h>

#include <cstdlib>

#include "ui/MessageQueue.h"
#include "ui/wx/WxHarness.h"
#include "ui/wx/WxSession.h"

// The toolkit's libraries keep caches for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libdbus\nleak:libglib\nleak:libgobject\nleak:libgtk\nleak:libgdk\n"
           "leak:libpango\nleak:libcairo\nleak:libX11\nleak:libatk\nleak:libatspi\nleak:libgio\n";
}

namespace wxtest {

bool Session()
{
    // Kept for the whole process: the toolkit does not start twice.
    static CWxSession* session = new CWxSession;
    return session->IsOk();
}

std::string OutputPath(const std::string& name)
{
    const char* dir = std::getenv("NOMRA_TEST_OUTPUT");
    // An empty variable counts as unset, so both cases fall back to the folder in the build tree.
    std::string base = dir && *dir ? dir : NOMRA_BINARY_DIR "/test-output";
    mkdir(base.c_str(), 0755);
    return base + "/" + name;
}

bool ScreenShows(CWnd* pWnd, const std::function<bool(const std::vector<COLORREF>& px, int w, int h)>& expect)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::vector<COLORREF> px;
        int w = 0, h = 0;
        if (wxharness::ScreenImage(pWnd, px, w, h) && expect(px, w, h))
            return true;
    }
    return false;
}

bool ScreenShowsAt(CWnd* pWnd, POINT pt, COLORREF c)
{
    return ScreenShows(pWnd, [&](const std::vector<COLORREF>& px, int w, int h) {
        // The range checks must stand before the index: with w = 300, point (5, 2) reads px[605].
        return pt.x >= 0 && pt.y >= 0 && pt.x < w && pt.y < h && px[size_t(pt.y) * size_t(w) + size_t(pt.x)] == c;
    });
}

WxFixture::WxFixture() = default;

WxFixture::~WxFixture()
{
    wxharness::Settle(20);
    AfxClearPostedMessages();
}

void WxFixture::SetUp()
{
    if (!m_bSession)
        GTEST_SKIP() << "no display";
}

} // namespace wxtest
