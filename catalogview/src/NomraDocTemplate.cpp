/*
 * Creates catalogue windows and carries them from an empty document to a frame that shows its
 * tree. OpenDocumentFile either loads a library or has CreateNewLibrary make one on disk, and both
 * paths end in InitialUpdateFrame, which hands the library's tree to the frame. Information and
 * report windows take a shorter way: they are created here without an initial update, so the
 * caller fills in their remaining fields and then runs InitialUpdateFrame itself.
 */
#include "catalogview/NomraDocTemplate.h"

#include <cstdio>

#include "catalogview/BaseNomraFrame.h"
#include "catalogview/CtlgInfoFrame.h"
#include "catalogview/CtlgInfoView.h"
#include "catalogview/Hints.h"
#include "catalogview/NomraDoc.h"
#include "catalogview/RptFrame.h"
#include "catalogview/RptView.h"
#include "ui/CreateContext.h"
#include "framework/MessageBox.h"
#include "ui/MessageBoxSink.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "ui/FileDialog.h"
#include "ui/FrameWnd.h"
#include "ui/UiHooks.h"
#include "ui/WinApp.h"

IMPLEMENT_DYNAMIC(CNomraDocTemplate, CMultiDocTemplate)

namespace {

const char kNewLibraryTitle[] = "Под каким именем сохранить новую библиотеку?";
const char kNewLibraryFailed[] = "Не удалось создать новую библиотеку.";
const char kNewCatalogCaption[] = "Main";

// Gives null for a null frame and for a frame of another type, so callers must test the result.
CBaseNomraFrame* BaseFrameOf(CFrameWnd* pFrame)
{
    return pFrame ? dynamic_cast<CBaseNomraFrame*>(pFrame) : nullptr;
}

} // namespace

CNomraDocTemplate::CNomraDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

// With a path the library is opened; with null the user is asked for a new file. Failure or
// cancelling destroys frame and document together and returns null, so a caller never gets a
// document without its window.
CDocument* CNomraDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = nullptr;
    CFrameWnd* pFrame = CreateDocumentAndFrame(pDocument);
    if (!pFrame)
        return nullptr;
    if (lpszPathName) {
        AfxGetUiHooks().WaitCursor(+1);
        BOOL bOpened = pDocument->OnOpenDocument(lpszPathName);
        // The wait cursor is released before the result is examined, which keeps the two calls
        // balanced on both outcomes.
        AfxGetUiHooks().WaitCursor(-1);
        if (!bOpened) {
            DestroyFrameAndDocument(pFrame, pDocument);
            return nullptr;
        }
        pDocument->SetPathName(lpszPathName);
    } else {
        if (!bMakeVisible)
            pDocument->m_bEmbedded = TRUE;
        if (!CreateNewLibrary(pDocument, pFrame)) {
            DestroyFrameAndDocument(pFrame, pDocument);
            return nullptr;
        }
    }
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

// Returns FALSE both when the dialog is cancelled and when the library can't be made; only the
// second case shows a message.
BOOL CNomraDocTemplate::CreateNewLibrary(CDocument* pDocument, CFrameWnd* pFrame)
{
    CFileDialog dlg(FALSE, "nomra", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, nullptr);
    dlg.m_ofn.lpstrTitle = kNewLibraryTitle;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    CString path = dlg.GetPathName();
    CNomraDoc* pDoc = static_cast<CNomraDoc*>(pDocument);
    // The library must stand complete before the window shows it; a failure
    // leaves neither a document nor a half-written file.
    Nomra::CCtlgTree* pTree = new Nomra::CCtlgTree(kNewCatalogCaption);
    // The tree is stored only if the file could be created. It is deleted whatever the result, so
    // nothing may use pTree after this.
    bool bMade = pDoc->m_Library.Create(path) != 0 && pDoc->m_Library.PutCtlgTree(pTree, true);
    delete pTree;
    if (!bMade) {
        // Close comes before remove, because Windows normally refuses to delete a file that is
        // still held open.
        pDoc->m_Library.Close();
        std::remove(path);
        AfxMessageBox(kNewLibraryFailed, MB_ICONSTOP);
        return FALSE;
    }
    pDocument->SetPathName(path);
    // The title follows the path, since SetPathName in MFC sets a title of its own.
    pDocument->SetTitle(dlg.GetFileTitle());
    pDocument->SetModifiedFlag(FALSE);
    pFrame->OnUpdateFrameTitle(TRUE);
    if (CBaseNomraFrame* pBase = BaseFrameOf(pFrame))
        pBase->m_bCanEditAllTrees = TRUE;
    return TRUE;
}

void CNomraDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    // The tree is set before the base class runs, so that the views find it during their initial
    // update.
    CBaseNomraFrame* pBase = BaseFrameOf(pFrame);
    CNomraDoc* pNomraDoc = pDoc && pDoc->IsKindOf(RUNTIME_CLASS(CNomraDoc)) ? static_cast<CNomraDoc*>(pDoc) : nullptr;
    if (pBase) {
        Nomra::CCtlgTree* pTree = pNomraDoc ? pNomraDoc->m_Library.GetCtlgTree(CString()) : nullptr;
        pBase->SetCtlgTree(pTree);
        // An information window is closed by its library's document, which keeps its tree.
        if (pNomraDoc && pFrame->IsKindOf(RUNTIME_CLASS(CCtlgInfoFrame)))
            static_cast<CCtlgInfoFrame*>(pFrame)->AttachDocument(pNomraDoc);
        if (!pBase->m_bCanEditAllTrees && pTree) {
            CWinApp* pApp = AfxGetApp();
            if (pApp && pApp->GetProfileInt("", "CanEditAllTrees", 0) == 1)
                pBase->m_bCanEditAllTrees = TRUE;
        }
    }
    // The handle is kept because the base call may destroy the window. Afterwards the pointer is
    // only compared until the lookup confirms that the frame still exists.
    HWND hFrame = pFrame->m_hWnd;
    CMultiDocTemplate::InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    if (pDoc && CWnd::FromHandle(hFrame) == pFrame)
        pDoc->UpdateAllViews(nullptr, HINT_SET_TREE, pBase ? pBase->m_pCtlgTree : nullptr);
}

CCtlgInfoFrame* CNomraDocTemplate::CreateInfoFrame(Nomra::CSymbolInfo* pSymbol)
{
    CCtlgInfoFrame* pFrame = new CCtlgInfoFrame;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CCtlgInfoView);
    context.m_pNewDocTemplate = this;
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW, nullptr, &context))
        return nullptr; // the frame is gone with its window
    // The view is created inside LoadFrame, so the symbol is not yet available to it during its
    // creation.
    pFrame->m_pSymbol = pSymbol;
    CString title;
    title.Format("Описание условного знака: %d", pSymbol ? int(pSymbol->GetCode()) : 0);
    pFrame->SetTitle(title);
    pFrame->SetWindowText(title);
    return pFrame;
}

CRptFrame* CNomraDocTemplate::CreateRptFrame(CDocument* pDoc)
{
    CCreateContext context;
    // The context carries the document so that the new view is attached to it during creation.
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = RUNTIME_CLASS(CRptView);
    context.m_pNewDocTemplate = this;
    CRptFrame* pFrame = new CRptFrame;
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;  // the frame deleted itself
    pFrame->SetTitle("Предварительный просмотр");
    return pFrame;
}
