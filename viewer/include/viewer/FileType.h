// The ".nomra" file type on the desktop: a shared-mime-info package and a
// desktop entry that opens such files with this program, under
// $XDG_DATA_HOME (default ~/.local/share). They are written only when they are
// missing, so a type the user or an installer changed is left as it is.
#pragma once

#include "framework/CString.h"

class CDocTemplate;

// TRUE when both files exist afterwards; FALSE when they could not be written.
BOOL RegisterFileTypeOnce(CDocTemplate* pTemplate, const CString& programPath);
// Where the two files go.
CString FileTypeMimePath();
CString FileTypeDesktopPath();
