#include "WindowHandles.h"

#include <climits>
#include <map>

#include "NomraAveDoc.h"
#include "NomraAveFrame.h"
#include "ui/FrameWnd.h"
#include "ui/View.h"

namespace nomraavelib {

namespace {

std::map<int, CNomraAveDoc*>& Table()
{
    static std::map<int, CNomraAveDoc*> table;
    return table;
}

int g_nLastHandle = 0;

} // namespace

int AddWindowHandle(CNomraAveDoc* pDoc)
{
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
    for (auto it = Table().begin(); it != Table().end(); ++it)
        if (it->second == pDoc) {
            Table().erase(it);
            return;
        }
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
}

} // namespace nomraavelib
