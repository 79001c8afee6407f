// The script functions of the nomraavelib plug-in: a library window that a GIS
// host's scripts open hidden, show as a modal symbol picker and close.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// A library window on the library file at lpszPath, hidden; its handle, or 0
// when there is no such file or it cannot be opened.
typedef int (*aveOpenNomralibWindow_t)(const char* lpszPath);
// Shows the window and waits: the code of the symbol double-clicked, or -1
// when the window was closed instead (or the handle is not an open window).
typedef int (*aveSelectSymbol_t)(int nHandle);
// Closes the window and its library; 0.
typedef int (*aveCloseNomralibWindow_t)(int nHandle);

#ifdef __cplusplus
}
#endif
