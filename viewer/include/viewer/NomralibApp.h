// CNomralibApp: the viewer's application object. Starts the catalog browser,
// creates the main frame, opens the library named on the command line and
// handles the About and settings commands.
#pragma once

#include "ui/CommandLineInfo.h"
#include "ui/WinApp.h"

class CNomralibApp : public CWinApp {
public:
    CNomralibApp();

    BOOL InitInstance() override;

    // The shell command after the viewer's rules: a file name is always opened
    // (also when printing was asked for); no file name and "new" starts empty.
    static void AdjustShellCommand(CCommandLineInfo& cmdInfo);

    afx_msg void OnAppAbout();
    afx_msg void OnSettings();

protected:
    DECLARE_MESSAGE_MAP()
};
