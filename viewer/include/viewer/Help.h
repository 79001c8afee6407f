// The viewer's help: the help file's path and showing it with the desktop's opener.
#pragma once

#include <functional>

#include "framework/CString.h"

// Every ".HLP" of the path replaced by ".chm" (case-sensitive).
CString HelpPathForChm(const CString& path);

// Shows the help file: the desktop's opener is started on it when it exists;
// otherwise the user is told that it is missing. FALSE when nothing was opened.
BOOL ShowHelpFile(const CString& path);

// Starts the opener (default: "xdg-open" with the file, no shell); tests replace it.
void SetHelpOpener(std::function<BOOL(const CString& utf8Path)> opener);
