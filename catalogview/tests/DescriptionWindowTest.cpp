// The description pane on a display with WebKit: a page of the sample library
// shown with its picture in the "Html" tab, a link clicked in it selecting
// another item, and Back; screenshots to look at.
#include <cstdlib>
#include <filesystem>

#include "CatalogFixture.h"
#include "catalogview/CtlgHtmlView.h"
#include "catalogview/FullDscView.h"
#include "catalogview/Hints.h"
#include "catalogview/resource.h"
#include "framework/Codepage.h"
#include "nomralib32/catalogs/CtlgItem.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "uitest/WxHarness.h"
#include "uitest/WxTestSupport.h"
#include "uitest/WxWebHarness.h"
#include "uiwebview/WxWebView.h"
#include "testsupport/Output.h"

namespace cvtest {
namespace {

using testsupport::OutputPath;

// The toolkit session first, then the web page view for the "Html" tab.
struct SessionFirst : wxtest::SessionStarter {
    SessionFirst() { AfxInstallWxWebView(); }
};

// A view of the document that records the items of the "go to" hints.
class CGotoRecorder : public CView {
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM lHint, CObject* pHint) override
    {
        if (lHint == HINT_GOTO_ITEM)
            m_items.push_back(static_cast<Nomra::CCtlgItem*>(pHint));
    }
    std::vector<Nomra::CCtlgItem*> m_items;
};

class DescriptionWindow : public SessionFirst, public CatalogFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bSession) << "no display";
        m_pMainFrame->MoveWindow(0, 0, 1000, 760);
        m_pDoc = Open(NOMRA_SAMPLE_LIBRARY);
        ASSERT_NE(m_pDoc, nullptr);
        m_pFrame = FrameOf(m_pDoc);
        m_pFrame->MDIMaximize();
        m_pTabs = static_cast<CDescriptionTabView*>(m_pFrame->m_wndInnerSplitter.GetPane(1, 0));
        m_pHtml = m_pTabs->m_pHtmlView;
        m_pDoc->AddView(&m_recorder);
        // The lower pane tall enough for a page.
        m_pFrame->m_wndInnerSplitter.SetRowInfo(0, 150, 0);
        m_pFrame->m_wndInnerSplitter.RecalcLayout();
        wxharness::Settle(300);
        // The "Html" tab, clicked as the user does.
        CRect tab;
        ASSERT_TRUE(m_pTabs->m_pTabCtrl->GetItemRect(1, &tab));
        wxharness::Click(m_pTabs->m_pTabCtrl, tab.CenterPoint());
        wxharness::Settle(200);
        ASSERT_EQ(m_pTabs->m_pTabCtrl->GetCurSel(), 1);
    }
    void TearDown() override
    {
        if (m_pDoc)
            m_pDoc->RemoveView(&m_recorder);
        wxharness::Settle(50);
    }

    Nomra::CCtlgItem* Item(UINT code) { return m_pFrame->m_pCtlgTree->FindEx(code, 0); }
    // The symbol list pane selects an item.
    void Select(Nomra::CCtlgItem* pItem)
    {
        m_pDoc->UpdateAllViews(dynamic_cast<CView*>(m_pFrame->m_wndInnerSplitter.GetPane(0, 0)),
                               HINT_SHOW_DESCRIPTION, pItem);
    }
    bool WaitLoaded()
    {
        for (int i = 0; i < 100; ++i) {
            wxharness::Settle(100);
            if (wxharness::WebLoaded(&m_pHtml->Browser()))
                return true;
        }
        return false;
    }
    std::string Script(const char* script)
    {
        std::string result;
        EXPECT_TRUE(wxharness::WebRunScript(&m_pHtml->Browser(), script, result)) << script;
        return cp1251::FromUtf8(result);
    }

    CNomraDoc* m_pDoc = nullptr;
    CNomraFrame* m_pFrame = nullptr;
    CDescriptionTabView* m_pTabs = nullptr;
    CCtlgHtmlView* m_pHtml = nullptr;
    CGotoRecorder m_recorder;
};

TEST_F(DescriptionWindow, APageIsShownWithItsPictureAndALinkSelectsAnotherItem)
{
    ASSERT_NE(Item(2013), nullptr);
    Select(Item(2013));
    ASSERT_TRUE(WaitLoaded());
    wxharness::Settle(300);
    EXPECT_EQ(Script("document.title"), "Надвиг");
    // The picture came from the page's own parts.
    EXPECT_EQ(Script("String(document.images.length > 0 && document.images[0].complete && "
                     "document.images[0].naturalWidth)"),
              "240");
    ASSERT_TRUE(wxharness::Screenshot(m_pMainFrame, OutputPath("description-2013.png").c_str()));
    // The picture's grey border is on the screen.
    int border = 0;
    for (int attempt = 0; attempt < 25 && border <= 600; ++attempt) {
        std::vector<COLORREF> px;
        int w = 0, h = 0;
        ASSERT_TRUE(wxharness::ScreenImage(&m_pHtml->Browser(), px, w, h));
        border = 0;
        for (COLORREF c : px)
            border += c == RGB(0x99, 0x99, 0x99);
        if (border <= 600)
            wxharness::Settle(300);
    }
    EXPECT_GT(border, 600);

    // Page 120 links to 3128: the link clicked with the pointer.
    Select(Item(120));
    ASSERT_TRUE(WaitLoaded());
    wxharness::Settle(300);
    const std::string where = Script(
        "(function(){var a=document.querySelector('a[href*=\"3128\"]');var r=a.getBoundingClientRect();"
        "return Math.round(r.left+6)+','+Math.round(r.top+r.height/2);})()");
    const size_t comma = where.find(',');
    ASSERT_NE(comma, std::string::npos) << where;
    ASSERT_TRUE(wxharness::Screenshot(m_pMainFrame, OutputPath("description-120.png").c_str()));
    m_recorder.m_items.clear();
    // Another test program's window may lie over this one for a moment: the
    // click is tried again then.
    for (int attempt = 0; attempt < 5 && m_recorder.m_items.empty(); ++attempt) {
        wxharness::PointerClick(&m_pHtml->Browser(),
                                CPoint(std::atoi(where.c_str()), std::atoi(where.c_str() + comma + 1)));
        for (int i = 0; i < 20 && m_recorder.m_items.empty(); ++i)
            wxharness::Settle(100);
    }
    ASSERT_EQ(m_recorder.m_items, std::vector<Nomra::CCtlgItem*>{Item(3128)});
    // The tree pane moved to the link's item and the description followed.
    EXPECT_EQ(m_pHtml->m_pLastShownItem, Item(3128));
    // The click made the HTML tab the active view: Back is offered once the
    // selection that follows is shown.
    EXPECT_EQ(m_pFrame->GetActiveView(), static_cast<CView*>(m_pHtml));
    ASSERT_TRUE(WaitLoaded());
    wxharness::Settle(300);
    EXPECT_EQ(Script("document.title"), "Келловейский ярус");
    ASSERT_TRUE(wxharness::Screenshot(m_pMainFrame, OutputPath("description-3128.png").c_str()));
    EXPECT_TRUE(UpdateOf(ID_HTML_BACK).m_bEnabled);
    m_recorder.m_items.clear();
    m_pMainFrame->SendMessage(WM_COMMAND, ID_HTML_BACK);
    EXPECT_EQ(m_recorder.m_items, std::vector<Nomra::CCtlgItem*>{Item(120)});
}

TEST_F(DescriptionWindow, TheTextTabShowsTheLongTextOfTheItem)
{
    // The first item of the catalog with a long text.
    Nomra::CCtlgItem* pItem = nullptr;
    for (INT_PTR i = 0; i < m_pFrame->m_pCtlgTree->GetSize() && !pItem; ++i)
        if (!m_pFrame->m_pCtlgTree->GetAt(i)->m_strComment.IsEmpty())
            pItem = m_pFrame->m_pCtlgTree->GetAt(i);
    ASSERT_NE(pItem, nullptr);
    CRect tab;
    ASSERT_TRUE(m_pTabs->m_pTabCtrl->GetItemRect(0, &tab));
    wxharness::Click(m_pTabs->m_pTabCtrl, tab.CenterPoint());
    Select(pItem);
    CFullDscView* pText = m_pTabs->m_pFullDscView;
    ASSERT_TRUE(pText->IsWindowVisible());
    EXPECT_FALSE(m_pHtml->IsWindowVisible());
    int ink = 0;
    for (int attempt = 0; attempt < 25 && ink < 50; ++attempt) {
        wxharness::Settle(200);
        std::vector<COLORREF> px;
        int w = 0, h = 0;
        ASSERT_TRUE(wxharness::ScreenImage(pText, px, w, h));
        ink = 0;
        for (COLORREF c : px)
            ink += c != RGB(255, 255, 255);
    }
    EXPECT_GE(ink, 50);
    ASSERT_TRUE(wxharness::Screenshot(m_pMainFrame, OutputPath("description-text.png").c_str()));
}

TEST_F(DescriptionWindow, PagesReachNothingButTheirOwnParts)
{
    Select(Item(2013));
    ASSERT_TRUE(WaitLoaded());
    // Scripts of the page do not run; other schemes are refused.
    EXPECT_EQ(Script("String(document.querySelectorAll('script').length)"), "0");
    const CString before = m_pHtml->GetLocationURL();
    Script("location.href='file:///etc/passwd'; 'x'");
    wxharness::Settle(500);
    EXPECT_EQ(m_pHtml->GetLocationURL(), before);
    EXPECT_EQ(Script("document.title"), "Надвиг");
    // A picture from outside is blocked by the page's policy.
    Script("var i=new Image(); i.id='outside'; i.src='file:///usr/share/pixmaps/debian-logo.png';"
           "document.body.appendChild(i); 'x'");
    wxharness::Settle(500);
    EXPECT_EQ(Script("String(document.getElementById('outside').naturalWidth)"), "0");
}

} // namespace
} // namespace cvtest
