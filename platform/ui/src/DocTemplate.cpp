/*
 * Ties a document class to its frame and view classes and keeps the list of documents open under
 * the template. New documents are created from the runtime class and registered through
 * AddDocument, which with RemoveDocument keeps the list and each document's back pointer in step.
 * Frames receive the document and view class through a create context. Saving and closing
 * everything walk the same list.
 */
#include "ui/DocTemplate.h"

#include <algorithm>

#include "ui/Document.h"
#include "ui/FrameWnd.h"
#include "ui/PositionIndex.h"
#include "ui/MDIChildWnd.h"
#include "ui/MDIFrameWnd.h"
#include "ui/ResourceLoad.h"
#include "ui/View.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    LoadTemplate();
}

CDocTemplate::~CDocTemplate()
{
    // The documents are not deleted here; clearing their back pointers keeps them from referring
    // to a destroyed template.
    for (CDocument* pDoc : m_docList)
        pDoc->m_pDocTemplate = nullptr;
}

void CDocTemplate::LoadTemplate()
{
    // A string already loaded is kept, so repeated calls do nothing.
    if (!m_strDocStrings.IsEmpty())
        return;
    m_hResource = AfxFindResourceHandle(AFX_RES_STRING, m_nIDResource);
    AfxLoadString(m_nIDResource, m_strDocStrings);
}

BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const
{
    return AfxExtractSubString(rString, m_strDocStrings, int(index));
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    // A document belongs to one template at a time. The old one must let go before the pointer is
    // set below, since its RemoveDocument clears that pointer.
    if (pDoc->m_pDocTemplate && pDoc->m_pDocTemplate != this)
        pDoc->m_pDocTemplate->RemoveDocument(pDoc);
    if (std::find(m_docList.begin(), m_docList.end(), pDoc) == m_docList.end())
        m_docList.push_back(pDoc);
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    m_docList.erase(std::remove(m_docList.begin(), m_docList.end(), pDoc), m_docList.end());
    // The pointer is cleared only if it still names this template, so another template's claim
    // survives.
    if (pDoc->m_pDocTemplate == this)
        pDoc->m_pDocTemplate = nullptr;
}

// Ranks how well a path fits: a document already open under exactly this path wins and is returned
// in rpDocMatch, then a matching extension, then the foreign fallback. With filter extension
// "txt", the path "A.TXT" is compared by its last four characters with ".txt" and gives
// yesAttemptNative.
CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCSTR lpszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = nullptr;
    CString path(lpszPathName);
    for (CDocument* pDoc : m_docList)
        if (pDoc->GetPathName() == path) {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    CString ext;
    if (GetDocString(ext, filterExt) && !ext.IsEmpty()) {
        // The extension may be given with or without its dot; names compare without case.
        if (ext[0] != '.')
            ext = "." + ext;
        if (path.GetLength() >= ext.GetLength() && path.Right(ext.GetLength()).CompareNoCase(ext) == 0)
            return yesAttemptNative;
    }
    return yesAttemptForeign;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (!m_pDocClass)
        return nullptr;
    CObject* pObject = m_pDocClass->CreateObject();
    CDocument* pDoc = static_cast<CDocument*>(AfxDynamicDownCast(RUNTIME_CLASS(CDocument), pObject));
    // Null covers both a failed creation and an object that is not a CDocument; the delete handles
    // either.
    if (!pDoc) {
        delete pObject;
        return nullptr;
    }
    AddDocument(pDoc);
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    if (!m_pFrameClass)
        return nullptr;
    // The context only has to live through LoadFrame, which is handed its address.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* pObject = m_pFrameClass->CreateObject();
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(AfxDynamicDownCast(RUNTIME_CLASS(CFrameWnd), pObject));
    if (!pFrame) {
        delete pObject;
        return nullptr;
    }
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr; // the frame deleted itself
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

BOOL CDocTemplate::SaveAllModified()
{
    // Iterates over a copy, because SaveModified is a call into the document and may change
    // m_docList. The first refusal stops the loop, though earlier documents may already have been
    // saved.
    std::vector<CDocument*> docs = m_docList;
    for (CDocument* pDoc : docs)
        if (!pDoc->SaveModified())
            return FALSE;
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    // The front is read afresh on each pass because closing a document can take it off the list.
    while (!m_docList.empty()) {
        CDocument* pDoc = m_docList.front();
        BOOL bAutoDelete = pDoc->m_bAutoDelete;
        // Forced on for the close, so that even a document normally kept for reuse is asked to
        // delete itself.
        pDoc->m_bAutoDelete = TRUE;
        pDoc->OnCloseDocument();
        // A document that stays alive is no longer this template's to close.
        if (!m_docList.empty() && m_docList.front() == pDoc) {
            pDoc->m_bAutoDelete = bAutoDelete;
            RemoveDocument(pDoc);
        }
    }
}

