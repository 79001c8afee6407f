// The windowing layer on wxWidgets (GTK). A CWxSession starts the toolkit, installs
// the window backend factory and the system hooks (message source, timers, file
// and folder dialogs, message boxes, clipboard, cursor position, dialog units) and
// takes them away again when it ends. Windows created while it lives are real.
#pragma once

#include "framework/CString.h"

class CWnd;

class CWxSession {
public:
    // argc/argv as main received them; FALSE from IsOk when there is no display.
    CWxSession(int argc = 0, char** argv = nullptr);
    ~CWxSession();
    CWxSession(const CWxSession&) = delete;
    CWxSession& operator=(const CWxSession&) = delete;

    bool IsOk() const { return m_bOk; }

    // Handles what the toolkit has queued (and posted messages) without waiting.
    static void Pump();
    // Handles events for about nMilliseconds.
    static void PumpFor(int nMilliseconds);

private:
    bool m_bOk = false;
};

// Text conversions at the edge: cp1251 <-> the toolkit's strings (UTF-8).
#ifdef WXWIDGETS_CONVERSIONS
#include <wx/string.h>
wxString AfxToWx(const char* lpsz);
CString AfxFromWx(const wxString& s);
#endif
