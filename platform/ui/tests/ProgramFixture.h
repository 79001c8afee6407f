// A running program for the tests: its resources and module state, the
// application, the MDI main frame and one document template, with message
// boxes recorded and the profile kept in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "TestClasses.h"
#include "testsupport/Files.h"
#include "framework/MessageBox.h"
#include "ui/MessageQueue.h"
#include "ui/ModuleState.h"
#include "ui/UiHooks.h"

namespace uitest {

extern const char kDocString[];

class ProgramFixture : public ::testing::Test {
protected:
    ProgramFixture();
    ~ProgramFixture() override;

    // Opens a document through the template (the open hook answers TRUE).
    CTestDoc* Open(const char* path, BOOL bMakeVisible = TRUE);
    CTestView* FirstView(CDocument* pDoc);

    testsupport::TempDir m_temp;  // the profile, removed last
    const std::string m_configDir = m_temp.Path();
    CResourceModule m_resources{"uitest"};
    AFX_MODULE_STATE m_state{"uitest", &m_resources, FALSE};
    AFX_MAINTAIN_STATE m_scope{&m_state};
    CMessageRecorder m_messages;
    std::unique_ptr<CTestApp> m_app;
    CTestMainFrame* m_pMainFrame = nullptr;
    CTestTemplate* m_pTemplate = nullptr;
};

} // namespace uitest
