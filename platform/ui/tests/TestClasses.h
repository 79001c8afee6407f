// A small document/view program for the tests: an MDI main frame, a child frame,
// a view, a document, a template and an application. Every object writes what
// happens to it into one event log, and each handles the commands of a table.
#pragma once

#include <string>
#include <vector>

#include "ui/CmdUI.h"
#include "ui/Document.h"
#include "ui/MDIChildWnd.h"
#include "ui/MDIFrameWnd.h"
#include "ui/MultiDocTemplate.h"
#include "ui/View.h"
#include "ui/WinApp.h"

namespace uitest {

// Callers get the list itself, not a copy: clear it just before the step under test.
std::vector<std::string>& Events();
void Log(const std::string& event);

// Command ids 100..111 of the routing table.
enum : UINT { kFirstRoutedId = 100, kLastRoutedId = 111 };

// Creatable at run time through its CRuntimeClass, which is how a template makes it.
class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)
public:
    CTestDoc();
    ~CTestDoc() override;
    BOOL OnOpenDocument(LPCSTR lpszPathName) override;
    BOOL OnNewDocument() override;
    // Static because the template creates the document itself, so a test has no object to set
    // beforehand. It stays in force for later documents until set back.
    static bool s_failOpen;
    // Constructor minus destructor calls; 0 after a close shows that the document was deleted.
    static int s_alive;

protected:
    afx_msg void OnRouted(UINT nID);
    afx_msg void OnUpdateChecked(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)
public:
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    std::string m_name;
    // The three lists grow together: entry i of each belongs to the same OnUpdate call. The
    // pointers are recorded, not owned.
    std::vector<LPARAM> m_hints;
    std::vector<CView*> m_senders;
    std::vector<CObject*> m_objects;
    // Number of OnInitialUpdate calls; 1 means the view was initialised exactly once.
    int m_nInitial = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnRouted(UINT nID);
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

class CTestChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CTestChildFrame)
public:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void ActivateFrame(int nCmdShow = -1) override;
    // When true, OnCreate returns -1 for each new child frame until it is set back.
    static bool s_failCreate;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnRouted(UINT nID);
    afx_msg void OnUpdatePassOn(CCmdUI* pCmdUI);
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    DECLARE_MESSAGE_MAP()
};

class CTestMainFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CTestMainFrame)
protected:
    afx_msg void OnRouted(UINT nID);
    DECLARE_MESSAGE_MAP()
};

// Not dynamically creatable, since its constructor needs the resource id and the three runtime
// classes. It has its own message map because a template is also a stop on the command route.
class CTestTemplate : public CMultiDocTemplate {
public:
    CTestTemplate(UINT nID, CRuntimeClass* pDoc, CRuntimeClass* pFrame, CRuntimeClass* pView)
        : CMultiDocTemplate(nID, pDoc, pFrame, pView)
    {
    }
    void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE) override;

protected:
    afx_msg void OnRouted(UINT nID);
    DECLARE_MESSAGE_MAP()
};

// Takes ids 105 to 110, but stands last on the route, so a test sees it log only what no earlier
// target took. Its map also connects the File Open and File New commands to CWinApp.
class CTestApp : public CWinApp {
public:
    explicit CTestApp(LPCSTR lpszName = "UiTest") : CWinApp(lpszName) {}

protected:
    afx_msg void OnRouted(UINT nID);
    DECLARE_MESSAGE_MAP()
};

} // namespace uitest
