/*
 * Edits the three index fonts, the base size and the child scale. OnInitDialog fills the font
 * lists, OnSetActive then loads the stored values once, and OnOK stores them. The two numbers go
 * through DoDataExchange, but the font choices are set and read directly on the lists.
 */
#include "MyPropertyPage3.h"

#include <set>
#include <string>

#include "Resources.h"
#include "SettingsProfile.h"
#include "gdi/FontEnum.h"
#include "uictl/DataExchange.h"

namespace nomra32av {

namespace {

// Called for each font found, with the address of the set in data. With DEFAULT_CHARSET a family
// can come once per character set, and the set drops the repeats. A return of 0 would stop the
// enumeration.
int CollectFamily(const LOGFONT* font, const TEXTMETRIC*, DWORD, LPARAM data)
{
    reinterpret_cast<std::set<std::string>*>(data)->insert(font->lfFaceName);
    return 1;
}

// The names of the installed font families, once each.
std::set<std::string> InstalledFaces()
{
    std::set<std::string> faces;
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    HDC dc = ::CreateCompatibleDC(nullptr);
    EnumFontFamiliesEx(dc, &lf, &CollectFamily, LPARAM(&faces), 0);
    if (dc)
        ::DeleteDC(dc);
    return faces;
}

// Selects the first entry that begins with face, ignoring case (none for an empty name).
void SelectFace(CComboBox& list, const CString& face)
{
    list.SetCurSel(face.IsEmpty() ? CB_ERR : list.FindString(-1, face));
}

CString SelectedText(const CComboBox& list)
{
    CString text;
    // With nothing selected the text stays empty; it is stored so, and SelectFace shows it as no
    // selection next time.
    if (list.GetCurSel() != CB_ERR)
        list.GetLBText(list.GetCurSel(), text);
    return text;
}

} // namespace

IMPLEMENT_DYNCREATE(CMyPropertyPage3, CPropertyPage)

CMyPropertyPage3::CMyPropertyPage3()
    : CPropertyPage(IDD_PROPPAGE_INDEX), m_fBaseSize(0), m_fChildScale(0), m_bLoaded(FALSE)
{
}

BOOL CMyPropertyPage3::OnInitDialog()
{
    // The base call comes first because its exchange attaches the three lists filled below.
    const BOOL result = CPropertyPage::OnInitDialog();
    for (const std::string& face : InstalledFaces())
        for (CComboBox* list : {&m_cbFont0, &m_cbFont1, &m_cbFont2})
            list->AddString(face.c_str());
    return result;
}

void CMyPropertyPage3::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FONT0, m_cbFont0);
    DDX_Control(pDX, IDC_FONT1, m_cbFont1);
    DDX_Control(pDX, IDC_FONT2, m_cbFont2);
    DDX_Text(pDX, IDC_BASE_SIZE, m_fBaseSize);
    DDV_MinMaxFloat(pDX, m_fBaseSize, 0.0f, 24.0f);
    DDX_Text(pDX, IDC_CHILD_SCALE, m_fChildScale);
    DDV_MinMaxFloat(pDX, m_fChildScale, 0.0f, 100.0f);
}

BOOL CMyPropertyPage3::OnSetActive()
{
    if (!m_bLoaded) {
        // The size is stored in hundredths: 1200 is shown as 12, and OnOK multiplies it back to
        // 1200.
        m_fBaseSize = float(GetSettingInt("BaseSize", 1200)) / 100.0f;
        m_fChildScale = float(GetSettingInt("ChildScale", 60));
        m_strFont0 = GetSettingString("Font0", "");
        m_strFont1 = GetSettingString("Font1", "");
        m_strFont2 = GetSettingString("Font2", "");
        // Needs the lists already filled, as it searches their entries.
        SelectFace(m_cbFont0, m_strFont0);
        SelectFace(m_cbFont1, m_strFont1);
        SelectFace(m_cbFont2, m_strFont2);
        m_bLoaded = TRUE;
        UpdateData(FALSE);
    }
    return CPropertyPage::OnSetActive();
}

void CMyPropertyPage3::OnOK()
{
    m_strFont0 = SelectedText(m_cbFont0);
    m_strFont1 = SelectedText(m_cbFont1);
    m_strFont2 = SelectedText(m_cbFont2);
    WriteSettingInt("BaseSize", int(m_fBaseSize * 100.0f));
    // The conversion drops the fraction: 62.5 is stored as 62.
    WriteSettingInt("ChildScale", int(m_fChildScale));
    WriteSettingString("Font0", m_strFont0);
    WriteSettingString("Font1", m_strFont1);
    WriteSettingString("Font2", m_strFont2);
    CPropertyPage::OnOK();
}

} // namespace nomra32av
