// CNomraDocTemplate: the template of library windows. Opens libraries (or makes
// a new one with the catalog "Main"), creates their windows and gives every
// window its own copy of the library's default catalog.
#pragma once

#include "catalogview/CatalogviewExport.h"
#include "ui/MultiDocTemplate.h"

class CCtlgInfoFrame;
namespace Nomra {
class CSymbolInfo;
}
class CDocument;
class CRptFrame;

class CATALOGVIEW_API CNomraDocTemplate : public CMultiDocTemplate {
    DECLARE_DYNAMIC(CNomraDocTemplate)
public:
    CNomraDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                      CRuntimeClass* pViewClass);

    // A path opens that library read-only; NULL asks where to save a new one.
    CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    // The frame gets a new copy of the default catalog, then the framework's
    // initial update, then every pane of the document hears HINT_SET_TREE.
    void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE) override;
    // The symbol information window for one symbol of a library, titled with
    // its code; NULL when it cannot be made. Shown by InitialUpdateFrame with
    // the library's document, which then closes it when it closes.
    CCtlgInfoFrame* CreateInfoFrame(Nomra::CSymbolInfo* pSymbol);
    // A new report window on pDoc, not yet shown; NULL when it cannot be made.
    CRptFrame* CreateRptFrame(CDocument* pDoc);

private:
    // Asks for the new library's path and creates it; FALSE when cancelled or failed.
    BOOL CreateNewLibrary(CDocument* pDocument, CFrameWnd* pFrame);
};
