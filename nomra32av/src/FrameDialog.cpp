/*
 * Moves four whole numbers between the dialog's controls and its members, accepting corners from 0
 * to 180 and sizes from 1 to 100.
 */
#include "FrameDialog.h"

#include "Resources.h"
#include "uictl/DataExchange.h"

namespace nomra32av {

CFrameDialog::CFrameDialog(CWnd* pParent)
    : CDialog(IDD_FRAME_PROPERTIES, pParent), m_nLatitude(0), m_nLongitude(0), m_nSizeLatitude(0), m_nSizeLongitude(0)
{
}

void CFrameDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LATITUDE, m_nLatitude);
    // Each check directly follows its field's transfer, so that a failure returns the focus to
    // that field.
    DDV_MinMaxInt(pDX, m_nLatitude, 0, 180);
    DDX_Text(pDX, IDC_LONGITUDE, m_nLongitude);
    DDV_MinMaxInt(pDX, m_nLongitude, 0, 180);
    DDX_Text(pDX, IDC_SIZE_LATITUDE, m_nSizeLatitude);
    DDV_MinMaxInt(pDX, m_nSizeLatitude, 1, 100);
    DDX_Text(pDX, IDC_SIZE_LONGITUDE, m_nSizeLongitude);
    DDV_MinMaxInt(pDX, m_nSizeLongitude, 1, 100);
}

} // namespace nomra32av
