// The versions of the program's modules. Shared objects carry no version
// resource, so the project keeps its own table; a module is found among the
// loaded ones by its file name, and one that is not loaded stands for the
// program's own file.
#pragma once

#include "framework/CString.h"

struct MODULE_VERSION {
    WORD wMajor, wMinor, wRelease, wBuild;
};

// The loaded module's full path for a Windows module name ("catalogview.dll"),
// or the program's path when no such module is loaded.
CString ModulePathOf(LPCSTR lpszModuleName);
// The version of that module from the table (the program's own when unknown).
MODULE_VERSION ModuleVersionOf(LPCSTR lpszModuleName);
// "<path>  Версия a.b.c build d".
CString ModuleVersionRow(LPCSTR lpszModuleName);
