// Message boxes. Every box goes to one replaceable sink: the GUI installs one
// that shows a dialog; without it the text goes to stderr and the default
// button is answered; tests install a CMessageRecorder.
#pragma once

#include <functional>
#include <vector>

#include "framework/CString.h"
#include "framework/Types.h"

struct HWND__;
typedef HWND__* HWND;

// Buttons.
#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
#define MB_CANCELTRYCONTINUE 0x00000006u
#define MB_TYPEMASK 0x0000000Fu
// Icons.
#define MB_ICONHAND 0x00000010u
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0u
// Default button.
#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define MB_DEFBUTTON3 0x00000200u
#define MB_DEFBUTTON4 0x00000300u
#define MB_DEFMASK 0x00000F00u
// Modality and other flags.
#define MB_APPLMODAL 0x00000000u
#define MB_SYSTEMMODAL 0x00001000u
#define MB_TASKMODAL 0x00002000u
#define MB_HELP 0x00004000u
#define MB_SETFOREGROUND 0x00010000u
#define MB_TOPMOST 0x00040000u

// Results.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDTRYAGAIN 10
#define IDCONTINUE 11

struct MessageBoxRequest {
    CString text;    // cp1251
    CString caption; // cp1251; AfxMessageBox gives AfxGetMessageBoxCaption()
    UINT type;       // MB_* flags
    UINT helpId;
};

// A sink shows the box and returns the ID* of the button chosen.
typedef std::function<int(const MessageBoxRequest&)> MessageBoxSink;

// Installs a sink (an empty one restores the default) and returns the previous one.
MessageBoxSink AfxSetMessageBoxSink(MessageBoxSink sink);
// The button that answers a box of this type when nobody is asked.
int AfxDefaultMessageBoxResult(UINT type);
// The caption of boxes without their own (the application name once there is one).
void AfxSetMessageBoxCaption(const char* caption);
CString AfxGetMessageBoxCaption();

int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType);

// Records every box while it lives and answers each with `reply`
// (0: the default button). Restores the previous sink when destroyed.
class CMessageRecorder {
public:
    explicit CMessageRecorder(int reply = 0);
    ~CMessageRecorder();
    CMessageRecorder(const CMessageRecorder&) = delete;
    CMessageRecorder& operator=(const CMessageRecorder&) = delete;

    void SetReply(int reply) { m_reply = reply; }
    const std::vector<MessageBoxRequest>& Messages() const { return m_messages; }
    void Clear() { m_messages.clear(); }

private:
    int m_reply;
    std::vector<MessageBoxRequest> m_messages;
    MessageBoxSink m_previous;
};
