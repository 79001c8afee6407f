/*
 * Puts the four report setting pages, all members of the sheet, behind one caption, and gives help
 * flags to the first three, the ones with help handlers.
 */
#include "catalogview/RptPropertySheet.h"

#include "catalogview/resource.h"

IMPLEMENT_DYNAMIC(CRptPropertySheet, CPropertySheet)

CRptPropertySheet::CRptPropertySheet(CWnd* pParentWnd) : CPropertySheet(IDS_RPT_CAPTION, pParentWnd)
{
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
    AddPage(&m_page4);
    m_psh.dwFlags |= PSH_HASHELP;
    for (CPropertyPage* page : {static_cast<CPropertyPage*>(&m_page1), static_cast<CPropertyPage*>(&m_page2),
                                static_cast<CPropertyPage*>(&m_page3)})
        page->m_psp.dwFlags |= PSP_HASHELP;
}
