#include "catalogview/NomraDoc.h"

#include <algorithm>

#include "catalogview/CtlgInfoFrame.h"
#include "catalogview/Hints.h"
#include "catalogview/NomraFrame.h"
#include "catalogview/RptFrame.h"
#include "catalogview/resource.h"
#include "framework/MessageBox.h"
#include "gdi/Bitmap.h"
#include "nomralib32/catalogs/CtlgTree.h"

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
    CloseInfoFrames();
    // No view of the document is left to point at these.
    for (Nomra::CCtlgTree* pTree : m_keptTrees)
        delete pTree;
    m_keptTrees.clear();
    // The pictures go before the library they were drawn from.
    ClearImageCache();
}

void CNomraDoc::ClearImageCache()
{
    for (auto& entry : SymbolImageCache)
        delete entry.second;
    SymbolImageCache.clear();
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
    // Report and information windows draw from the library: they go before it closes.
    CRptFrame::CloseReports(this, nullptr);
    CloseInfoFrames();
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

void CNomraDoc::AddInfoFrame(CCtlgInfoFrame* pFrame)
{
    if (pFrame && std::find(m_infoFrames.begin(), m_infoFrames.end(), pFrame) == m_infoFrames.end())
        m_infoFrames.push_back(pFrame);
}

void CNomraDoc::RemoveInfoFrame(CCtlgInfoFrame* pFrame)
{
    m_infoFrames.erase(std::remove(m_infoFrames.begin(), m_infoFrames.end(), pFrame), m_infoFrames.end());
}

void CNomraDoc::KeepCtlgTree(Nomra::CCtlgTree* pTree)
{
    if (pTree && std::find(m_keptTrees.begin(), m_keptTrees.end(), pTree) == m_keptTrees.end())
        m_keptTrees.push_back(pTree);
}

void CNomraDoc::CloseInfoFrames()
{
    // A copy: each window leaves the list as it is destroyed.
    std::vector<CCtlgInfoFrame*> frames = m_infoFrames;
    m_infoFrames.clear();
    for (CCtlgInfoFrame* pFrame : frames) {
        pFrame->DetachDocument();
        pFrame->DestroyWindow();
    }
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
