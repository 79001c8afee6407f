// What the tests of the symbol information window and the properties dialog
// share: opening a window as the symbol list does, finding windows and tree
// nodes, the sample's marker font.
#pragma once

#include <string>
#include <vector>

#include "catalogview/CtlgInfoFrame.h"
#include "uictl/TreeCtrl.h"

class CNomraDoc;
class CNomraDocTemplate;
class CMDIFrameWnd;

namespace cvtest {

// The information window of one symbol of the document, created and shown.
CCtlgInfoFrame* OpenInfoWindow(CNomraDocTemplate* pTemplate, CNomraDoc* pDoc, UINT nCode);
std::vector<CCtlgInfoFrame*> InfoWindows(CMDIFrameWnd* pMainFrame);
// The first node at or after hItem (depth first) whose text holds text.
HTREEITEM FindNode(CTreeCtrl& tree, HTREEITEM hItem, const char* text);
// Adds the sample library's marker font to the process (once); false when it cannot.
bool UseSampleFont();

} // namespace cvtest
