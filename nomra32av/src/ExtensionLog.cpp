/*
 * Keeps one log file behind an open flag and a stopped flag. The log starts out stopped, so Write
 * drops its text until Open has succeeded, and Stop returns it to that state. Write formats the
 * text, then WriteText stamps, appends and flushes it; file exceptions on these paths are shown in
 * a message box and dropped, so they do not reach the caller.
 */
#include "ExtensionLog.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "framework/Exception.h"
#include "framework/MessageBox.h"

namespace nomra32av {

namespace {

// Shows an exception's own text and drops it.
void ReportAndDrop(CException* e)
{
    AfxMessageBox(e->GetErrorMessage(), MB_OK);
    e->Delete();
}

} // namespace

CExtensionLog::CExtensionLog(CString defaultPath, Clock clock)
    : m_strDefaultPath(std::move(defaultPath)), m_clock(std::move(clock))
{
}

CExtensionLog::~CExtensionLog()
{
    // Abort closes the file without throwing, which a destructor must not do.
    if (m_file)
        m_file->Abort();
}

std::tm CExtensionLog::LocalTime()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

CString CExtensionLog::Stamp(const std::tm& time)
{
    CString stamp;
    stamp.Format("[%02d-%02d %02d:%02d:%02d] ", time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min,
                 time.tm_sec);
    return stamp;
}

void CExtensionLog::Open(const char* path)
{
    if (m_bOpen)
        return;
    const CString target = path && *path ? CString(path) : m_strDefaultPath;
    try {
        auto file = std::make_unique<CFile>();
        if (!file->Open(target, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone))
            return;
        // Kept only once the file is open, so m_file is set whenever m_bOpen is true.
        m_file = std::move(file);
        m_bOpen = true;
        m_bStopped = false;
    } catch (CException* e) {
        ReportAndDrop(e);
    }
}

void CExtensionLog::Write(const char* format, ...)
{
    if (m_bStopped)
        return;
    if (!m_bOpen)
        Open();
    if (!m_bOpen || !format)
        return;
    // Measured first, so that a text of any length is formatted whole.
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args, so the second pass needs its own copy.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        return;
    }
    // One more for the terminating NUL: "abc" measures 3 and needs 4.
    std::vector<char> text(size_t(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    WriteText(CString(text.data(), length));
}

void CExtensionLog::WriteText(const CString& text)
{
    try {
        m_file->SeekToEnd();
        if (m_bTimestamps) {
            const CString stamp = Stamp(m_clock());
            m_file->Write(stamp.GetString(), UINT(stamp.GetLength()));
        }
        m_file->Write(text.GetString(), UINT(text.GetLength()));
        m_file->Flush();
    } catch (CException* e) {
        ReportAndDrop(e);
    }
}

void CExtensionLog::ClockCapture(const char* text)
{
    CString line("[Clock Capture]\n");
    line += text ? text : "";
    // Passed as an argument, so percent signs in the text are not read as format directives.
    Write("%s", line.GetString());
}

void CExtensionLog::Stop()
{
    // Must come before the flags change, since Write returns at once on a stopped log.
    Write("Log stopped.\n");
    m_bStopped = true;
    m_bOpen = false;
    if (m_file) {
        try {
            m_file->Close();
        } catch (CException* e) {
            e->Delete();
        }
        m_file.reset();
    }
}

} // namespace nomra32av
