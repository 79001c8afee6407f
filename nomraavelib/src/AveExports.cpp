// The script functions. Each switches to the plug-in's module state first,
// so the windows find this module's resources and profile.

#include <sys/stat.h>

#include "NomraAveDoc.h"
#include "NomraAveFrame.h"
#include "NomraavelibApp.h"
#include "Resources.h"
#include "WindowHandles.h"
#include "catalogview/NomraDocTemplate.h"
#include "ui/ModuleState.h"
#include "ui/View.h"

#define AVE_EXPORT extern "C" __attribute__((visibility("default")))

using nomraavelib::FindWindowHandle;

AVE_EXPORT int aveOpenNomralibWindow(const char* lpszPath)
{
    AFX_MANAGE_STATE(nomraavelib::ModuleState());
    struct stat st {};
    if (!lpszPath || stat(lpszPath, &st) != 0)
        return 0;
    // Never added to the application: it lives until the plug-in unloads.
    CNomraDocTemplate* pTemplate = new CNomraDocTemplate(
        nomraavelib::kDocResourceId, RUNTIME_CLASS(CNomraAveDoc), RUNTIME_CLASS(CNomraAveFrame), nullptr);
    nomraavelib::KeepTemplate(pTemplate);
    CNomraAveDoc* pDoc = dynamic_cast<CNomraAveDoc*>(pTemplate->OpenDocumentFile(lpszPath, FALSE));
    if (!pDoc)
        return 0;
    if (CFrameWnd* pFrame = pDoc->GetFirstFrame()) {
        pFrame->ShowWindow(SW_HIDE);
        pDoc->SendInitialUpdate();
    }
    const int nHandle = nomraavelib::AddWindowHandle(pDoc);
    if (!nHandle)
        pDoc->OnCloseDocument();
    return nHandle;
}

AVE_EXPORT int aveSelectSymbol(int nHandle)
{
    AFX_MANAGE_STATE(nomraavelib::ModuleState());
    CNomraAveDoc* pDoc = FindWindowHandle(nHandle);
    if (!pDoc)
        return -1;
    pDoc->m_nSelectedCode = -1;
    CNomraAveFrame* pFrame = dynamic_cast<CNomraAveFrame*>(pDoc->GetFirstFrame());
    if (!pFrame)
        return -1;
    pFrame->ActivateFrame();
    pFrame->RunModalLoop();
    // The window may have gone during the loop (its library closed).
    if (FindWindowHandle(nHandle) != pDoc)
        return -1;
    pFrame->ShowWindow(SW_HIDE);
    pFrame->m_bModal = FALSE;
    return pDoc->m_nSelectedCode;
}

AVE_EXPORT int aveCloseNomralibWindow(int nHandle)
{
    AFX_MANAGE_STATE(nomraavelib::ModuleState());
    if (nHandle <= 0)
        return 0;
    if (CNomraAveDoc* pDoc = FindWindowHandle(nHandle))
        if (CFrameWnd* pFrame = pDoc->GetFirstFrame())
            pFrame->SendMessage(WM_CLOSE);
    return 0;
}
