/*
 * Reads and writes the report settings in the application profile and passes help requests on with
 * an empty topic list.
 */
#include "catalogview/ReportProfile.h"

#include "ui/WinApp.h"
#include "ui/Wnd.h"

namespace ReportProfile {

// Without an application object the setting's own default is returned, whereas Put then silently
// stores nothing.
int Get(const Value& value)
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? int(pApp->GetProfileInt(kSection, value.name, value.nDefault)) : value.nDefault;
}

void Put(const Value& value, int nValue)
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileInt(kSection, value.name, nValue);
}

void ShowPageHelp(CWnd* pPage, UINT nCmd)
{
    // Control id / topic pairs, ending with a zero pair: none.
    static const DWORD kNoTopics[2] = {0, 0};
    if (pPage)
        pPage->WinHelp(reinterpret_cast<DWORD_PTR>(kNoTopics), nCmd);
}

} // namespace ReportProfile
