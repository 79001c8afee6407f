// Library window handles: positive ids in a table, each naming one open
// window's document. A script's handle is looked up on every call, so a
// closed or made-up handle finds nothing instead of a freed document.
#pragma once

class CNomraAveDoc;
class CDocTemplate;

namespace nomraavelib {

// A new id for pDoc (ids are never given out twice).
int AddWindowHandle(CNomraAveDoc* pDoc);
// The document of an open window, or NULL.
CNomraAveDoc* FindWindowHandle(int nHandle);
// Forgets the handle of pDoc, if it has one (the document is going).
void RemoveWindowHandle(CNomraAveDoc* pDoc);
// Keeps a window's document template until the plug-in unloads (it is never
// added to the application); takes pTemplate over.
void KeepTemplate(CDocTemplate* pTemplate);
// Closes every window still open, then deletes the templates (the plug-in is unloading).
void CloseAllWindows();

} // namespace nomraavelib
