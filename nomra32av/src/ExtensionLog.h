// The extension log: a diagnostic text file written line by line, each write
// call opened by a time stamp "[MM-DD hh:mm:ss] " while time stamps are on.
// Created anew at every load; stopped for good once "Log stopped." is written.
#pragma once

#include <ctime>
#include <functional>
#include <memory>

#include "framework/CString.h"
#include "framework/File.h"

namespace nomra32av {

class CExtensionLog {
public:
    // The local time of a stamp; tests give their own.
    using Clock = std::function<std::tm()>;

    // defaultPath: the file opened when no other is given (cp1251).
    explicit CExtensionLog(CString defaultPath, Clock clock = LocalTime);
    ~CExtensionLog();
    CExtensionLog(const CExtensionLog&) = delete;
    CExtensionLog& operator=(const CExtensionLog&) = delete;

    // Creates or truncates the file when the log is not open; an empty path
    // means the default one. A failure leaves the flags as they were.
    void Open(const char* path = nullptr);
    // Formats with printf rules (bounded, any length) and appends the text
    // after a time stamp; the caller puts the line ends into its text.
    void Write(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // "[Clock Capture]" and a line end, then the text, in one write.
    void ClockCapture(const char* text);
    // Writes "Log stopped." and closes the file; nothing is written afterwards.
    void Stop();
    void SetTimestamps(bool on) { m_bTimestamps = on; }

    bool IsOpen() const { return m_bOpen; }
    bool IsStopped() const { return m_bStopped; }
    const CString& GetDefaultPath() const { return m_strDefaultPath; }

    static std::tm LocalTime();
    // "[MM-DD hh:mm:ss] " of the given time.
    static CString Stamp(const std::tm& time);

private:
    void WriteText(const CString& text);

    CString m_strDefaultPath;
    Clock m_clock;
    std::unique_ptr<CFile> m_file;
    bool m_bOpen = false;
    bool m_bStopped = true;
    bool m_bTimestamps = true;
};

} // namespace nomra32av
