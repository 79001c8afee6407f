// CMultiDocTemplate: a template whose every document gets its own MDI child frame.
#pragma once

#include "ui/DocTemplate.h"

class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                      CRuntimeClass* pViewClass);

    // Creates the document, then its frame; with a path opens it, without one
    // starts a new document; then the frame's initial update. NULL on failure,
    // with the framework's message when the document or frame cannot be made.
    CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    // docName + a running number, or the framework's "Untitled".
    void SetDefaultTitle(CDocument* pDocument) override;

    const AFX_MENU_RES* m_hMenuShared = nullptr;
    const AFX_ACCEL_RES* m_hAccelTable = nullptr;
    UINT m_nUntitledCount = 0;

    void LoadTemplate() override;

protected:
    void DestroyFrameAndDocument(CFrameWnd* pFrame, CDocument* pDocument);
    // A new document and its frame; NULL, after the framework's message and with
    // nothing left over, when either cannot be made.
    CFrameWnd* CreateDocumentAndFrame(CDocument*& rpDocument);
};
