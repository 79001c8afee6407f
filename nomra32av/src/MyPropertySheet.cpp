/*
 * Builds the settings sheet from its three page members; the order of AddPage sets the tab order.
 */
#include "MyPropertySheet.h"

#include "Resources.h"

namespace nomra32av {

IMPLEMENT_DYNAMIC(CMyPropertySheet, CPropertySheet)

CMyPropertySheet::CMyPropertySheet(CWnd* pParentWnd) : CPropertySheet(IDS_PROPSHEET_CAPTION, pParentWnd)
{
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
}

} // namespace nomra32av
