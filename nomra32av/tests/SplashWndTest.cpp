// The splash window on a real display: its picture in the middle of the
// screen, its own timer, and no window when it is off or has no picture.
#include <gtest/gtest.h>

#include "Resources.h"
#include "SplashBitmap.h"
#include "SplashWnd.h"
#include "testsupport/Output.h"
#include "uitest/WxTestSupport.h"
#include "ui/SystemMetrics.h"
#include "uitest/WxHarness.h"

using nomra32av::CSplashWnd;

namespace {

class SplashWindow : public wxtest::WxFixture {
protected:
    void TearDown() override
    {
        CSplashWnd::HideSplashScreen();
        CSplashWnd::EnableSplashScreen(FALSE);
    }
};

TEST_F(SplashWindow, ShowsItsPictureCentredUntilItsTimer)
{
    nomra32av::AddModuleResources(m_resources);
    CSplashWnd::EnableSplashScreen(TRUE);
    CSplashWnd::ShowSplashScreen();
    CSplashWnd* splash = CSplashWnd::Current();
    ASSERT_TRUE(splash);
    CSplashWnd::ShowSplashScreen(); // one at a time
    EXPECT_EQ(CSplashWnd::Current(), splash);
    // Held up while the screen is read (that takes longer than the splash lasts).
    ASSERT_TRUE(splash->KillTimer(CSplashWnd::kHideTimer));
    wxharness::Settle(50);

    CRect r;
    splash->GetWindowRect(&r);
    EXPECT_EQ(r.Width(), nomra32av::kSplashWidth);
    EXPECT_EQ(r.Height(), nomra32av::kSplashHeight);
    EXPECT_NEAR(r.left + r.Width() / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 2);
    EXPECT_NEAR(r.top + r.Height() / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 2);
    EXPECT_TRUE(wxtest::ScreenShowsAt(splash, POINT{1, 1}, nomra32av::kSplashFrame));
    EXPECT_TRUE(wxtest::ScreenShowsAt(splash, POINT{180, 20}, nomra32av::kSplashStrata[0]));
    EXPECT_TRUE(wxtest::ScreenShowsAt(splash, POINT{180, 150}, nomra32av::kSplashStrata[4]));
    EXPECT_TRUE(wxharness::Screenshot(splash, testsupport::OutputPath("nomra32av-splash.png").c_str()));

    splash->SetTimer(CSplashWnd::kHideTimer, CSplashWnd::kShowMilliseconds);
    for (int i = 0; i < 40 && CSplashWnd::Current(); ++i)
        wxharness::Settle(50);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
}

TEST_F(SplashWindow, NoWindowWhenOffOrWithoutItsPicture)
{
    CSplashWnd::EnableSplashScreen(TRUE);
    CSplashWnd::ShowSplashScreen(); // this module has no bitmap 151
    EXPECT_EQ(CSplashWnd::Current(), nullptr);

    nomra32av::AddModuleResources(m_resources);
    CSplashWnd::EnableSplashScreen(FALSE);
    CSplashWnd::ShowSplashScreen();
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
}

} // namespace
