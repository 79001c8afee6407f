// The thread's queue of posted messages. PostMessage adds to it; the message
// loop takes from it (the windowing layer's message source drains it too).
#pragma once

#include "ui/WinDefs.h"

BOOL AfxPostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void AfxPostQuitMessage(int nExitCode);
// Takes the oldest posted message; FALSE when the queue is empty.
BOOL AfxTakePostedMessage(MSG& msg);
BOOL AfxHasPostedMessage();
// Drops what is queued (tests start clean).
void AfxClearPostedMessages();
