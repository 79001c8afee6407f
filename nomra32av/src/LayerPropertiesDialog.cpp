/*
 * Edits a copy of one layer's properties. SetValues fills the members before the dialog is shown,
 * DoDataExchange moves them to and from the controls, and GetValues packs them up again. The two
 * check box handlers use the same exchange to decide which table edits are enabled.
 */
#include "LayerPropertiesDialog.h"

#include "Resources.h"
#include "uictl/DataExchange.h"

namespace nomra32av {

BEGIN_MESSAGE_MAP(CLayerPropertiesDialog, CDialog)
    ON_BN_CLICKED(IDC_COMPOSITE, &CLayerPropertiesDialog::OnComposite)
    ON_BN_CLICKED(IDC_COMPLEX, &CLayerPropertiesDialog::OnComplex)
END_MESSAGE_MAP()

CLayerPropertiesDialog::CLayerPropertiesDialog(CWnd* pParent)
    : CDialog(IDD_LAYER_PROPERTIES, pParent), m_bRotate(FALSE), m_bComposite(FALSE), m_bComplex(FALSE)
{
}

void CLayerPropertiesDialog::SetValues(const LayerProperties& v)
{
    m_strLayerName = v.name;
    m_strLayerType = v.type;
    m_strLegendField = v.legendField;
    m_strSymbolField = v.symbolField;
    m_bRotate = v.bRotate;
    m_bComposite = v.bComposite;
    m_strCompositeTable = v.compositeTable;
    m_bComplex = v.bComplex;
    m_strComplexTable = v.complexTable;
}

LayerProperties CLayerPropertiesDialog::GetValues() const
{
    LayerProperties v;
    v.name = m_strLayerName;
    v.type = m_strLayerType;
    v.legendField = m_strLegendField;
    v.symbolField = m_strSymbolField;
    v.bRotate = m_bRotate;
    v.bComposite = m_bComposite;
    v.compositeTable = m_strCompositeTable;
    v.bComplex = m_bComplex;
    v.complexTable = m_strComplexTable;
    return v;
}

void CLayerPropertiesDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The controls are attached in the first exchange, which CDialog::OnInitDialog runs;
    // m_btnRotate and the edits have no window before that.
    DDX_Control(pDX, IDC_ROTATE, m_btnRotate);
    DDX_Control(pDX, IDC_COMPOSITE_TABLE, m_editComposite);
    DDX_Control(pDX, IDC_COMPLEX_TABLE, m_editComplex);
    DDX_Text(pDX, IDC_LAYER_LEGEND_FIELD, m_strLegendField);
    DDX_Text(pDX, IDC_LAYER_SYMBOL_FIELD, m_strSymbolField);
    DDX_Check(pDX, IDC_ROTATE, m_bRotate);
    DDX_Check(pDX, IDC_COMPOSITE, m_bComposite);
    DDX_Text(pDX, IDC_COMPOSITE_TABLE, m_strCompositeTable);
    DDX_Check(pDX, IDC_COMPLEX, m_bComplex);
    DDX_Text(pDX, IDC_COMPLEX_TABLE, m_strComplexTable);
}

BOOL CLayerPropertiesDialog::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    // Name and type have no line in DoDataExchange, so GetValues returns them as SetValues took
    // them.
    SetWindowText(CString("Параметры слоя ") + m_strLayerName);
    // CompareNoCase gives 0 for equal text, so "Point" enables the box and "LINE" greys it.
    m_btnRotate.EnableWindow(m_strLayerType.CompareNoCase("POINT") == 0);
    EnableTableEdits();
    return result;
}

void CLayerPropertiesDialog::EnableTableEdits()
{
    m_editComposite.EnableWindow(m_bComposite);
    m_editComplex.EnableWindow(m_bComplex);
}

void CLayerPropertiesDialog::OnComposite()
{
    // Brings the new check state into m_bComposite before EnableTableEdits reads it. Switching an
    // edit off leaves its text, so GetValues still returns the table name.
    UpdateData(TRUE);
    EnableTableEdits();
}

void CLayerPropertiesDialog::OnComplex()
{
    UpdateData(TRUE);
    EnableTableEdits();
}

} // namespace nomra32av
