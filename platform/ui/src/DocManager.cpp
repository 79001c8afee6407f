/*
 * Keeps the list of document templates and spreads application-wide file commands over it. Opening
 * a file asks the templates in turn how well they match its name, then either activates the
 * document that already has it open or hands the name to the best template. The file prompt builds
 * its filters from the templates' strings and serves both opening and saving. Saving, closing and
 * counting documents are delegated to the templates, which hold the actual document lists.
 */
#include "ui/DocManager.h"

#include <algorithm>

#include "ui/AfxRes.h"
#include "ui/DocTemplate.h"
#include "ui/Document.h"
#include "ui/FileDialog.h"
#include "ui/FrameWnd.h"
#include "ui/MDIChildWnd.h"
#include "ui/MDIFrameWnd.h"
#include "ui/MessageBoxSink.h"
#include "ui/ResourceLoad.h"
#include "ui/View.h"
#include "ui/WinApp.h"

CDocManager::~CDocManager()
{
    // Templates without m_bAutoDelete are left alone here, so whoever created them must free them.
    for (CDocTemplate* pTemplate : m_templateList)
        if (pTemplate->m_bAutoDelete)
            delete pTemplate;
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    // A null or already listed template is ignored; a duplicate entry would be deleted twice by
    // the destructor.
    if (pTemplate && std::find(m_templateList.begin(), m_templateList.end(), pTemplate) == m_templateList.end()) {
        // The constructor has already tried to load the strings, so this call has an effect just
        // for a template whose strings are still empty.
        pTemplate->LoadTemplate();
        m_templateList.push_back(pTemplate);
    }
}

int CDocManager::GetOpenDocumentCount() const
{
    size_t n = 0;
    for (CDocTemplate* pTemplate : m_templateList)
        n += pTemplate->GetDocuments().size();
    return int(n);
}

namespace {

void ActivateDocumentFrame(CDocument* pDoc)
{
    CView* pView = pDoc->GetFirstView();
    CFrameWnd* pFrame = pView ? pView->GetParentFrame() : nullptr;
    // A document without a view, or with a view outside a frame, has nothing to activate.
    if (!pFrame)
        return;
    pFrame->ActivateFrame();
    // For an MDI child this also raises the frame around it; the comparison avoids activating the
    // same frame twice.
    if (CFrameWnd* pAppFrame = pFrame->GetParentFrame())
        if (pAppFrame != pFrame)
            pAppFrame->ActivateFrame();
}

} // namespace

CDocument* CDocManager::OpenDocumentFile(LPCSTR lpszFileName)
{
    CDocTemplate* pBestTemplate = nullptr;
    CDocument* pOpenDocument = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    for (CDocTemplate* pTemplate : m_templateList) {
        CDocument* pMatch = nullptr;
        CDocTemplate::Confidence match = pTemplate->MatchDocType(lpszFileName, pMatch);
        // The comparison is strict, so on a tie the template added first wins; the order of
        // AddDocTemplate calls is therefore significant.
        if (match > bestMatch) {
            bestMatch = match;
            pBestTemplate = pTemplate;
        }
        // No later template can do better than an open document, so the search stops here.
        if (match == CDocTemplate::yesAlreadyOpen) {
            pOpenDocument = pMatch;
            break;
        }
    }
    if (pOpenDocument) {
        ActivateDocumentFrame(pOpenDocument);
        return pOpenDocument;
    }
    if (!pBestTemplate) {
        AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
        return nullptr;
    }
    return pBestTemplate->OpenDocumentFile(lpszFileName);
}

void CDocManager::OnFileNew()
{
    if (m_templateList.empty()) {
        AfxMessageBox(AFX_IDP_NO_DOC_TEMPLATE);
        return;
    }
    // Headless there is no dialog to choose a kind of document: the first template.
    m_templateList.front()->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen()
{
    CString newName;
    if (!DoPromptFileName(newName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        return;
    if (CWinApp* pApp = AfxGetApp())
        pApp->OpenDocumentFile(newName);
    else
        OpenDocumentFile(newName);
}

// The incoming fileName is the suggested name. It is replaced by the chosen path after OK, while a
// cancelled dialog leaves it as it was and returns FALSE.
BOOL CDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                   CDocTemplate* pTemplate)
{
    // Filters "Name|*.ext|" of the templates (or of the one given), then all files.
    CString filter;
    // Holds the extension of the first usable filter. It reaches the dialog just when pTemplate is
    // given, because with several kinds of document there is no single right default.
    CString defExt;
    for (CDocTemplate* p : m_templateList) {
        if (pTemplate && p != pTemplate)
            continue;
        CString name, ext;
        if (p->GetDocString(name, CDocTemplate::filterName) && !name.IsEmpty() &&
            p->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty()) {
            // The template may store ".txt" or "txt"; with the name "Text" both give
            // "Text|*.txt|".
            if (ext[0] == '.')
                ext = ext.Mid(1);
            if (defExt.IsEmpty())
                defExt = ext;
            filter += name + "|*." + ext + "|";
        }
    }
    filter += AfxGetResourceString(AFX_IDS_ALLFILTER) + "|*|";
    CFileDialog dlg(bOpenFileDialog, pTemplate && !defExt.IsEmpty() ? defExt.GetString() : nullptr,
                    fileName.IsEmpty() ? nullptr : fileName.GetString(), lFlags, filter, nullptr);
    CString title = AfxGetResourceString(nIDSTitle);
    // The structure keeps a bare pointer, so title must stay alive until DoModal returns.
    dlg.m_ofn.lpstrTitle = title;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    fileName = dlg.GetPathName();
    return TRUE;
}

BOOL CDocManager::SaveAllModified()
{
    // The first refusal ends the walk; documents saved before it stay saved.
    for (CDocTemplate* pTemplate : m_templateList)
        if (!pTemplate->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession)
{
    for (CDocTemplate* pTemplate : m_templateList)
        pTemplate->CloseAllDocuments(bEndSession);
}

void CDocManager::RegisterShellFileTypes(BOOL)
{
    // No shell registry here: the file types stay in the templates' document strings.
}
