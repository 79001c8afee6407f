/*
 * Maps the integer handles given to scripts to open documents, and owns the document templates.
 * Handles count up from 1 and are not reused, so a stale one finds nothing instead of another
 * window.
 */
#include "WindowHandles.h"

#include <climits>
#include <map>
#include <memory>
#include <vector>

#include "NomraAveDoc.h"
#include "NomraAveFrame.h"
#include "ui/DocTemplate.h"
#include "ui/FrameWnd.h"
#include "ui/View.h"

namespace nomraavelib {

namespace {

std::map<int, CNomraAveDoc*>& Table()
{
    // Outlives the module object, whose unload still closes windows through it.
    static auto* table = new std::map<int, CNomraAveDoc*>;
    return *table;
}

int g_nLastHandle = 0;

// Allocated and not destroyed at exit, like the handle table, so static destruction order cannot
// remove it before the module's unload uses it.
std::vector<std::unique_ptr<CDocTemplate>>& Templates()
{
    static auto* templates = new std::vector<std::unique_ptr<CDocTemplate>>;
    return *templates;
}

} // namespace

int AddWindowHandle(CNomraAveDoc* pDoc)
{
    // Refuses rather than overflow; on 0 the opening function closes the document again.
    if (g_nLastHandle == INT_MAX)
        return 0;
    Table()[++g_nLastHandle] = pDoc;
    return g_nLastHandle;
}

CNomraAveDoc* FindWindowHandle(int nHandle)
{
    auto it = Table().find(nHandle);
    return it == Table().end() ? nullptr : it->second;
}

void RemoveWindowHandle(CNomraAveDoc* pDoc)
{
    // Searched by document, since the map is keyed by handle. A document that got no handle is
    // simply not found.
    for (auto it = Table().begin(); it != Table().end(); ++it)
        if (it->second == pDoc) {
            Table().erase(it);
            return;
        }
}

void KeepTemplate(CDocTemplate* pTemplate)
{
    Templates().emplace_back(pTemplate);
}

void CloseAllWindows()
{
    while (!Table().empty()) {
        CNomraAveDoc* pDoc = Table().begin()->second;
        CFrameWnd* pFrame = pDoc->GetFirstFrame();
        if (pFrame)
            pFrame->SendMessage(WM_CLOSE);
        // A document without a window, or one whose window would not close.
        if (FindWindowHandle(Table().begin()->first) == pDoc)
            Table().erase(Table().begin());
    }
    // Freed after the loop, because the documents closed there were opened through these
    // templates.
    Templates().clear();
}

} // namespace nomraavelib
