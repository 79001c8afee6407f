// CDocManager: the application's document templates and the file commands that
// choose between them.
#pragma once

#include <vector>

#include "framework/CString.h"
#include "ui/UiObject.h"

class CDocTemplate;
class CDocument;

class CDocManager : public CObject {
public:
    CDocManager() = default;
    ~CDocManager() override;
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    // The manager owns templates whose m_bAutoDelete is set.
    virtual void AddDocTemplate(CDocTemplate* pTemplate);
    const std::vector<CDocTemplate*>& GetTemplates() const { return m_templateList; }
    virtual int GetOpenDocumentCount() const;

    // The template that matches the path best opens it; a document already open
    // for the path is activated and returned instead.
    virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
    virtual void OnFileNew();
    virtual void OnFileOpen();
    // Runs the file dialog with the templates' filters; TRUE with the chosen path.
    virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                  CDocTemplate* pTemplate);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);
    virtual void RegisterShellFileTypes(BOOL bCompat);

protected:
    std::vector<CDocTemplate*> m_templateList;
};
