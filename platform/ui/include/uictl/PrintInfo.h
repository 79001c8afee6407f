// CPrintInfo: the state of one print job or preview: page range, current page,
// the printable rectangle, and the printer the job goes to. Printing here writes
// a PDF (or PostScript) file through the drawing layer's printer context; the
// printer's page geometry comes from the default-page hook.
#pragma once

#include "framework/CString.h"
#include "ui/UiHooks.h"

class CDC;

// Print dialog flags the framework's print setup uses.
#define PD_RETURNDC 0x00000100
#define PD_PRINTSETUP 0x00000040
#define PD_NOSELECTION 0x00000004
#define PD_PAGENUMS 0x00000002
#define PD_ALLPAGES 0x00000000

struct PRINTDLG {
    DWORD lStructSize;
    DWORD Flags;
    WORD nFromPage;
    WORD nToPage;
    WORD nMinPage;
    WORD nMaxPage;
    WORD nCopies;
    DWORD nHelpContext;
};

// The print dialog's part of a print job.
class CPrintDialog {
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags = 0) : m_bPrintSetupOnly(bPrintSetupOnly)
    {
        m_pd = PRINTDLG{sizeof(PRINTDLG), dwFlags, 1, 0xFFFF, 1, 0xFFFF, 1, 0};
    }
    PRINTDLG m_pd;
    BOOL m_bPrintSetupOnly;
};

class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    CPrintDialog* m_pPD;
    BOOL m_bDirect = FALSE;      // no print dialog
    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    CString m_strPageDesc;
    void* m_lpUserData = nullptr;
    CRect m_rectDraw;            // printable area of the page, logical units after OnPrepareDC

    void SetMaxPage(UINT nMaxPage) { m_pPD->m_pd.nMaxPage = WORD(nMaxPage); }
    UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
    UINT GetFromPage() const { return m_pPD->m_pd.nFromPage; }
    UINT GetToPage() const { return m_pPD->m_pd.nToPage; }

    // Where the job writes (the printer's output file); empty: the print hook decides.
    CString m_strOutput;
    // The page geometry of the printer chosen by DoPreparePrinting.
    AFX_PAGE_GEOMETRY m_page;
    BOOL m_bHavePage = FALSE;
};

// The print hooks: where a print job's file goes and whether the user confirms it.
class CPrintHooks {
public:
    // Asked before a non-direct job (the print dialog); FALSE cancels it. Fills
    // m_strOutput when empty. Without a hook the job goes to "print.pdf" in the
    // working folder.
    std::function<BOOL(CPrintInfo& info)> printDialog;
};
CPrintHooks& AfxGetPrintHooks();

// A page of A4 at 300 dpi with 1/4 inch margins: what a job uses when no default-page
// hook describes a printer.
AFX_PAGE_GEOMETRY AfxDefaultPdfPage();
