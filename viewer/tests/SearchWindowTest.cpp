// The search window on a display: the viewer with the sample library, the
// search command, a pattern typed into the box, the search button, a double
// click on a hit announcing it to the document's views, a help popup shown as
// a tip window, and a screenshot to look at.
#include <wx/wx.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/tipwin.h>

#define WXWIDGETS_CONVERSIONS

#include "ViewerFixture.h"
#include "testsupport/Output.h"
#include "uitest/WxTestSupport.h"
#include "catalogview/CtlgSearchDlg.h"
#include "catalogview/Hints.h"
#include "catalogview/resource.h"
#include "nomralib32/catalogs/CtlgItem.h"
#include "ui/Document.h"
#include "ui/View.h"
#include "uitest/WxHarness.h"
#include "uiwx/WxSession.h"

namespace viewertest {
namespace {

class CProbeView : public CView {
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM lHint, CObject* pHint) override { m_hints.push_back({lHint, pHint}); }
    std::vector<std::pair<LPARAM, CObject*>> m_hints;
};

class SearchOnScreen : public ::testing::Test, protected wxtest::SessionStarter, protected ViewerBase {
protected:
    void SetUp() override { ASSERT_TRUE(m_bSession) << "no display"; }
    void TearDown() override { wxharness::Settle(50); }

    CCtlgSearchDlg* SearchWindow() const
    {
        for (CWnd* p : MainFrame()->GetChildren())
            if (auto* d = dynamic_cast<CCtlgSearchDlg*>(p))
                return d;
        return nullptr;
    }
    // A tip window anywhere below the toolkit's top-level windows.
    static bool HasTip(wxWindow* w)
    {
        if (dynamic_cast<wxTipWindow*>(w) && w->IsShown())
            return true;
        for (wxWindow* c : w->GetChildren())
            if (HasTip(c))
                return true;
        return false;
    }
    static bool HasTipWindow()
    {
        for (wxWindow* w : wxTopLevelWindows)
            if (HasTip(w))
                return true;
        return false;
    }
    template <class T>
    static T* Widget(CWnd* pWnd)
    {
        return dynamic_cast<T*>(wxharness::WindowOf(pWnd));
    }
};

TEST_F(SearchOnScreen, TypedPatternListsHitsAndDoubleClickAnnouncesTheItem)
{
    ASSERT_TRUE(Start({NOMRA_SAMPLE_LIBRARY}));
    wxharness::Settle(300);
    ASSERT_EQ(CatalogWindows().size(), 1u);
    CNomraFrame* pFrame = CatalogWindows()[0];
    CDocument* pDoc = pFrame->GetActiveDocument();
    ASSERT_NE(pDoc, nullptr);
    CProbeView probe;
    pDoc->AddView(&probe);

    wxharness::Command(MainFrame(), ID_CTLGSEARCH);
    wxharness::Settle(300);
    CCtlgSearchDlg* d = SearchWindow();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->IsWindowVisible());

    // The user types into the box and clicks the button.
    wxComboBox* pBox = Widget<wxComboBox>(&d->m_wndPattern);
    ASSERT_NE(pBox, nullptr);
    // Texts of this file are cp1251, as the system's are.
    pBox->ChangeValue(AfxToWx("юрская"));
    wxCommandEvent typed(wxEVT_TEXT, pBox->GetId());
    typed.SetEventObject(pBox);
    typed.SetString(pBox->GetValue());
    pBox->GetEventHandler()->ProcessEvent(typed);
    wxButton* pButton = Widget<wxButton>(d->GetDlgItem(IDC_SEARCH_BUTTON));
    ASSERT_NE(pButton, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, pButton->GetId());
    click.SetEventObject(pButton);
    pButton->GetEventHandler()->ProcessEvent(click);
    wxharness::Settle(300);
    EXPECT_EQ(d->m_strPattern, "юрская");
    // The box keeps the pattern, now first in its list.
    EXPECT_EQ(AfxFromWx(pBox->GetValue()), "юрская");
    ASSERT_GE(pBox->GetCount(), 1u);
    EXPECT_EQ(AfxFromWx(pBox->GetString(0)), "юрская");
    ASSERT_GE(d->m_wndHits.GetItemCount(), 1);
    EXPECT_EQ(d->m_wndHits.GetItemText(0, 0), "Юрская система");
    CString status;
    d->GetDlgItemText(IDC_SEARCH_STATUS, status);
    EXPECT_EQ(status.Left(15), "Найдено знаков:");

    // The list on screen shows the hit; a double click (the list's activation) announces it.
    wxListCtrl* pList = Widget<wxListCtrl>(&d->m_wndHits);
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->GetItemCount(), d->m_wndHits.GetItemCount());
    EXPECT_EQ(AfxFromWx(pList->GetItemText(0)), "Юрская система");
    probe.m_hints.clear();
    wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, pList->GetId());
    activate.m_itemIndex = 0;
    activate.SetEventObject(pList);
    pList->GetEventHandler()->ProcessEvent(activate);
    // The views get hint 16 with the hit; the tree pane, one of them, selects it (hint 10).
    auto sent = [&](LPARAM hint) {
        for (const auto& h : probe.m_hints)
            if (h.first == hint)
                return h.second;
        return static_cast<CObject*>(nullptr);
    };
    auto* pItem = dynamic_cast<Nomra::CCtlgItem*>(sent(HINT_GOTO_ITEM));
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->m_nCode, 120u);
    EXPECT_EQ(sent(HINT_SELECT_ITEM), pItem);

    // Help on the hit list comes up as a tip window.
    HELPINFO info{};
    info.iCtrlId = IDC_SEARCH_RESULTLIST;
    info.hItemHandle = d->m_wndHits.m_hWnd;
    info.MousePos = POINT{200, 200};
    d->SendMessage(WM_HELP, 0, LPARAM(&info));
    wxharness::Settle(200);
    EXPECT_TRUE(HasTipWindow());

    std::string shot = testsupport::OutputPath("search-window.png");
    EXPECT_TRUE(wxharness::Screenshot(d, shot.c_str()));
    pDoc->RemoveView(&probe);
}

} // namespace
} // namespace viewertest
