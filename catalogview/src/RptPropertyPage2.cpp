/*
 * Edits the four page margins, each through an edit box and a spin button. ReportProfile keeps
 * them in tenths of a millimetre, the members and edit boxes in centimetres, and the spin buttons
 * in whole millimetres, so each step converts. The spin ids, kMargins and the edit ids must all
 * keep the order top, bottom, left, right.
 */
#include "catalogview/RptPropertyPage2.h"

#include <cmath>

#include "catalogview/ReportProfile.h"
#include "catalogview/resource.h"
#include "uictl/DataExchange.h"

IMPLEMENT_DYNCREATE(CRptPropertyPage2, CPropertyPage)

BEGIN_MESSAGE_MAP(CRptPropertyPage2, CPropertyPage)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, IDC_RPT_SPIN_TOP, IDC_RPT_SPIN_RIGHT, &CRptPropertyPage2::OnDeltaPos)
    ON_WM_HELPINFO()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

const ReportProfile::Value* const kMargins[4] = {&ReportProfile::kTopMargin, &ReportProfile::kBottomMargin,
                                                 &ReportProfile::kLeftMargin, &ReportProfile::kRightMargin};

} // namespace

CRptPropertyPage2::CRptPropertyPage2()
    : CPropertyPage(IDD_RPT_MARGINS), m_fTop(0.0f), m_fBottom(0.0f), m_fLeft(0.0f), m_fRight(0.0f)
{
}

float& CRptPropertyPage2::MarginOf(UINT nID)
{
    switch (nID) {
    case IDC_RPT_SPIN_TOP: return m_fTop;
    case IDC_RPT_SPIN_BOTTOM: return m_fBottom;
    case IDC_RPT_SPIN_LEFT: return m_fLeft;
    default: return m_fRight;
    }
}

void CRptPropertyPage2::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // The spin ids must be consecutive, since they are computed here and the message map takes
    // them as one range.
    for (UINT i = 0; i < 4; ++i)
        DDX_Control(pDX, IDC_RPT_SPIN_TOP + i, m_spin[i]);
    const UINT edits[4] = {IDC_RPT_TOP, IDC_RPT_BOTTOM, IDC_RPT_LEFT, IDC_RPT_RIGHT};
    for (UINT i = 0; i < 4; ++i) {
        float& margin = MarginOf(IDC_RPT_SPIN_TOP + i);
        DDX_Text(pDX, edits[i], margin);
        DDV_MinMaxFloat(pDX, margin, 0.0f, 99.0f);
    }
}

BOOL CRptPropertyPage2::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_spin; the spin calls below need that.
    CPropertyPage::OnInitDialog();
    for (UINT i = 0; i < 4; ++i) {
        float& margin = MarginOf(IDC_RPT_SPIN_TOP + i);
        // A stored 155 becomes 1.55 cm, and the spin button stands at 15 mm.
        margin = float(ReportProfile::Get(*kMargins[i])) / 100.0f;
        m_spin[i].SetRange(0, 999);
        m_spin[i].SetPos(int(margin * 10.0f));  // millimetres, truncated
    }
    UpdateData(FALSE);
    return TRUE;
}

void CRptPropertyPage2::OnDeltaPos(UINT nID, NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* pUpDown = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    // iPos is the position before the step: 15 with a step of +1 gives 1.6 cm.
    MarginOf(nID) = float(pUpDown->iPos + pUpDown->iDelta) / 10.0f;
    // Shows all four: text typed into another edit and not yet taken is replaced.
    UpdateData(FALSE);
    *pResult = 0;
}

BOOL CRptPropertyPage2::OnApply()
{
    // Rounds to the nearest unit, so a float product just below a whole number isn't stored one
    // too low; 1.6 cm is stored as 160.
    for (UINT i = 0; i < 4; ++i)
        ReportProfile::Put(*kMargins[i], int(std::lround(MarginOf(IDC_RPT_SPIN_TOP + i) * 100.0f)));
    return CPropertyPage::OnApply();
}

BOOL CRptPropertyPage2::OnHelpInfo(HELPINFO* /*pHelpInfo*/)
{
    ReportProfile::ShowPageHelp(this, HELP_WM_HELP);
    return TRUE;
}

void CRptPropertyPage2::OnContextMenu(CWnd* /*pWnd*/, CPoint /*pos*/)
{
    ReportProfile::ShowPageHelp(this, HELP_CONTEXTMENU);
}
