#include "uictl/DataExchange.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "uictl/Controls.h"
#include "ui/MessageBoxSink.h"
#include "ui/ResourceLoad.h"

IMPLEMENT_DYNAMIC(CUserException, CException)

void AfxThrowUserException()
{
    // Thrown as a pointer, so a handler must catch CUserException* or a base class pointer.
    throw new CUserException;
}

namespace {

// The framework's texts when no module overrides them.
LPCSTR FrameworkText(UINT nID)
{
    switch (nID) {
    case AFX_IDP_PARSE_INT: return "Please enter an integer.";
    case AFX_IDP_PARSE_REAL: return "Please enter a number.";
    case AFX_IDP_PARSE_INT_RANGE: return "Please enter an integer between %1 and %2.";
    case AFX_IDP_PARSE_REAL_RANGE: return "Please enter a number between %1 and %2.";
    case AFX_IDP_PARSE_STRING_SIZE: return "Please enter no more than %1 characters.";
    case AFX_IDP_PARSE_RADIO_BUTTON: return "Please select a button.";
    case AFX_IDP_PARSE_BYTE: return "Please enter an integer between 0 and 255.";
    case AFX_IDP_PARSE_UINT: return "Please enter a positive integer.";
    default: return "";
    }
}

CString PromptText(UINT nID)
{
    CString s;
    // A string found by AfxLoadString takes precedence; the built-in English text is only the
    // fallback.
    if (!AfxLoadString(nID, s))
        s = FrameworkText(nID);
    return s;
}

// Shows the prompt with %1 and %2 filled in. It has to run before Fail, because Fail throws.
void Tell(UINT nID, LPCSTR a1 = nullptr, LPCSTR a2 = nullptr)
{
    CString format = PromptText(nID);
    LPCSTR args[2] = {a1, a2};
    CString text;
    AfxFormatStrings(text, format, args, 2);
    AfxMessageBox(text, MB_ICONEXCLAMATION, nID);
}

CString ControlText(CDataExchange* pDX, int nIDC)
{
    // A missing control reads as empty text, which the number parsers then reject.
    CString s;
    if (CWnd* p = pDX->m_pDlgWnd->GetDlgItem(nIDC))
        p->GetWindowText(s);
    return s;
}

void SetControlText(CDataExchange* pDX, int nIDC, const CString& s)
{
    if (CWnd* p = pDX->m_pDlgWnd->GetDlgItem(nIDC))
        p->SetWindowText(s);
}

// Whole number in [lo, hi] from an edit's text; fails with the framework's message.
long long ParseInteger(CDataExchange* pDX, int nIDC, long long lo, long long hi, UINT nIDPrompt)
{
    CString s = ControlText(pDX, nIDC);
    s.Trim();
    char* end = nullptr;
    // strtoll sets errno on overflow but doesn't reset it on success, so an old ERANGE would make
    // a good number fail.
    errno = 0;
    long long v = std::strtoll(s, &end, 10);
    // The end pointer must reach the terminator, so "12x" is refused and not read as 12. The
    // limits are those of the target type: 256 for a BYTE fails here.
    if (s.IsEmpty() || !end || *end != '\0' || errno == ERANGE || v < lo || v > hi) {
        Tell(nIDPrompt);
        // Fail throws, so the return below is reached only with a valid number.
        pDX->Fail();
    }
    return v;
}

double ParseReal(CDataExchange* pDX, int nIDC)
{
    CString s = ControlText(pDX, nIDC);
    s.Trim();
    char* end = nullptr;
    double v = std::strtod(s, &end);
    // strtod also accepts "inf" and "nan" and returns infinity on overflow; the finite test
    // refuses all of these.
    if (s.IsEmpty() || !end || *end != '\0' || !std::isfinite(v)) {
        Tell(AFX_IDP_PARSE_REAL);
        pDX->Fail();
    }
    return v;
}

template <class T>
void IntegerText(CDataExchange* pDX, int nIDC, T& value, long long lo, long long hi, UINT nIDPrompt, bool bSigned)
{
    // Records the control first so that Fail knows where to put the focus.
    pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // The cast loses nothing because ParseInteger has checked the limits of T. If it throws,
        // value keeps its old content.
        value = T(ParseInteger(pDX, nIDC, lo, hi, nIDPrompt));
    } else {
        CString s;
        if (bSigned)
            s.Format("%lld", (long long)value);
        else
            s.Format("%llu", (unsigned long long)value);
        SetControlText(pDX, nIDC, s);
    }
}

CString RealText(double v, int digits)
{
    CString s;
    // The precision counts significant digits. A float 0.1 widened to double is 0.10000000149...,
    // and six digits show it as 0.1.
    s.Format("%.*g", digits, v);
    return s;
}

void FailRange(CDataExchange* pDX, const CString& lo, const CString& hi, UINT nID)
{
    Tell(nID, lo, hi);
    pDX->Fail();
}

template <class T>
void RangeInt(CDataExchange* pDX, T value, T minVal, T maxVal, bool bSigned)
{
    // Both limits are allowed values. While the controls are being filled nothing is checked.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString lo, hi;
    if (bSigned) {
        lo.Format("%lld", (long long)minVal);
        hi.Format("%lld", (long long)maxVal);
    } else {
        lo.Format("%llu", (unsigned long long)minVal);
        hi.Format("%llu", (unsigned long long)maxVal);
    }
    FailRange(pDX, lo, hi, AFX_IDP_PARSE_INT_RANGE);
}

void RangeReal(CDataExchange* pDX, double value, double minVal, double maxVal, int digits)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    FailRange(pDX, RealText(minVal, digits), RealText(maxVal, digits), AFX_IDP_PARSE_REAL_RANGE);
}

} // namespace

// The window pointer must not be null; it is used without a test throughout the exchange.
CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

CWnd* CDataExchange::PrepareCtrl(int nIDC)
{
    // Remembered for Fail and for DDV_MaxChars, which don't get a control ID of their own.
    m_idLastControl = UINT(nIDC);
    m_bEditLastControl = FALSE;
    return m_pDlgWnd->GetDlgItem(nIDC);
}

CWnd* CDataExchange::PrepareEditCtrl(int nIDC)
{
    CWnd* p = PrepareCtrl(nIDC);
    // Must come after PrepareCtrl, which clears this flag.
    m_bEditLastControl = TRUE;
    return p;
}

void CDataExchange::Fail()
{
    // The control with the bad value gets the focus (an edit with its text selected).
    if (m_bSaveAndValidate && m_idLastControl)
        if (CWnd* p = m_pDlgWnd->GetDlgItem(int(m_idLastControl))) {
            // When the controls are being filled, or no control was recorded, the focus stays
            // where it is, but the exception is still thrown.
            p->SetFocus();
            if (m_bEditLastControl && p->IsKindOf(RUNTIME_CLASS(CEdit)))
                static_cast<CEdit*>(p)->SetSel(0, -1);
        }
    AfxThrowUserException();
}

// ---- Text ---------------------------------------------------------------------------------------

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = ControlText(pDX, nIDC);
    else
        SetControlText(pDX, nIDC, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    // The limits passed by these overloads are those of the variable's type, and the prompt is
    // chosen to match.
    IntegerText(pDX, nIDC, value, INT32_MIN, INT32_MAX, AFX_IDP_PARSE_INT, true);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    IntegerText(pDX, nIDC, value, 0, UINT32_MAX, AFX_IDP_PARSE_UINT, false);
}

void DDX_Text(CDataExchange* pDX, int nIDC, short& value)
{
    IntegerText(pDX, nIDC, value, INT16_MIN, INT16_MAX, AFX_IDP_PARSE_INT, true);
}

void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    IntegerText(pDX, nIDC, value, 0, 255, AFX_IDP_PARSE_BYTE, false);
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double v = ParseReal(pDX, nIDC);
        // A finite double can still be too large for a float, so the size is checked before the
        // cast.
        if (std::fabs(v) > 3.402823466e+38) {
            Tell(AFX_IDP_PARSE_REAL);
            pDX->Fail();
        }
        value = float(v);
    } else {
        SetControlText(pDX, nIDC, RealText(value, 6));
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = ParseReal(pDX, nIDC);
    else
        SetControlText(pDX, nIDC, RealText(value, 15));
}

// ---- Buttons and lists ------------------------------------------------------------------------------

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    CWnd* p = pDX->PrepareCtrl(nIDC);
    // A missing control or one of another class is skipped silently, and value stays as it was.
    if (!p || !p->IsKindOf(RUNTIME_CLASS(CButton)))
        return;
    CButton* b = static_cast<CButton*>(p);
    if (pDX->m_bSaveAndValidate)
        value = b->GetCheck();
    else
        b->SetCheck(value < 0 || value > 2 ? 0 : value);
}

// Maps a radio group to the zero-based position of its checked button. nIDC must be the first
// button of the group, as counting starts there and ends at the next child with WS_GROUP. Other
// controls in between aren't counted: for radio, label, radio, a check on the last one gives 1.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    CWnd* pFirst = pDX->PrepareCtrl(nIDC);
    if (!pFirst)
        return;
    // Stays -1 if no button is checked. In the other direction, -1 matches no position and clears
    // the group.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    const std::vector<CWnd*>& all = pDX->m_pDlgWnd->GetChildren();
    int index = 0;
    bool started = false;
    for (CWnd* p : all) {
        if (p == pFirst)
            started = true;
        else if (started && (p->GetStyle() & WS_GROUP))
            break;
        if (!started || !p->IsKindOf(RUNTIME_CLASS(CButton)) || !static_cast<CButton*>(p)->IsRadio())
            continue;
        CButton* b = static_cast<CButton*>(p);
        if (pDX->m_bSaveAndValidate) {
            if (b->GetCheck() == BST_CHECKED)
                value = index;
        } else {
            b->SetCheck(index == value ? BST_CHECKED : BST_UNCHECKED);
        }
        ++index;
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    CWnd* p = pDX->PrepareCtrl(nIDC);
    if (!p || !p->IsKindOf(RUNTIME_CLASS(CComboBox)))
        return;
    CComboBox* c = static_cast<CComboBox*>(p);
    if (pDX->m_bSaveAndValidate)
        index = c->GetCurSel();
    else
        c->SetCurSel(index);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    CWnd* p = pDX->PrepareCtrl(nIDC);
    if (!p || !p->IsKindOf(RUNTIME_CLASS(CComboBox)))
        return;
    CComboBox* c = static_cast<CComboBox*>(p);
    if (pDX->m_bSaveAndValidate) {
        // Reads the window text, which may be typed text that isn't in the list. Filling tries the
        // list first, by prefix from item 0 on; only without a match does a combo box with an edit
        // field take the text as it is.
        c->GetWindowText(value);
    } else if (c->SelectString(-1, value) == CB_ERR && !c->IsDropDownList()) {
        c->SetWindowText(value);
    }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // Already attached, so a repeated exchange leaves the control object alone.
    if (rControl.m_hWnd)
        return;
    pDX->PrepareCtrl(nIDC);
    if (pDX->m_pDlgWnd->IsKindOf(RUNTIME_CLASS(CDialog)))
        static_cast<CDialog*>(pDX->m_pDlgWnd)->SubclassDlgItem(UINT(nIDC), &rControl);
}

// ---- Validation -----------------------------------------------------------------------------------

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    // The small integer types are widened to one 64-bit type per signedness, which keeps values
    // and limits exact.
    RangeInt<long long>(pDX, value, minVal, maxVal, true);
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    RangeInt<unsigned long long>(pDX, value, minVal, maxVal, false);
}

void DDV_MinMaxLong(CDataExchange* pDX, LONG value, LONG minVal, LONG maxVal)
{
    RangeInt<long long>(pDX, value, minVal, maxVal, true);
}

void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    RangeInt<unsigned long long>(pDX, value, minVal, maxVal, false);
}

void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal)
{
    RangeInt<unsigned long long>(pDX, value, minVal, maxVal, false);
}

void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal)
{
    RangeInt<long long>(pDX, value, minVal, maxVal, true);
}

void DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal)
{
    // Six digits here and fifteen for double are the same as in DDX_Text, so the limits in the
    // message look like the numbers in the control.
    RangeReal(pDX, value, minVal, maxVal, 6);
}

void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal)
{
    RangeReal(pDX, value, minVal, maxVal, 15);
}

void DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars)
{
    // Reading checks the length afterwards; filling sets the limit on the edit instead, so it
    // applies while the user types. The edit is found through m_idLastControl, so the DDX_Text
    // call for it must come just before.
    if (pDX->m_bSaveAndValidate && value.GetLength() > nChars) {
        CString n;
        n.Format("%d", nChars);
        Tell(AFX_IDP_PARSE_STRING_SIZE, n);
        pDX->Fail();
    } else if (!pDX->m_bSaveAndValidate && pDX->m_idLastControl) {
        CWnd* p = pDX->m_pDlgWnd->GetDlgItem(int(pDX->m_idLastControl));
        if (p && p->IsKindOf(RUNTIME_CLASS(CEdit)))
            static_cast<CEdit*>(p)->LimitText(nChars);
    }
}
