// Message boxes of windows and the framework go through the framework's sink.
#pragma once

#include "framework/MessageBox.h"
#include "framework/Types.h"

// Shows (or records, or prints) a message box; returns the button pressed.
int AfxUiMessageBox(const char* lpszText, const char* lpszCaption, UINT nType);
// A message box with the text of string nIDPrompt.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = UINT(-1));
