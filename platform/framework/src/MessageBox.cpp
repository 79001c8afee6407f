// The message-box sink: replaceable, headless by default.
#include "framework/MessageBox.h"

#include <cstdio>
#include <mutex>

#include "framework/Codepage.h"

namespace {

// Routes message boxes to one process-wide sink, kept with the default caption in this struct,
// whose lock guards both. AfxMessageBox adds the stored caption and MessageBox brings its own;
// both pass a request to Show, which calls the installed sink or, without one, HeadlessSink.
// CMessageRecorder installs itself as the sink for its lifetime and then puts the previous one
// back.
struct SinkState {
    std::mutex lock;
    MessageBoxSink sink;
    CString caption;
};

SinkState& State()
{
    // Allocated on first use and never freed, so it is usable during static initialisation and
    // still there for messages shown while the process exits.
    static SinkState* state = new SinkState;
    return *state;
}

// Without a sink: the text goes to stderr (UTF-8), the default button answers.
int HeadlessSink(const MessageBoxRequest& request)
{
    std::string caption = cp1251::ToUtf8(request.caption.str());
    std::string text = cp1251::ToUtf8(request.text.str());
    if (caption.empty())
        std::fprintf(stderr, "[message] %s\n", text.c_str());
    else
        std::fprintf(stderr, "[message] %s: %s\n", caption.c_str(), text.c_str());
    return AfxDefaultMessageBoxResult(request.type);
}

int Show(const MessageBoxRequest& request)
{
    MessageBoxSink sink;
    {
        SinkState& s = State();
        std::lock_guard<std::mutex> guard(s.lock);
        // Only the copy is made under the lock. The sink runs after it is released, so it may show
        // another message or replace the sink without deadlocking on this non-recursive mutex.
        sink = s.sink;
    }
    return sink ? sink(request) : HeadlessSink(request);
}

} // namespace

// Hands back the sink it replaces so the caller can restore it later. Setting an empty sink brings
// back the headless behaviour.
MessageBoxSink AfxSetMessageBoxSink(MessageBoxSink sink)
{
    SinkState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    MessageBoxSink previous = std::move(s.sink);
    s.sink = std::move(sink);
    return previous;
}

void AfxSetMessageBoxCaption(const char* caption)
{
    SinkState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.caption = caption;
}

CString AfxGetMessageBoxCaption()
{
    SinkState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.caption;
}

int AfxDefaultMessageBoxResult(UINT type)
{
    // Rows follow the numeric button type, columns the default button. Types with fewer than three
    // buttons repeat the last one, so each column holds a valid answer.
    static const int buttons[][3] = {
        {IDOK, IDOK, IDOK},                  // MB_OK
        {IDOK, IDCANCEL, IDCANCEL},          // MB_OKCANCEL
        {IDABORT, IDRETRY, IDIGNORE},        // MB_ABORTRETRYIGNORE
        {IDYES, IDNO, IDCANCEL},             // MB_YESNOCANCEL
        {IDYES, IDNO, IDNO},                 // MB_YESNO
        {IDRETRY, IDCANCEL, IDCANCEL},       // MB_RETRYCANCEL
        {IDCANCEL, IDTRYAGAIN, IDCONTINUE},  // MB_CANCELTRYCONTINUE
    };
    UINT kind = type & MB_TYPEMASK;
    if (kind >= _countof(buttons))
        kind = 0;
    // MB_YESNO with MB_DEFBUTTON2 gives row 4, column 1, which is IDNO. A fourth default button
    // falls back to the first.
    UINT def = (type & MB_DEFMASK) >> 8;
    if (def > 2)
        def = 0;
    return buttons[kind][def];
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    return Show(MessageBoxRequest{CString(lpszText), AfxGetMessageBoxCaption(), nType, nIDHelp});
}

int MessageBox(HWND, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType)
{
    return Show(MessageBoxRequest{CString(lpText), CString(lpCaption), uType, 0});
}

CMessageRecorder::CMessageRecorder(int reply) : m_reply(reply)
{
    // The sink captures this, so the recorder must stay at its address while installed, and nested
    // recorders must end in reverse order. A reply of 0 means the default button answers.
    m_previous = AfxSetMessageBoxSink([this](const MessageBoxRequest& request) {
        m_messages.push_back(request);
        return m_reply ? m_reply : AfxDefaultMessageBoxResult(request.type);
    });
}

CMessageRecorder::~CMessageRecorder()
{
    AfxSetMessageBoxSink(std::move(m_previous));
}
