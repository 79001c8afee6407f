/*
 * Turns command line words, fed one at a time, into a shell command, a file name and run modes.
 * Flags match without regard to case and unknown ones change nothing. The word marked last settles
 * what depends on the whole line, so it must come at the end.
 */
#include "ui/CommandLineInfo.h"

namespace {

const char* const kFlags[] = {"p", "pt", "dde", "embedding", "automation",
                              "register", "regserver", "unregister", "unregserver"};

bool Is(const char* a, const char* b)
{
    return CString(a).CompareNoCase(b) == 0;
}

} // namespace

bool CCommandLineInfo::IsKnownFlag(const char* pszWord)
{
    for (const char* f : kFlags)
        if (Is(pszWord, f))
            return true;
    return false;
}

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag)
        ParseParamFlag(pszParam);
    else
        ParseParamNotFlag(pszParam);
    ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(const char* pszParam)
{
    if (Is(pszParam, "pt"))
        m_nShellCommand = FilePrintTo;
    else if (Is(pszParam, "p"))
        m_nShellCommand = FilePrint;
    else if (Is(pszParam, "register") || Is(pszParam, "regserver"))
        m_nShellCommand = AppRegister;
    else if (Is(pszParam, "unregister") || Is(pszParam, "unregserver"))
        m_nShellCommand = AppUnregister;
    else if (Is(pszParam, "dde")) {
        m_nShellCommand = FileDDE;
        m_bShowSplash = FALSE;
    } else if (Is(pszParam, "embedding")) {
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    } else if (Is(pszParam, "automation")) {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    }
}

void CCommandLineInfo::ParseParamNotFlag(const char* pszParam)
{
    // Words fill the first empty slot in order, and the printer slots open only once pt was seen:
    // pt, a.txt, P1, D1, X1 gives file, printer, driver and port. Surplus words are dropped.
    if (m_strFileName.IsEmpty())
        m_strFileName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
        m_strPrinterName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
        m_strDriverName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
        m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast)
{
    if (!bLast)
        return;
    // Decided only now because a flag may follow the name: a.txt then p stays FilePrint, while
    // a.txt alone turns FileNew into FileOpen.
    if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
    m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}
