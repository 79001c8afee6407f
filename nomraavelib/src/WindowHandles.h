// Library window handles: positive ids in a table, each naming one open
// window's document. A script's handle is looked up on every call, so a
// closed or made-up handle finds nothing instead of a freed document.
#pragma once

class CNomraAveDoc;

namespace nomraavelib {

// A new id for pDoc (ids are never given out twice).
int AddWindowHandle(CNomraAveDoc* pDoc);
// The document of an open window, or NULL.
CNomraAveDoc* FindWindowHandle(int nHandle);
// Forgets the handle of pDoc, if it has one (the document is going).
void RemoveWindowHandle(CNomraAveDoc* pDoc);
// Closes every window still open (the plug-in is unloading).
void CloseAllWindows();

} // namespace nomraavelib
