// A frame with a static 1 x 2 splitter whose right pane is a 2 x 1 splitter, as the
// catalog window builds it, and a derived splitter that hides and shows a row.
#include <gtest/gtest.h>

#include <algorithm>

#include "testsupport/Output.h"
#include "uitest/WxTestSupport.h"
#include "ui/FrameWnd.h"
#include "uictl/PaintDC.h"
#include "uictl/SplitterWnd.h"
#include "ui/View.h"
#include "uitest/WxHarness.h"
#include "wx/WxBackend.h"

namespace {

// A pane that fills itself with one colour.
class CColourView : public CView {
    DECLARE_DYNCREATE(CColourView)
public:
    void OnDraw(CDC* pDC) override
    {
        CRect r;
        GetClientRect(&r);
        CBrush b;
        b.CreateSolidBrush(Colour());
        pDC->FillRect(&r, &b);
    }
    // The derived views replace only the colour; the painting in OnDraw is shared.
    virtual COLORREF Colour() const { return RGB(200, 0, 0); }
};
IMPLEMENT_DYNCREATE(CColourView, CView)

class CGreenView : public CColourView {
    DECLARE_DYNCREATE(CGreenView)
public:
    COLORREF Colour() const override { return RGB(0, 160, 0); }
};
IMPLEMENT_DYNCREATE(CGreenView, CColourView)

class CBlueView : public CColourView {
    DECLARE_DYNCREATE(CBlueView)
public:
    COLORREF Colour() const override { return RGB(0, 0, 220); }
};
IMPLEMENT_DYNCREATE(CBlueView, CColourView)

// Hides a row by moving its panes past the last row and renumbering the rows below.
class CHidingSplitter : public CSplitterWnd {
public:
    // Row to be put back by ShowRow, or -1 when none is hidden. There is room for one row only, so
    // HideRow and ShowRow must alternate.
    int m_nHiddenRow = -1;

    // A pane's place is its control ID, so rows move by changing IDs. With two rows and row 0
    // hidden, the upper pane gets AFX_IDW_PANE_FIRST + 2 and the lower one takes the ID of row 0.
    void HideRow(int row)
    {
        m_nHiddenRow = row;
        for (int c = 0; c < m_nCols; ++c) {
            CWnd* pHidden = GetPane(row, c);
            pHidden->ShowWindow(SW_HIDE);
            pHidden->SetDlgCtrlID(AFX_IDW_PANE_FIRST + c * 16 + m_nRows);
            // The hidden pane has already given up its ID, and going upwards each pane takes the
            // one just freed, so no two panes share an ID.
            for (int r = row + 1; r < m_nRows; ++r)
                GetPane(r, c)->SetDlgCtrlID(IdFromRowCol(r - 1, c));
        }
        m_nRows--;
        // Keeps the hidden row's size in the entry that the reduced count no longer covers;
        // ShowRow reads it from there.
        m_pRowInfo[m_nRows].nCurSize = m_pRowInfo[row].nCurSize;
        RecalcLayout();
    }

    void ShowRow()
    {
        int row = m_nHiddenRow;
        m_nHiddenRow = -1;
        // Must be read before the count grows, while m_nRows still points at the entry that
        // HideRow filled.
        int saved = m_pRowInfo[m_nRows].nCurSize;
        // Raised before the lookup below, because HideRow built the hidden pane's ID from the
        // count before its own decrement.
        m_nRows++;
        for (int c = 0; c < m_nCols; ++c) {
            CWnd* pShown = GetDlgItem(AFX_IDW_PANE_FIRST + c * 16 + m_nRows);
            pShown->ShowWindow(SW_SHOWNA);
            // Goes from the last row up, the reverse of HideRow, so that each pane moves to an ID
            // already free. The shown pane then takes the ID left open at its old row.
            for (int r = m_nRows - 2; r >= row; --r)
                GetPane(r, c)->SetDlgCtrlID(IdFromRowCol(r + 1, c));
            pShown->SetDlgCtrlID(IdFromRowCol(row, c));
        }
        // Layout takes nIdealSize as the wish and writes nCurSize as the result. Reading one and
        // writing the other lets the sizes shift down a row without overwriting a value still
        // needed.
        for (int r = row + 1; r < m_nRows; ++r)
            m_pRowInfo[r].nIdealSize = m_pRowInfo[r - 1].nCurSize;
        m_pRowInfo[row].nIdealSize = saved;
        RecalcLayout();
    }
};

class CPanesFrame : public CFrameWnd {
public:
    CSplitterWnd m_outer;
    CHidingSplitter m_inner;

    // Builds the panes from the outside in, since the inner splitter needs the outer one as its
    // parent. Returning FALSE at any step makes the creation of the frame fail.
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        if (!m_outer.CreateStatic(this, 1, 2))
            return FALSE;
        if (!m_outer.CreateView(0, 0, RUNTIME_CLASS(CColourView), CSize(150, 50), pContext))
            return FALSE;
        // The inner splitter becomes the right pane by carrying the ID of row 0, column 1; no
        // CreateView call is made for that cell.
        if (!m_inner.CreateStatic(&m_outer, 2, 1, WS_CHILD | WS_VISIBLE | WS_BORDER, m_outer.IdFromRowCol(0, 1)))
            return FALSE;
        if (!m_inner.CreateView(0, 0, RUNTIME_CLASS(CGreenView), CSize(0, 120), pContext))
            return FALSE;
        return m_inner.CreateView(1, 0, RUNTIME_CLASS(CBlueView), CSize(0, 0), pContext);
    }
};

// Goes through screen coordinates, so panes at different depths of nesting can be compared in one
// system.
CRect ClientRectIn(CWnd* pWnd, CWnd* pFrame)
{
    CRect r;
    pWnd->GetWindowRect(&r);
    pFrame->ScreenToClient(&r);
    return r;
}

// The toolkit's window stands where the object says.
void ExpectMirrored(CWnd* pWnd)
{
    CWxWnd* b = CWxWnd::FromObject(pWnd);
    ASSERT_NE(b, nullptr);
    CRect r;
    pWnd->GetClientRect(&r);
    wxSize sz = b->Window()->GetSize();
    EXPECT_EQ(sz.x, r.Width());
    EXPECT_EQ(sz.y, r.Height());
    // IsShown tells only the window's own state, while IsWindowVisible also needs visible parents;
    // the two agree here because the frame is shown.
    EXPECT_EQ(b->Window()->IsShown(), pWnd->IsWindowVisible() != FALSE);
    CRect w;
    pWnd->GetWindowRect(&w);
    pWnd->GetParent()->ScreenToClient(&w);
    // The toolkit gives a position relative to the parent, hence the conversion through GetParent
    // and not through the frame.
    EXPECT_EQ(b->Window()->GetPosition(), wxPoint(w.left, w.top));
}

} // namespace

class WxSplitterTest : public wxtest::WxFixture {};

TEST_F(WxSplitterTest, NestedStaticSplittersHideAndShowARow)
{
    CPanesFrame* pFrame = new CPanesFrame;
    CCreateContext context;
    ASSERT_TRUE(pFrame->Create(nullptr, "Panes", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400), nullptr, nullptr, 0,
                               &context));
    pFrame->ShowWindow(SW_SHOW);
    pFrame->MoveWindow(0, 0, 600, 400);
    wxharness::Settle(300);

    CWnd* pTree = pFrame->m_outer.GetPane(0, 0);
    CWnd* pTop = pFrame->m_inner.GetPane(0, 0);
    CWnd* pBottom = pFrame->m_inner.GetPane(1, 0);
    ASSERT_TRUE(pTree && pTop && pBottom);
    // The first pane of the outer splitter is the frame's first view.
    EXPECT_EQ(pFrame->GetDescendantWindow(AFX_IDW_PANE_FIRST), pTree);

    CRect client;
    pFrame->GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(600, 400));
    CRect rTree = ClientRectIn(pTree, pFrame), rTop = ClientRectIn(pTop, pFrame), rBottom = ClientRectIn(pBottom, pFrame);
    EXPECT_EQ(rTree, CRect(0, 0, 150, 400));
    // The left pane's 150 pixels plus a bar of 6. In the inner splitter the lower pane likewise
    // starts at 120 + 6 = 126.
    EXPECT_EQ(rTop.left, 156);
    EXPECT_EQ(rTop.Height(), 120);
    EXPECT_EQ(rBottom.top, rTop.bottom + 6);
    EXPECT_EQ(rBottom.bottom, 400);
    ExpectMirrored(pTop);
    ExpectMirrored(pBottom);
    EXPECT_TRUE(wxharness::Screenshot(pFrame, testsupport::OutputPath("wx-splitter-frame.png").c_str()));
    EXPECT_EQ(wxharness::LastPaintPixel(pTop, POINT{5, 5}), RGB(0, 160, 0));
    // This point lies right of 156 and above 120, in the upper right pane. It is tested again
    // after hiding, when it must be blue, and after showing, when it must be green again.
    EXPECT_TRUE(wxtest::ScreenShowsAt(pFrame, POINT{300, 60}, RGB(0, 160, 0)));

    pFrame->m_inner.HideRow(0);
    wxharness::Settle(150);
    EXPECT_FALSE(pTop->IsWindowVisible());
    EXPECT_EQ(pFrame->m_inner.GetRowCount(), 1);
    EXPECT_EQ(pFrame->m_inner.GetPane(0, 0), pBottom);
    EXPECT_EQ(pFrame->m_inner.GetDlgItem(AFX_IDW_PANE_FIRST + 2), pTop); // past the two rows
    CRect rAlone = ClientRectIn(pBottom, pFrame);
    EXPECT_EQ(rAlone.top, 0);
    EXPECT_EQ(rAlone.bottom, 400);
    ExpectMirrored(pTop);
    ExpectMirrored(pBottom);
    EXPECT_EQ(wxharness::LastPaintPixel(pBottom, POINT{5, 390}), RGB(0, 0, 220));
    EXPECT_TRUE(wxharness::Screenshot(pFrame, testsupport::OutputPath("wx-splitter-hidden-row.png").c_str()));
    // The screen shows the lower pane where the hidden row was.
    EXPECT_TRUE(wxtest::ScreenShowsAt(pBottom, POINT{5, 5}, RGB(0, 0, 220)));
    EXPECT_TRUE(wxtest::ScreenShowsAt(pFrame, POINT{300, 60}, RGB(0, 0, 220)));

    pFrame->m_inner.ShowRow();
    wxharness::Settle(150);
    EXPECT_TRUE(pTop->IsWindowVisible());
    EXPECT_EQ(pFrame->m_inner.GetPane(0, 0), pTop);
    EXPECT_EQ(pFrame->m_inner.GetPane(1, 0), pBottom);
    EXPECT_EQ(ClientRectIn(pTop, pFrame).Height(), 120);
    EXPECT_EQ(ClientRectIn(pBottom, pFrame), rBottom);
    ExpectMirrored(pTop);
    EXPECT_TRUE(wxharness::Screenshot(pFrame, testsupport::OutputPath("wx-splitter-row-shown.png").c_str()));
    EXPECT_TRUE(wxtest::ScreenShowsAt(pFrame, POINT{300, 60}, RGB(0, 160, 0)));

    pFrame->DestroyWindow();
}

TEST_F(WxSplitterTest, DraggingABarResizesTheRows)
{
    CPanesFrame* pFrame = new CPanesFrame;
    CCreateContext context;
    ASSERT_TRUE(pFrame->Create(nullptr, "Drag", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300), nullptr, nullptr, 0,
                               &context));
    pFrame->ShowWindow(SW_SHOW);
    pFrame->MoveWindow(0, 0, 500, 300);
    wxharness::Settle(150);
    CHidingSplitter& s = pFrame->m_inner;
    int cur = 0, minSize = 0;
    s.GetRowInfo(0, cur, minSize);
    ASSERT_EQ(cur, 120);
    // Press on the bar, move 30 pixels down, let go.
    s.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(20, 122));
    s.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(20, 152));
    s.SendMessage(WM_LBUTTONUP, 0, MAKELONG(20, 152));
    s.GetRowInfo(0, cur, minSize);
    // The row grows by the distance moved, 152 - 122 = 30, giving 120 + 30 = 150. The press at y
    // 122 hits the bar, which covers 120 to 126.
    EXPECT_EQ(cur, 150);
    // Letting go of the button must also end the mouse capture, or later mouse messages would
    // still go to the splitter.
    EXPECT_EQ(::GetCapture(), nullptr);
    pFrame->DestroyWindow();
}
