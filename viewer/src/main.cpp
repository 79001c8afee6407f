// The viewer program: the toolkit session, the program's resources, the one
// application object and the framework's entry.
#include "ViewerResources.h"
#include "ui/ModuleState.h"
#include "ui/WinApp.h"
#include "uiwx/WxSession.h"
#include "uiwebview/WxWebView.h"
#include "viewer/NomralibApp.h"

CNomralibApp theApp;

int main(int argc, char** argv)
{
    CWxSession session(argc, argv);
    if (!session.IsOk()) {
        fprintf(stderr, "Nomralib: no display to show the viewer on\n");
        return 1;
    }
    AfxInstallWxWebView();
    AfxSetResourceHandle(&ViewerResources(IsRussianInterface()));
    return AfxWinMain(argc, argv);
}
