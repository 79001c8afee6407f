// The viewer's application object started in the test process: its resources in
// the program's module state, the profile and the desktop data in a temporary
// folder, message boxes recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ViewerResources.h"
#include "catalogview/NomraFrame.h"
#include "framework/Codepage.h"
#include "framework/MessageBox.h"
#include "ui/MessageQueue.h"
#include "ui/ModuleState.h"
#include "ui/SystemMetrics.h"
#include "ui/UiHooks.h"
#include "viewer/MainFrame.h"
#include "testsupport/Files.h"
#include "viewer/NomralibApp.h"

namespace viewertest {

class ViewerBase {
protected:
    ViewerBase()
    {
        setenv("XDG_CONFIG_HOME", (m_dir + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_dir + "/data").c_str(), 1);
        AfxSetResourceHandle(&ViewerResources(false));
        AfxClearPostedMessages();
        m_app.reset(new CNomralibApp);
    }
    ~ViewerBase()
    {
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->SendMessage(WM_CLOSE);
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
        AfxClearPostedMessages();
        AfxSetResourceHandle(nullptr);
    }

    // InitInstance with these arguments after the program's name.
    BOOL Start(const std::vector<std::string>& args)
    {
        std::vector<std::string> all{"Nomralib"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        m_app->SetCommandLine(int(argv.size()), argv.data());
        return m_app->InitApplication() && m_app->InitInstance();
    }
    CMainFrame* MainFrame() const { return static_cast<CMainFrame*>(m_app->m_pMainWnd); }
    std::vector<CNomraFrame*> CatalogWindows() const
    {
        std::vector<CNomraFrame*> list;
        if (CMainFrame* p = MainFrame())
            for (CMDIChildWnd* pChild : p->GetMDIChildren())
                if (pChild->IsKindOf(RUNTIME_CLASS(CNomraFrame)))
                    list.push_back(static_cast<CNomraFrame*>(pChild));
        return list;
    }

    testsupport::TempDir m_temp;  // the profile and the desktop data, removed last
    const std::string m_dir = m_temp.Path();
    CMessageRecorder m_messages;
    std::unique_ptr<CNomralibApp> m_app;
};

} // namespace viewertest
