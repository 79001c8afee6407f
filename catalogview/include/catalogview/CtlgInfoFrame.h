// CCtlgInfoFrame: the symbol information window, an MDI child with one
// CCtlgInfoView that lists one symbol of an open library. It belongs to no
// document's views, so the document that opened it closes it (it points into
// the document's library) and keeps its catalog tree, which panes of the
// document may hold after the window is gone.
#pragma once

#include "catalogview/BaseNomraFrame.h"
#include "catalogview/CatalogviewExport.h"
#include "ui/MDIChildWnd.h"

namespace Nomra {
class CSymbolInfo;
}
class CNomraDoc;

class CATALOGVIEW_API CCtlgInfoFrame : public CMDIChildWnd, public CBaseNomraFrame {
    DECLARE_DYNCREATE(CCtlgInfoFrame)
public:
    CCtlgInfoFrame();
    ~CCtlgInfoFrame() override;

    // Borrowed from the document's library; set by CNomraDocTemplate::CreateInfoFrame.
    Nomra::CSymbolInfo* m_pSymbol = nullptr;

    // The document whose library the window shows: it closes the window when it
    // closes and takes over the window's catalog tree.
    void AttachDocument(CNomraDoc* pDoc);
    // The document is gone or going: the window no longer reports to it.
    void DetachDocument() { m_pDocument = nullptr; }
    CNomraDoc* GetAttachedDocument() const { return m_pDocument; }

private:
    CNomraDoc* m_pDocument = nullptr;
};
