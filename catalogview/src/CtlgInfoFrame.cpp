/*
 * Keeps an info window listed with its document from AttachDocument until another is attached or
 * the window is destroyed, and hands the document the window's tree to keep.
 */
#include "catalogview/CtlgInfoFrame.h"

#include "catalogview/NomraDoc.h"

IMPLEMENT_DYNCREATE(CCtlgInfoFrame, CMDIChildWnd)

CCtlgInfoFrame::CCtlgInfoFrame() = default;

CCtlgInfoFrame::~CCtlgInfoFrame()
{
    if (m_pDocument)
        m_pDocument->RemoveInfoFrame(this);
}

void CCtlgInfoFrame::AttachDocument(CNomraDoc* pDoc)
{
    if (m_pDocument == pDoc)
        return;
    if (m_pDocument)
        m_pDocument->RemoveInfoFrame(this);
    m_pDocument = pDoc;
    if (pDoc) {
        pDoc->AddInfoFrame(this);
        pDoc->KeepCtlgTree(m_pCtlgTree);
    }
}
