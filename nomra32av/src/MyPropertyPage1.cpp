/*
 * Edits the general settings. OnSetActive loads the stored values once, DoDataExchange moves them
 * between members and controls, and OnOK writes them back. The scale is stored as a number but
 * shown as a list position; ScaleIndexOf and kScaleTable convert between the two.
 */
#include "MyPropertyPage1.h"

#include <iterator>

#include "Resources.h"
#include "SettingsProfile.h"
#include "uictl/DataExchange.h"
#include "ui/FileDialog.h"

namespace nomra32av {

// Runs parallel to kScaleNames: position 5 shows "1:200 000" and is stored as 200000. A change in
// one array needs the same change in the other.
const int kScaleTable[9] = {10000000, 5000000, 2500000, 1000000, 500000, 200000, 100000, 50000, 1};

namespace {

// The list position itself is stored as "Units", so another order here would change the meaning of
// settings already saved.
const char* const kUnitNames[] = {"километры", "метры", "сантиметры", "миллиметры"};
const char* const kScaleNames[] = {"1:10 000 000 ", "1:5 000 000", "1:2 500 000", "1:1 000 000", "1:500 000",
                                   "1:200 000",     "1:100 000",   "1:50 000",    "Макет печати (1:1)"};
const int kFieldChars = 8;

} // namespace

int ScaleIndexOf(int value)
{
    // A stored 0 thus gives position 5, while 300000 is not in the table and gives -1, which
    // selects nothing.
    if (value == 0)
        value = 200000;
    for (int i = 0; i < int(std::size(kScaleTable)); ++i)
        if (kScaleTable[i] == value)
            return i;
    return -1;
}

IMPLEMENT_DYNCREATE(CMyPropertyPage1, CPropertyPage)

BEGIN_MESSAGE_MAP(CMyPropertyPage1, CPropertyPage)
    ON_BN_CLICKED(IDC_BROWSE_LIBRARY, &CMyPropertyPage1::OnBrowse)
END_MESSAGE_MAP()

CMyPropertyPage1::CMyPropertyPage1() : CPropertyPage(IDD_PROPPAGE_GENERAL), m_nScale(-1), m_nUnits(-1), m_bLoaded(FALSE)
{
}

BOOL CMyPropertyPage1::OnInitDialog()
{
    const BOOL result = CPropertyPage::OnInitDialog();
    if (CComboBox* units = dynamic_cast<CComboBox*>(GetDlgItem(IDC_UNITS)))
        for (const char* name : kUnitNames)
            units->AddString(name);
    for (const char* name : kScaleNames)
        m_cbScale.AddString(name);
    return result;
}

void CMyPropertyPage1::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SCALE, m_cbScale);
    DDX_Text(pDX, IDC_LIBRARY, m_strLibrary);
    DDX_Text(pDX, IDC_LEGEND_FIELD, m_strLegendField);
    // The length check applies to the control exchanged just before it, so each check must
    // directly follow its DDX_Text.
    DDV_MaxChars(pDX, m_strLegendField, kFieldChars);
    DDX_Text(pDX, IDC_SYMBOL_FIELD, m_strSymbolField);
    DDV_MaxChars(pDX, m_strSymbolField, kFieldChars);
    DDX_CBIndex(pDX, IDC_UNITS, m_nUnits);
    DDX_CBIndex(pDX, IDC_SCALE, m_nScale);
}

BOOL CMyPropertyPage1::OnSetActive()
{
    // Loads on the first activation only; otherwise coming back from another page would overwrite
    // edits not yet saved.
    if (!m_bLoaded) {
        m_nScale = ScaleIndexOf(GetSettingInt("Scale", 1));
        m_nUnits = GetSettingInt("Units", 1);
        m_strLibrary = GetSettingString("Library", "");
        m_strLegendField = GetSettingString("LegendField", "L_CODE");
        m_strSymbolField = GetSettingString("SymbolField", "B_CODE");
        m_bLoaded = TRUE;
        UpdateData(FALSE);
    }
    return CPropertyPage::OnSetActive();
}

void CMyPropertyPage1::OnOK()
{
    // No scale chosen: the stored one stays (the list has no value for "none").
    if (m_nScale >= 0 && m_nScale < int(std::size(kScaleTable)))
        WriteSettingInt("Scale", kScaleTable[m_nScale]);
    WriteSettingInt("Units", m_nUnits);
    WriteSettingString("Library", m_strLibrary);
    WriteSettingString("LegendField", m_strLegendField);
    WriteSettingString("SymbolField", m_strSymbolField);
    CPropertyPage::OnOK();
}

void CMyPropertyPage1::OnBrowse()
{
    CFileDialog dlg(TRUE, "nomra", nullptr, OFN_HIDEREADONLY, "Библиотека (*.nomra)| *.nomra||", nullptr);
    // Only the edit control changes here; m_strLibrary takes the path at the next exchange from
    // the controls.
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_LIBRARY, dlg.GetPathName());
}

} // namespace nomra32av
