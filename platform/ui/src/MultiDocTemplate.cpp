/*
 * Opens documents that each get a frame of their own. OpenDocumentFile creates document and frame
 * together, then fills the document either as new or from a path, and shows the frame last. Any
 * failure on the way removes both again, so a caller gets a complete document or null.
 */
#include "ui/MultiDocTemplate.h"

#include <algorithm>

#include "ui/Document.h"
#include "ui/FrameWnd.h"
#include "ui/MessageBoxSink.h"
#include "ui/ResourceLoad.h"
#include "ui/UiHooks.h"

IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
    // Looked up once for the template, not once per frame.
    m_hMenuShared = AfxFindMenuResource(nIDResource);
    m_hAccelTable = AfxFindAccelResource(nIDResource);
}

void CMultiDocTemplate::LoadTemplate()
{
    CDocTemplate::LoadTemplate();
}

void CMultiDocTemplate::DestroyFrameAndDocument(CFrameWnd* pFrame, CDocument* pDocument)
{
    // The document normally goes with its last view; one whose frame had no view
    // (still listed here) is deleted too, so nothing is left over.
    pFrame->DestroyWindow();
    // After DestroyWindow the document may already be deleted, so the pointer is only compared
    // with the list and not dereferenced before it is found there.
    if (std::find(m_docList.begin(), m_docList.end(), pDocument) != m_docList.end())
        delete pDocument;
}

CFrameWnd* CMultiDocTemplate::CreateDocumentAndFrame(CDocument*& rpDocument)
{
    rpDocument = CreateNewDocument();
    if (!rpDocument) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    // A frame that fails half-way must not take the document with it.
    BOOL bAutoDelete = rpDocument->m_bAutoDelete;
    rpDocument->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = CreateNewFrame(rpDocument, nullptr);
    rpDocument->m_bAutoDelete = bAutoDelete;
    if (!pFrame) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        // With m_bAutoDelete off during frame creation the document has outlived the failed frame,
        // so it is deleted here and the caller's pointer cleared.
        delete rpDocument;
        rpDocument = nullptr;
    }
    return pFrame;
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = nullptr;
    CFrameWnd* pFrame = CreateDocumentAndFrame(pDocument);
    if (!pFrame)
        return nullptr;
    // No path means a new, untitled document. Its title is set before OnNewDocument runs.
    if (!lpszPathName) {
        SetDefaultTitle(pDocument);
        if (!bMakeVisible)
            pDocument->m_bEmbedded = TRUE;
        if (!pDocument->OnNewDocument()) {
            DestroyFrameAndDocument(pFrame, pDocument);
            return nullptr;
        }
        // Counted only on success, so a failed attempt does not use up a number.
        ++m_nUntitledCount;
    } else {
        AfxGetUiHooks().WaitCursor(+1);
        BOOL bOpened = pDocument->OnOpenDocument(lpszPathName);
        // Runs before the result is checked, so the wait cursor is balanced on failure too.
        AfxGetUiHooks().WaitCursor(-1);
        if (!bOpened) {
            DestroyFrameAndDocument(pFrame, pDocument);
            return nullptr;
        }
        pDocument->SetPathName(lpszPathName);
    }
    // Comes last, so views get their initial update with the document's contents in place.
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString title;
    // With a template name of "Sheet" and two untitled documents so far, the title is "Sheet3".
    if (GetDocString(title, docName) && !title.IsEmpty())
        title.AppendFormat("%u", m_nUntitledCount + 1);
    else
        title = AfxGetResourceString(AFX_IDS_UNTITLED);
    pDocument->SetTitle(title);
}
