/*
 * Holds the document side of the document and view pair: the list of views, the path and title,
 * loading and saving through an archive, and closing. Adding or removing a view leads to
 * OnChangedViewList, which either renumbers the frames or, when the last view goes and
 * m_bAutoDelete is set, closes the document. Closing destroys the frames and may end in "delete
 * this", so callers must not use the document afterwards. Save commands run through DoSave, which
 * asks for a name if needed, then OnSaveDocument and SetPathName.
 */
#include "ui/Document.h"

#include <algorithm>
#include <memory>

#include <unistd.h>

#include "framework/Archive.h"
#include "framework/File.h"
#include "ui/AfxRes.h"
#include "ui/DocTemplate.h"
#include "ui/FileDialog.h"
#include "ui/FrameWnd.h"
#include "ui/PositionIndex.h"
#include "ui/MessageBoxSink.h"
#include "ui/ResourceLoad.h"
#include "ui/View.h"
#include "ui/WinApp.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

namespace {

// The file name without its folder and extension.
CString FileTitleOf(const CString& path)
{
    // Without a separator slash is -1, and Mid(0) below takes the whole string.
    int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    CString name = path.Mid(slash + 1);
    int dot = name.ReverseFind('.');
    // Just the last extension is cut, so "/a/b.tar.gz" gives "b.tar"; a leading dot does not
    // count, and ".profile" stays whole.
    return dot > 0 ? name.Left(dot) : name;
}

// An absolute path (relative ones are taken from the current folder); never changes case.
CString FullPath(LPCSTR lpszPath)
{
    CString path(lpszPath);
    if (path.IsEmpty() || path[0] == '/')
        return path;
    char buf[4096];
    // If the current folder cannot be read, the relative path is returned unchanged.
    if (!getcwd(buf, sizeof(buf)))
        return path;
    CString dir(buf);
    // The root folder already ends in a slash; without this test "/" and "a" would join to "//a".
    if (!dir.IsEmpty() && dir[dir.GetLength() - 1] != '/')
        dir += '/';
    return dir + path;
}

} // namespace

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // Views can outlive the document, and a cleared pointer keeps them from reaching a destroyed
    // object.
    for (CView* pView : m_viewList)
        pView->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = FullPath(lpszPathName);
    // The title is derived from the new path, and SetTitle also refreshes the captions of the
    // frames showing the document.
    SetTitle(FileTitleOf(m_strPathName));
    if (bAddToMRU)
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView* pView)
{
    // A view is listed once at most, since RemoveView erases a single entry.
    if (!pView || std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end())
        return;
    m_viewList.push_back(pView);
    // The link is made before OnChangedViewList, which rebuilds frame titles through the view's
    // document pointer.
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    if (it == m_viewList.end())
        return;
    m_viewList.erase(it);
    pView->m_pDocument = nullptr;
    // This call can delete the document, so it has to stay the last statement.
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    // OnCloseDocument clears m_bAutoDelete while it works, so removing views during a close does
    // not come back into this branch.
    if (m_viewList.empty() && m_bAutoDelete) {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // A copy: a view may open or close views of this document while it updates.
    std::vector<CView*> views = m_viewList;
    for (CView* pView : views)
        if (pView != pSender && std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end())
            pView->OnUpdate(pSender, lHint, pHint);
}

void CDocument::SendInitialUpdate()
{
    // The copy and the membership test do the same job as in UpdateAllViews: a view removed by an
    // earlier initial update is skipped.
    std::vector<CView*> views = m_viewList;
    for (CView* pView : views)
        if (std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end())
            pView->OnInitialUpdate();
}

void CDocument::UpdateFrameCounts()
{
    // Frames are collected without duplicates, so two views in one split frame count as one
    // window.
    std::vector<CFrameWnd*> frames;
    for (CView* pView : m_viewList) {
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame && std::find(frames.begin(), frames.end(), pFrame) == frames.end())
            frames.push_back(pFrame);
    }
    UINT n = 0;
    for (CFrameWnd* pFrame : frames) {
        // Two frames are numbered 1 and 2 and show captions such as "Report:1"; a lone frame gets
        // 0, which means no suffix.
        pFrame->m_nWindow = frames.size() > 1 ? ++n : 0;
        pFrame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::DeleteContents()
{
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    // An empty path makes the next DoFileSave ask for a name.
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

CFile* CDocument::GetFile(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // The smart pointer frees the file object if Open fails or throws; after release the caller
    // owns it and gives it back through ReleaseFile.
    std::unique_ptr<CFile> pFile(new CFile);
    if (!pFile->Open(lpszFileName, nOpenFlags, pError))
        return nullptr;
    return pFile.release();
}

void CDocument::ReleaseFile(CFile* pFile, BOOL bAbort)
{
    // Close can throw, in which case the delete below is not reached; the callers' catch blocks
    // then call again with bAbort set, and that call frees the object.
    if (bAbort)
        pFile->Abort();
    else
        pFile->Close();
    delete pFile;
}

BOOL CDocument::OnOpenDocument(LPCSTR lpszPathName)
{
    CFileException fe;
    CFile* pFile = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
    if (!pFile) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    // The old contents are dropped after the file has opened, so a failed open leaves the present
    // document untouched.
    DeleteContents();
    // The document counts as modified while Serialize runs; the flag is cleared once the whole
    // file has been read.
    SetModifiedFlag(TRUE);
    try {
        // The archive lives inside the try block, so it is destroyed before the handler releases
        // the file it uses. The no-flush flag keeps its destructor from flushing after an error.
        CArchive loadArchive(pFile, CArchive::load | CArchive::bNoFlushOnDelete);
        loadArchive.m_pDocument = this;
        Serialize(loadArchive);
        loadArchive.Close();
        ReleaseFile(pFile, FALSE);
    } catch (CException* e) {
        ReleaseFile(pFile, TRUE);
        DeleteContents();
        ReportSaveLoadException(lpszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCSTR lpszPathName)
{
    CFileException fe;
    CFile* pFile = GetFile(lpszPathName, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe);
    if (!pFile) {
        ReportSaveLoadException(lpszPathName, &fe, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    try {
        CArchive saveArchive(pFile, CArchive::store | CArchive::bNoFlushOnDelete);
        saveArchive.m_pDocument = this;
        Serialize(saveArchive);
        // Closing the archive writes out its buffer and can throw. It therefore comes before the
        // file is released and the modified flag cleared, so that a full disk is reported and the
        // document still counts as unsaved.
        saveArchive.Close();
        ReleaseFile(pFile, FALSE);
    } catch (CException* e) {
        ReleaseFile(pFile, TRUE);
        ReportSaveLoadException(lpszPathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

// Chooses a text by the kind of exception, with the file name inserted for known file errors.
// Causes without a text of their own, and a null exception, leave text empty and fall back to
// nIDPDefault.
void CDocument::ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL, UINT nIDPDefault)
{
    CString text;
    if (e && e->IsKindOf(RUNTIME_CLASS(CFileException))) {
        const CFileException* fe = static_cast<const CFileException*>(e);
        CString name(lpszPathName);
        switch (fe->m_cause) {
        case CFileException::fileNotFound:
        case CFileException::badPath:
            AfxFormatString1(text, AFX_IDP_FILE_NOT_FOUND, name);
            break;
        case CFileException::accessDenied:
            AfxFormatString1(text, AFX_IDP_FILE_ACCESS_DENIED, name);
            break;
        case CFileException::sharingViolation:
        case CFileException::lockViolation:
            AfxFormatString1(text, AFX_IDP_FILE_SHARING, name);
            break;
        default:
            break;
        }
    } else if (e && e->IsKindOf(RUNTIME_CLASS(CArchiveException))) {
        text = AfxGetResourceString(AFX_IDP_FAILED_TO_OPEN_DOC_FORMAT);
    }
    if (text.IsEmpty())
        text = AfxGetResourceString(nIDPDefault);
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}

void CDocument::OnCloseDocument()
{
    BOOL bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE; // this document outlives the frames it closes
    // Each round takes the front view afresh, because destroying one frame can remove several
    // views. PreCloseFrame comes before DestroyWindow, while the frame still exists.
    while (!m_viewList.empty()) {
        CView* pView = m_viewList.front();
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame) {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        } else {
            pView->DestroyWindow();
        }
        // A view that outlived its window no longer counts as showing the document.
        if (!m_viewList.empty() && m_viewList.front() == pView)
            RemoveView(pView);
    }
    // The saved flag decides whether the document deletes itself below;
    // CDocTemplate::CloseAllDocuments sets it beforehand to force that.
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg)
{
    // Views outside a frame are skipped. The user is asked about unsaved changes just when
    // pFrameArg is the last frame showing the document.
    for (CView* pView : m_viewList)
        if (CFrameWnd* pFrame = pView->GetParentFrame())
            if (pFrame != pFrameArg)
                return TRUE; // another frame still shows the document
    return SaveModified();
}

void CDocument::PreCloseFrame(CFrameWnd*)
{
}

// TRUE means the caller may go on and close: nothing was modified, the save succeeded, or the user
// declined to save.
BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    if (name.IsEmpty())
        name = AfxGetResourceString(AFX_IDS_UNTITLED);
    CString prompt;
    AfxFormatString1(prompt, AFX_IDP_ASK_TO_SAVE, name);
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        // A failed save or a cancelled file prompt returns FALSE, which stops the close and keeps
        // the data in memory.
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CDocument::DoFileSave()
{
    // Null stands for "no path yet" and makes DoSave prompt.
    return DoSave(m_strPathName.IsEmpty() ? nullptr : m_strPathName.GetString(), TRUE);
}

BOOL CDocument::DoSave(LPCSTR lpszPathName, BOOL bReplace)
{
    CString newName = lpszPathName;
    if (newName.IsEmpty()) {
        // The prompt starts from the present path, or from the title if the document has not been
        // saved under a name.
        newName = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
        CWinApp* pApp = AfxGetApp();
        if (!pApp ||
            !pApp->DoPromptFileName(newName, bReplace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILE,
                                    OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE, m_pDocTemplate))
            return FALSE;
    }
    if (!OnSaveDocument(newName))
        return FALSE;
    // The path changes after a successful write, so a failed save keeps the old name. With
    // bReplace FALSE the file is written but the document keeps its path.
    if (bReplace)
        SetPathName(newName);
    return TRUE;
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    // The document may be deleted by this call, so nothing may follow it.
    OnCloseDocument();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    // Passing null forces the name prompt even for a document that already has a path.
    DoSave(nullptr);
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The document's own handlers come first, then those of its template; a document without a
    // template ends the search here.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

POSITION CDocument::GetFirstViewPosition() const
{
    return AfxFirstPosition(m_viewList);
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    return AfxNextAtPosition(m_viewList, rPosition);
}
