// CNomraDoc: the document of one open library: the library itself, the
// show-all-identifiers flag and the cache of the symbol list's pictures.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "catalogview/CatalogviewExport.h"
#include "nomralib32/library/Nomra32Library.h"
#include "ui/CmdUI.h"
#include "ui/Document.h"

#include <vector>

class CBitmap;
class CCtlgInfoFrame;

namespace Nomra {
class CCtlgItem;
class CCtlgTree;
}

class CATALOGVIEW_API CNomraDoc : public CDocument {
    DECLARE_DYNCREATE(CNomraDoc)
protected:
    CNomraDoc();

public:
    ~CNomraDoc() override;

    // Show the code of every item in the symbol list (command 32775).
    BOOL m_bShowAllIds = FALSE;
    Nomra::CNomra32Library m_Library;
    // The object passed with HINT_LEVEL_UP; never set.
    CObject* m_pLevelUpHint = nullptr;
    // Symbol code -> its 80 x 50 picture as the symbol list drew it; owned.
    std::map<uint32_t, CBitmap*> SymbolImageCache;
    // What the cached pictures were drawn with: the symbol scale and the font set.
    double m_dCacheScale = 0;
    uint64_t m_nCacheFonts = 0;

    // Code of the catalog item last selected in a tree or list pane (0: nothing),
    // and the value it had before that selection.
    static uint32_t m_nLastSelected;
    static uint32_t m_nPreviousSelected;

    void Serialize(CArchive& ar) override;
    BOOL OnOpenDocument(LPCSTR lpszPathName) override;
    void OnCloseDocument() override;
    BOOL CanCloseFrame(CFrameWnd* pFrame) override;
    // Asked first when a terminal item is double-clicked in the symbol list; a
    // derived document returns true to take the double-click.
    virtual bool PreProcessDblClick(Nomra::CCtlgItem* pItem);

    // Deletes the cached picture of a symbol code, if there is one.
    void RemoveFromCache(uint32_t nCode);
    // Deletes every cached picture.
    void ClearImageCache();

    // Symbol information windows show the library without being views of the
    // document: they are closed before the library closes.
    void AddInfoFrame(CCtlgInfoFrame* pFrame);
    void RemoveInfoFrame(CCtlgInfoFrame* pFrame);
    const std::vector<CCtlgInfoFrame*>& GetInfoFrames() const { return m_infoFrames; }
    // Keeps a catalog tree that an information or report window was given
    // until the document goes: views of the document may still point at it.
    void KeepCtlgTree(Nomra::CCtlgTree* pTree);

    afx_msg void OnCtlguplevel();
    afx_msg void OnUpdateCtlgsearch(CCmdUI* pCmdUI);
    afx_msg void OnMenuAllids();
    afx_msg void OnUpdateMenuAllids(CCmdUI* pCmdUI);
    afx_msg void OnCollapse();

protected:
    DECLARE_MESSAGE_MAP()

private:
    void CloseInfoFrames();

    std::vector<CCtlgInfoFrame*> m_infoFrames;
    std::vector<Nomra::CCtlgTree*> m_keptTrees;
};
