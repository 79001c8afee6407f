// A template whose frame is a top-level frame window (not an MDI child), opened
// hidden and run as a modal picker, as a plug-in's own library window is.
#include "ProgramFixture.h"

#include "ui/Ui.h"

namespace uitest {
namespace {

class CPickerFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CPickerFrame)
public:
    BOOL m_bModal = FALSE;
    void ActivateFrame(int nCmdShow = -1) override
    {
        m_bModal = TRUE;
        CFrameWnd::ActivateFrame(nCmdShow);
    }
    BOOL ContinueModal() override { return m_bModal && CFrameWnd::ContinueModal(); }

protected:
    // While picking, closing only ends the pick; the window stays.
    afx_msg void OnClose()
    {
        if (m_bModal)
            m_bModal = FALSE;
        else
            CFrameWnd::OnClose();
    }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CPickerFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CPickerFrame, CFrameWnd)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

class TopFrame : public ProgramFixture {
protected:
    TopFrame()
    {
        m_pPicker = new CTestTemplate(105, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CPickerFrame),
                                      RUNTIME_CLASS(CTestView));
    }
    ~TopFrame() override { delete m_pPicker; }
    CTestTemplate* m_pPicker;
};

TEST_F(TopFrame, HiddenWindowPicksModallyThenCloses)
{
    CTestDoc* pDoc = static_cast<CTestDoc*>(m_pPicker->OpenDocumentFile("/tmp/lib.nomra", FALSE));
    ASSERT_NE(pDoc, nullptr);
    CTestView* pView = FirstView(pDoc);
    CPickerFrame* pFrame = static_cast<CPickerFrame*>(pView->GetParentFrame());
    EXPECT_EQ(pFrame->GetParent(), nullptr);
    EXPECT_FALSE(pFrame->IsWindowVisible());
    pFrame->ShowWindow(SW_HIDE);
    pDoc->SendInitialUpdate();
    EXPECT_EQ(pView->m_nInitial, 1);

    // Commands of a top-level frame: view, document, template, frame, application.
    Events().clear();
    pFrame->SendMessage(WM_COMMAND, 102, 0);
    pFrame->SendMessage(WM_COMMAND, 105, 0);
    EXPECT_EQ(Events(), (std::vector<std::string>{"template:102", "application:105"}));

    // A pick: shown and modal until the close button, which only ends the pick.
    pFrame->ActivateFrame();
    EXPECT_TRUE(pFrame->IsWindowVisible());
    pFrame->PostMessage(WM_CLOSE);
    EXPECT_EQ(pFrame->RunModalLoop(), -1);
    EXPECT_FALSE(pFrame->m_bModal);
    ASSERT_EQ(CTestDoc::s_alive, 1);

    // A pick ended by the document's choice.
    pFrame->ActivateFrame();
    pFrame->PostMessage(WM_COMMAND, 100);
    AfxGetUiHooks().getMessage = [&](MSG& msg) {
        BOOL got = AfxTakePostedMessage(msg);
        if (got && msg.message == WM_COMMAND)
            pFrame->EndModalLoop(1203);
        return got;
    };
    EXPECT_EQ(pFrame->RunModalLoop(), 1203);
    pFrame->m_bModal = FALSE;

    // Closing outside a pick closes the window and its document.
    pFrame->SendMessage(WM_CLOSE);
    EXPECT_EQ(CTestDoc::s_alive, 0);
    EXPECT_TRUE(m_pPicker->GetDocuments().empty());
}

TEST_F(TopFrame, ChildFrameWithoutMDIFrameIsNotCreated)
{
    m_app->m_pMainWnd = nullptr;
    EXPECT_EQ(Open("/tmp/a.nomra"), nullptr);
    EXPECT_EQ(CTestDoc::s_alive, 0);
    m_app->m_pMainWnd = m_pMainFrame;
}

} // namespace
} // namespace uitest
