/*
 * Answers screen size, icon size and work area queries from a replaceable provider function, asked
 * anew on each call; without one, a default-constructed AFX_SCREEN_METRICS is used.
 */
#include "ui/SystemMetrics.h"

namespace {

std::function<AFX_SCREEN_METRICS()>& Provider()
{
    // A local static is built on first use, so a provider can be set during static initialization.
    static std::function<AFX_SCREEN_METRICS()> provider;
    return provider;
}

} // namespace

void AfxSetScreenMetricsProvider(std::function<AFX_SCREEN_METRICS()> provider)
{
    Provider() = std::move(provider);
}

AFX_SCREEN_METRICS AfxGetScreenMetrics()
{
    return Provider() ? Provider()() : AFX_SCREEN_METRICS();
}

int GetSystemMetrics(int nIndex)
{
    AFX_SCREEN_METRICS m = AfxGetScreenMetrics();
    switch (nIndex) {
    case SM_CXSCREEN:
        return m.cxScreen;
    case SM_CYSCREEN:
        return m.cyScreen;
    case SM_CXICON:
        return m.cxIcon;
    case SM_CYICON:
        return m.cyIcon;
    default:
        return 0;
    }
}

// Supports SPI_GETWORKAREA only; other actions and a null pointer return FALSE with nothing
// written.
BOOL SystemParametersInfo(UINT uiAction, UINT, void* pvParam, UINT)
{
    if (uiAction != SPI_GETWORKAREA || !pvParam)
        return FALSE;
    *static_cast<RECT*>(pvParam) = AfxGetScreenMetrics().rcWork;
    return TRUE;
}
