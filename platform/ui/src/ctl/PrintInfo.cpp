/*
 * Owns the print dialog, shares one set of print hooks and describes the default PDF page.
 */
#include "uictl/PrintInfo.h"

CPrintInfo::CPrintInfo() : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_NOSELECTION))
{
}

CPrintInfo::~CPrintInfo()
{
    delete m_pPD;
}

CPrintHooks& AfxGetPrintHooks()
{
    static CPrintHooks hooks;
    return hooks;
}

AFX_PAGE_GEOMETRY AfxDefaultPdfPage()
{
    AFX_PAGE_GEOMETRY page;
    page.nLogPixelsX = page.nLogPixelsY = 300;
    // At 300 dots per inch, 210 / 25.4 * 300 rounds to 2480.
    page.nPhysicalWidth = 2480;   // 210 mm
    page.nPhysicalHeight = 3508;  // 297 mm
    page.nHorzRes = page.nPhysicalWidth;
    page.nVertRes = page.nPhysicalHeight;
    page.strPrinterName = "PDF";
    return page;
}
