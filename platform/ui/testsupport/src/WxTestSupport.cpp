#include "uitest/WxTestSupport.h"

#include "ui/MessageQueue.h"
#include "uitest/WxHarness.h"
#include "uiwx/WxSession.h"

// The toolkit keeps caches for the life of the process: the accessibility
// bridge started with the toolkit, fontconfig's configuration, and the font
// sets that Pango caches while it lays out text. Only those frames are
// passed over; anything else that leaks, in any library, is reported (the
// sanitizer build unwinds leak stacks in full: cmake/SanitizerOptions.cpp).

namespace wxtest {

bool Session()
{
    // Kept for the whole process: the toolkit does not start twice.
    static CWxSession* session = new CWxSession;
    return session->IsOk();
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
        return pt.x >= 0 && pt.y >= 0 && pt.x < w && pt.y < h && px[size_t(pt.y) * size_t(w) + size_t(pt.x)] == c;
    });
}

double InkShare(CWnd* pWnd)
{
    std::vector<COLORREF> px;
    int w = 0, h = 0;
    if (!wxharness::ScreenImage(pWnd, px, w, h) || px.empty())
        return 0;
    size_t ink = 0;
    for (COLORREF c : px)
        ink += c != RGB(255, 255, 255);
    return double(ink) / double(px.size());
}

WxFixture::WxFixture() = default;

WxFixture::~WxFixture()
{
    wxharness::Settle(20);
    AfxClearPostedMessages();
}

void WxFixture::SetUp()
{
    // Window tests run under a display (xvfb-run); without one they fail.
    ASSERT_TRUE(m_bSession) << "no display: run the window tests under xvfb-run";
}

} // namespace wxtest
