#include "catalogview/NomraDoc.h"

#include "catalogview/Hints.h"
#include "catalogview/NomraFrame.h"
#include "catalogview/RptFrame.h"
#include "catalogview/resource.h"
#include "framework/MessageBox.h"
#include "gdi/Bitmap.h"
#include "nomralib32/CtlgTree.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CNomraDoc, CDocument)

BEGIN_MESSAGE_MAP(CNomraDoc, CDocument)
    ON_COMMAND(ID_CTLGUPLEVEL, &CNomraDoc::OnCtlguplevel)
    ON_UPDATE_COMMAND_UI(ID_CTLGSEARCH, &CNomraDoc::OnUpdateCtlgsearch)
    ON_COMMAND(ID_MENU_ALLIDS, &CNomraDoc::OnMenuAllids)
    ON_UPDATE_COMMAND_UI(ID_MENU_ALLIDS, &CNomraDoc::OnUpdateMenuAllids)
    ON_COMMAND(ID_COLLAPSE, &CNomraDoc::OnCollapse)
END_MESSAGE_MAP()

uint32_t CNomraDoc::m_nLastSelected = 0;
uint32_t CNomraDoc::m_nPreviousSelected = 0;

namespace {

const char kReadError[] = "Ошибка чтения файла эталонной базы.\nФайл испорчен или не той версии.";

} // namespace

CNomraDoc::CNomraDoc() = default;

CNomraDoc::~CNomraDoc()
{
    // The pictures go before the library they were drawn from.
    for (auto& entry : SymbolImageCache)
        delete entry.second;
    SymbolImageCache.clear();
    for (Nomra::CCtlgTree* pTree : m_arKeptTrees)
        delete pTree;
}

void CNomraDoc::Serialize(CArchive&)
{
    // The library is read by the model, not archived by the framework.
}

BOOL CNomraDoc::OnOpenDocument(LPCSTR lpszPathName)
{
    if (!CDocument::OnOpenDocument(lpszPathName))
        return FALSE;
    if (!m_Library.Open(lpszPathName, false)) {
        AfxMessageBox(kReadError, MB_ICONSTOP);
        return FALSE;
    }
    return TRUE;
}

void CNomraDoc::OnCloseDocument()
{
    CRptFrame::CloseReports(this, nullptr);
    m_Library.Close();
    CDocument::OnCloseDocument();
    // The document may be gone now. The shared toolbar stays while any other
    // catalog window still uses it.
    CNomraFrame::ReleaseToolBarIfUnused();
}

BOOL CNomraDoc::CanCloseFrame(CFrameWnd* pFrame)
{
    if (pFrame && pFrame->IsKindOf(RUNTIME_CLASS(CRptFrame)))
        return TRUE;
    return CDocument::CanCloseFrame(pFrame);
}

void CNomraDoc::KeepCtlgTree(Nomra::CCtlgTree* pTree)
{
    if (pTree && std::find(m_arKeptTrees.begin(), m_arKeptTrees.end(), pTree) == m_arKeptTrees.end())
        m_arKeptTrees.push_back(pTree);
}

bool CNomraDoc::PreProcessDblClick(Nomra::CCtlgItem*)
{
    return false;
}

void CNomraDoc::RemoveFromCache(uint32_t nCode)
{
    auto it = SymbolImageCache.find(nCode);
    if (it == SymbolImageCache.end())
        return;
    delete it->second;
    SymbolImageCache.erase(it);
}

void CNomraDoc::OnCtlguplevel()
{
    UpdateAllViews(nullptr, HINT_LEVEL_UP, m_pLevelUpHint);
}

void CNomraDoc::OnUpdateCtlgsearch(CCmdUI*)
{
    // Nothing: the search command stays enabled.
}

void CNomraDoc::OnMenuAllids()
{
    m_bShowAllIds = !m_bShowAllIds;
    UpdateAllViews(nullptr, HINT_TOGGLE_IDS, nullptr);
}

void CNomraDoc::OnUpdateMenuAllids(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bShowAllIds ? 1 : 0);
}

void CNomraDoc::OnCollapse()
{
    UpdateAllViews(nullptr, HINT_COLLAPSE_TREE, nullptr);
}
