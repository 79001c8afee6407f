// A scroll view painting through our device context: the window's image is read back.
#include <gtest/gtest.h>

#include "testsupport/Output.h"
#include "uitest/WxTestSupport.h"
#include "ui/FrameWnd.h"
#include "uictl/ScrollView.h"
#include "uitest/WxHarness.h"
#include "wx/WxBackend.h"

namespace {

// Checks that a scroll view draws in document coordinates while its window shows the part at the
// scroll position. The frame creates the view from the runtime class in the create context, and
// InitialUpdateFrame then leads to OnInitialUpdate, which sets the scroll sizes that later
// scrolling relies on. The test scrolls, lets events run and reads pixels from the last painted
// image.
class CSquareView : public CScrollView {
    DECLARE_DYNCREATE(CSquareView)
public:
    // One pixel per unit, a document of 1000 by 1000, pages of 100 and lines of 10. The line size
    // is what moves the position from 280 to 290 at the end of the test.
    void OnInitialUpdate() override { SetScrollSizes(MM_TEXT, CSize(1000, 1000), CSize(100, 100), CSize(10, 10)); }
    void OnDraw(CDC* pDC) override
    {
        CBrush red;
        red.CreateSolidBrush(RGB(255, 0, 0));
        CRect square(300, 300, 340, 340);
        pDC->FillRect(&square, &red);
        pDC->MoveTo(0, 0);
        pDC->LineTo(1000, 0);
    }
};
IMPLEMENT_DYNCREATE(CSquareView, CScrollView)

} // namespace

class WxScrollViewTest : public wxtest::WxFixture {};

TEST_F(WxScrollViewTest, PaintsDocumentCoordinatesAtTheScrollPosition)
{
    CFrameWnd* pFrame = new CFrameWnd;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CSquareView);
    ASSERT_TRUE(pFrame->Create(nullptr, "Scroll", WS_OVERLAPPEDWINDOW, CRect(0, 0, 240, 240), nullptr, nullptr, 0,
                               &context));
    pFrame->InitialUpdateFrame(nullptr, TRUE);
    pFrame->MoveWindow(0, 0, 240, 240);
    CSquareView* pView = static_cast<CSquareView*>(pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    ASSERT_NE(pView, nullptr);
    pView->Invalidate();
    wxharness::Settle(200);

    EXPECT_EQ(wxharness::LastPaintPixel(pView, POINT{20, 20}), RGB(255, 255, 255));
    // This pixel lies on the line that OnDraw draws along the top edge of the document.
    EXPECT_EQ(wxharness::LastPaintPixel(pView, POINT{20, 0}), RGB(0, 0, 0));
    EXPECT_TRUE(::AfxIsScrollBarVisible(pView->m_hWnd, SB_VERT));

    pView->ScrollToPosition(POINT{290, 280});
    EXPECT_EQ(pView->GetScrollPosition(), CPoint(290, 280));
    // The new position can be read at once, but the image only changes when the pending paint has
    // run.
    wxharness::Settle(200);
    // Document point (300, 300) is now at client point (10, 20).
    EXPECT_EQ(wxharness::LastPaintPixel(pView, POINT{10, 20}), RGB(255, 0, 0));
    // Client x 9 is document x 9 + 290 = 299, one pixel left of the square; below, client y 19 is
    // document y 19 + 280 = 299, one above it.
    EXPECT_EQ(wxharness::LastPaintPixel(pView, POINT{9, 20}), RGB(255, 255, 255));
    EXPECT_EQ(wxharness::LastPaintPixel(pView, POINT{10, 19}), RGB(255, 255, 255));
    EXPECT_EQ(CWxWnd::FromObject(pView)->Window()->GetScrollPos(wxVERTICAL), 280);
    EXPECT_TRUE(wxharness::SaveLastPaint(pView, testsupport::OutputPath("wx-scrollview.png").c_str()));

    // A scroll-bar click goes through WM_VSCROLL: one line is 10 pixels.
    pView->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(pView->GetScrollPosition(), CPoint(290, 290));
    pFrame->DestroyWindow();
}
