/*
 * Shows message boxes with no owner window, taking the text directly or from a string resource.
 */
#include "ui/MessageBoxSink.h"

#include "ui/ResourceLoad.h"

int AfxUiMessageBox(const char* lpszText, const char* lpszCaption, UINT nType)
{
    return ::MessageBox(nullptr, lpszText, lpszCaption, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text = AfxGetResourceString(nIDPrompt);
    // UINT(-1) means no help id was given; the prompt id then serves as one.
    return AfxMessageBox(text, nType, nIDHelp == UINT(-1) ? nIDPrompt : nIDHelp);
}
