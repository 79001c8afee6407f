// A running catalog browser for the tests: an application with its profile in a
// temporary folder, an MDI main frame, the template from InitCatalogview,
// recorded message boxes, and small libraries made through the model.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogview/Catalogview.h"
#include "catalogview/NomraDoc.h"
#include "catalogview/NomraDocTemplate.h"
#include "catalogview/NomraFrame.h"
#include "catalogview/CtlgTreeView.h"
#include "catalogview/GenericView.h"
#include "catalogview/DescriptionTabView.h"
#include "catalogview/PanePlaceholders.h"
#include "framework/MessageBox.h"
#include "ui/CmdUI.h"
#include "ui/MDIFrameWnd.h"
#include "testsupport/Files.h"
#include "ui/WinApp.h"

namespace cvtest {

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("CatalogTest") {}
};

// A view that only keeps the hints it hears, added to a frame beside its panes.
class CHintSpy : public CView {
    DECLARE_DYNCREATE(CHintSpy)
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM lHint, CObject*) override { m_hints.push_back(lHint); }
    std::vector<LPARAM> m_hints;
};
// The views of a list that are plain panes (they keep the hints they hear).
template <class Views>
std::vector<CPlainPaneView*> PlainPanes(const Views& views)
{
    std::vector<CPlainPaneView*> panes;
    for (CView* pView : views)
        if (CPlainPaneView* pPane = dynamic_cast<CPlainPaneView*>(pView))
            panes.push_back(pPane);
    return panes;
}

class CatalogFixture : public ::testing::Test {
protected:
    CatalogFixture();
    ~CatalogFixture() override;

    // The library opened through the template; NULL when it failed.
    CNomraDoc* Open(const std::string& path);
    // A new library answered with this path in the save dialog ("" cancels).
    CNomraDoc* New(const std::string& path);
    // The catalog window of a document (its first).
    static CNomraFrame* FrameOf(CDocument* pDoc);
    std::vector<CNomraFrame*> Frames() const;
    // A library file with one catalog of the given caption and items "name:level".
    std::string MakeLibrary(const std::string& name, const char* caption, const std::vector<std::string>& items);
    std::string TempPath(const std::string& name) const { return m_dir + "/" + name; }
    // The command's state as menus and buttons would show it.
    CCmdUI UpdateOf(UINT nID);
    // A hint spy in the frame, as a view of the document.
    static CHintSpy* AddSpy(CFrameWnd* pFrame, CDocument* pDoc);

    testsupport::TempDir m_temp;  // the profile and the library files, removed last
    const std::string m_dir = m_temp.Path();
    CMessageRecorder m_messages;
    std::unique_ptr<CTestApp> m_app;
    CMDIFrameWnd* m_pMainFrame = nullptr;
    CNomraDocTemplate* m_pTemplate = nullptr;
};

} // namespace cvtest
