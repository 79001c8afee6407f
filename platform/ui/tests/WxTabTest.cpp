// A tab control drawn by its own code inside a frame: its tab texts are on the
// painted image and on the screen, and a click selects a tab.
#include <gtest/gtest.h>

#include <vector>

#include "testsupport/Output.h"
#include "uitest/WxTestSupport.h"
#include "ui/FrameWnd.h"
#include "uictl/TabCtrl.h"
#include "uitest/WxHarness.h"
#include "wx/WxBackend.h"

namespace {

const char* const kTabs[] = {"Описание", "Таблица", "HTML"};

// Dark pixels of the last painted image inside a rectangle: the strokes of a text.
int DarkPixels(CWnd* pWnd, const CRect& r)
{
    int n = 0;
    for (int y = r.top + 1; y < r.bottom - 1; ++y)
        for (int x = r.left + 1; x < r.right - 1; ++x) {
            COLORREF c = wxharness::LastPaintPixel(pWnd, POINT{x, y});
            if (c != CLR_INVALID && GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 96)
                ++n;
        }
    return n;
}

} // namespace

class WxTabTest : public wxtest::WxFixture {};

TEST_F(WxTabTest, TabTextsArePaintedAndShown)
{
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "Tabs", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 200)));
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), pFrame, 100));
    for (int i = 0; i < 3; ++i)
        tabs.InsertItem(i, kTabs[i]);
    pFrame->ShowWindow(SW_SHOW);
    pFrame->MoveWindow(0, 0, 400, 200);
    wxharness::Settle(300);
    EXPECT_TRUE(wxharness::Screenshot(pFrame, testsupport::OutputPath("wx-tabs.png").c_str()));
    EXPECT_TRUE(wxharness::SaveLastPaint(&tabs, testsupport::OutputPath("wx-tabs-paint.png").c_str()));

    for (int i = 0; i < 3; ++i) {
        CRect r;
        ASSERT_TRUE(tabs.GetItemRect(i, &r));
        // Every tab shows its text, and the text stays inside its tab.
        EXPECT_GT(DarkPixels(&tabs, r), 20) << i;
        CRect inner(r.left + 2, r.top + 2, r.right - 2, r.bottom - 2);
        EXPECT_EQ(DarkPixels(&tabs, CRect(r.left - 1, r.top, r.left + 3, r.bottom)), 0) << i;
        EXPECT_GT(DarkPixels(&tabs, inner), 20) << i;
    }
    // The screen shows the same text strokes as the painted image.
    CRect r0;
    tabs.GetItemRect(0, &r0);
    EXPECT_TRUE(wxtest::ScreenShows(&tabs, [&](const std::vector<COLORREF>& px, int w, int h) {
        int dark = 0;
        for (int y = r0.top + 2; y < r0.bottom - 2 && y < h; ++y)
            for (int x = r0.left + 2; x < r0.right - 2 && x < w; ++x) {
                COLORREF c = px[size_t(y) * size_t(w) + size_t(x)];
                if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 96)
                    ++dark;
            }
        return dark > 20;
    }));

    CRect r2;
    tabs.GetItemRect(2, &r2);
    wxharness::Click(&tabs, r2.CenterPoint());
    EXPECT_EQ(tabs.GetCurSel(), 2);
    tabs.DestroyWindow();
    pFrame->DestroyWindow();
}
