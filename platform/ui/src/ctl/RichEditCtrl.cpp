/*
 * Keeps rich text as a character array with one style per character, and optionally mirrors it
 * into a widget made by a registered engine factory. Edits from code or the user change the arrays
 * first, then Mirror loads them into the engine, and then the parent is notified as far as the
 * event mask allows. Changes made in the widget come back through ContentFromEngine and
 * SelectionFromEngine, where m_bFromEngine stops them from being echoed. Without an engine OnPaint
 * draws the characters itself. The text and style arrays must keep the same length, and selection
 * positions are indexes into them.
 */
#include "uictl/RichEditCtrl.h"

#include <algorithm>
#include <cstring>

#include "uictl/PaintDC.h"
#include "uictl/WndExtras.h"

IMPLEMENT_DYNAMIC(CRichEditCtrl, CControlWnd)

BEGIN_MESSAGE_MAP(CRichEditCtrl, CControlWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// Null means no native widget; the control then works from its own arrays and paints itself.
CRichEditEngineFactory* g_pEngineFactory = nullptr;

// Effects that can be set one by one. Subscript and superscript are left out because Apply treats
// them as a pair.
const DWORD kEffectBits = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT | CFE_PROTECTED;

// Face names differ only by more than case: "Arial" and "ARIAL" are the same face.
bool SameFace(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

} // namespace

bool CRichCharStyle::operator==(const CRichCharStyle& o) const
{
    return dwEffects == o.dwEffects && SameFace(strFace, o.strFace) && yHeight == o.yHeight && crText == o.crText &&
           bCharSet == o.bCharSet && bPitchAndFamily == o.bPitchAndFamily;
}

// Shared by the controls of this class and set only for the duration of a key filter notification.
BOOL CRichEditCtrl::s_bCtrlDown = FALSE;

void AfxSetRichEditEngineFactory(CRichEditEngineFactory* pFactory)
{
    // Read when a control is created, so controls that already exist keep the engine they have.
    g_pEngineFactory = pFactory;
}

CRichEditCtrl::CRichEditCtrl() = default;

CRichEditCtrl::~CRichEditCtrl()
{
    // Destroyed here, while the object is still a CRichEditCtrl and its OnDestroy can run. The
    // engine was given this object, so it is released before the members go.
    if (m_hWnd)
        DestroyWindow();
    m_pEngine.reset();
}

int CRichEditCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CControlWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The window name becomes the first text, in the default style. Changed is not called, so it
    // neither marks the control modified nor sends EN_CHANGE.
    const CString text = ToControlText(lpCreateStruct->lpszName);
    m_text.assign(text.GetString(), text.GetString() + text.GetLength());
    m_styles.assign(m_text.size(), m_default);
    // A real window gets the windowing layer's widget, when it has one.
    if (m_pBackend && g_pEngineFactory)
        m_pEngine = g_pEngineFactory->CreateEngine(this);
    Mirror();
    return 0;
}

void CRichEditCtrl::OnDestroy()
{
    // The engine goes before the base class handles the destruction.
    m_pEngine.reset();
    CControlWnd::OnDestroy();
}

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("RichEdit20A", "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

// ---- Text ----------------------------------------------------------------------------------

CString CRichEditCtrl::ToControlText(const char* text)
{
    // Makes each line break a single '\r', so that a break takes one position: "a\r\nb" and "a\nb"
    // both become "a\rb". Null gives an empty string.
    CString out;
    for (const char* p = text ? text : ""; *p; ++p) {
        // Looking at p[1] stays inside the string, since at worst it is the terminating zero.
        if (*p == '\r' && p[1] == '\n')
            ++p;
        out += *p == '\n' ? '\r' : *p;
    }
    return out;
}

void CRichEditCtrl::SetWindowText(LPCSTR lpszString)
{
    const CString text = ToControlText(lpszString);
    m_text.assign(text.GetString(), text.GetString() + text.GetLength());
    // The old formatting is dropped with the old text. The selection is reset before Mirror, which
    // sends it to the engine along with the text.
    m_styles.assign(m_text.size(), m_default);
    m_nSelStart = m_nSelEnd = 0;
    m_pInsertion.reset();
    Mirror();
    Changed();
}

void CRichEditCtrl::GetWindowText(CString& rString) const
{
    // Each '\r' grows into "\r\n", so the result can be longer than the stored text: "a\rb" has 3
    // characters inside and 4 here. Do not use positions in this string as selection positions.
    rString.Empty();
    for (char c : m_text) {
        if (c == '\r')
            rString += "\r\n";
        else
            rString += c;
    }
}

int CRichEditCtrl::GetTextRange(int nFirst, int nLast, CString& rString) const
{
    // Both ends are clamped and a negative nLast means the end of the text. With 10 characters,
    // (4, -1) yields 6 and (8, 3) yields none, because nLast is raised to nFirst. Line breaks stay
    // '\r'.
    const int n = int(m_text.size());
    nFirst = std::max(0, std::min(nFirst, n));
    nLast = nLast < 0 ? n : std::max(nFirst, std::min(nLast, n));
    rString = CString(m_text.data() + nFirst, nLast - nFirst);
    return rString.GetLength();
}

// Positions outside the text give the default style. The reference refers into the control, so it
// must not be kept across an edit.
const CRichCharStyle& CRichEditCtrl::StyleAt(long nChar) const
{
    if (nChar < 0 || nChar >= long(m_styles.size()))
        return m_default;
    return m_styles[size_t(nChar)];
}

// ---- Selection ---------------------------------------------------------------------------

void CRichEditCtrl::SetSel(long nStartChar, long nEndChar)
{
    const long n = GetTextLength();
    // A negative start drops the selection and leaves the caret at its old end.
    if (nStartChar < 0) {
        nStartChar = nEndChar = m_nSelEnd;
    } else {
        // A negative end means the end of the text, so (0, -1) selects everything.
        if (nEndChar < 0 || nEndChar > n)
            nEndChar = n;
        nStartChar = std::min(nStartChar, n);
    }
    // The pair is kept in order, as Insert and the format loops need it: (7, 3) becomes 3 to 7.
    if (nStartChar > nEndChar)
        std::swap(nStartChar, nEndChar);
    // A format chosen for the next typing belongs to this caret position and is lost when the
    // selection moves.
    if (nStartChar != m_nSelStart || nEndChar != m_nSelEnd)
        m_pInsertion.reset();
    m_nSelStart = nStartChar;
    m_nSelEnd = nEndChar;
    // A selection that came from the engine is not sent back to it.
    if (m_pEngine && !m_bFromEngine)
        m_pEngine->Select(m_nSelStart, m_nSelEnd);
    SelectionChanged();
}

void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const
{
    nStartChar = m_nSelStart;
    nEndChar = m_nSelEnd;
}

// Style for text about to be inserted: the pending one if set, else that of the character before
// the selection, else that of the first character, else the default. With the caret at 3 it is the
// style of character 2.
CRichCharStyle CRichEditCtrl::InsertionStyle() const
{
    if (m_pInsertion)
        return *m_pInsertion;
    if (m_nSelStart > 0)
        return m_styles[size_t(m_nSelStart - 1)];
    if (!m_styles.empty())
        return m_styles[0];
    return m_default;
}

// Replaces the selection in the arrays only. Callers must follow with Mirror and the
// notifications.
void CRichEditCtrl::Insert(const CString& raw)
{
    const CString text = ToControlText(raw);
    // Taken before the erase: for a selection starting at 0 it is the style of the first selected
    // character, which is about to vanish.
    const CRichCharStyle style = InsertionStyle();
    m_text.erase(m_text.begin() + m_nSelStart, m_text.begin() + m_nSelEnd);
    m_styles.erase(m_styles.begin() + m_nSelStart, m_styles.begin() + m_nSelEnd);
    m_text.insert(m_text.begin() + m_nSelStart, text.GetString(), text.GetString() + text.GetLength());
    m_styles.insert(m_styles.begin() + m_nSelStart, size_t(text.GetLength()), style);
    // The caret ends up behind the new text: "XYZ" over 2 to 4 of "abcdef" gives "abXYZef" with
    // the caret at 5.
    m_nSelStart = m_nSelEnd = m_nSelStart + text.GetLength();
    // A pure deletion keeps the pending style for what is typed next.
    if (text.GetLength() > 0)
        m_pInsertion.reset();
}

void CRichEditCtrl::ReplaceSel(LPCSTR lpszNewText, BOOL)
{
    // Null is taken as empty text, which deletes the selection.
    Insert(CString(lpszNewText ? lpszNewText : ""));
    Mirror();
    Changed();
    SelectionChanged();
}

// ---- Formats ------------------------------------------------------------------------------

void CRichEditCtrl::Apply(const CHARFORMAT& cf, CRichCharStyle& s)
{
    const DWORD scripts = CFE_SUBSCRIPT | CFE_SUPERSCRIPT;
    // Only effects named in the mask change, since the CFM and CFE bits of these effects are
    // equal. Bold italic text with mask CFM_BOLD and no effects keeps its italic.
    s.dwEffects = (s.dwEffects & ~(cf.dwMask & kEffectBits)) | (cf.dwEffects & cf.dwMask & kEffectBits);
    if (cf.dwMask & scripts) {
        // Raised and lowered exclude each other; the one asked for wins.
        s.dwEffects &= ~scripts;
        if (cf.dwEffects & CFE_SUPERSCRIPT)
            s.dwEffects |= CFE_SUPERSCRIPT;
        else if (cf.dwEffects & CFE_SUBSCRIPT)
            s.dwEffects |= CFE_SUBSCRIPT;
    }
    // The name may fill the whole array without a terminating zero, so its length is bounded.
    if (cf.dwMask & CFM_FACE)
        s.strFace = CString(cf.szFaceName, int(strnlen(cf.szFaceName, LF_FACESIZE)));
    if (cf.dwMask & CFM_SIZE)
        s.yHeight = cf.yHeight;
    if (cf.dwMask & CFM_COLOR)
        s.crText = cf.crTextColor;
    if (cf.dwMask & CFM_CHARSET)
        s.bCharSet = cf.bCharSet;
    // The pitch and family have no mask bit of their own and travel with the face name.
    if (cf.dwMask & CFM_FACE)
        s.bPitchAndFamily = cf.bPitchAndFamily;
}

DWORD CRichEditCtrl::Describe(const CRichCharStyle& s, CHARFORMAT& cf)
{
    // The caller's size is kept because cf may be the front part of a larger CHARFORMAT2; only
    // that front part is cleared.
    const UINT size = cf.cbSize;
    std::memset(&cf, 0, sizeof(CHARFORMAT));
    cf.cbSize = size;
    // CFM_SUPERSCRIPT covers both script bits, so subscript needs no flag of its own.
    cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_SUPERSCRIPT | CFM_FACE |
                CFM_SIZE | CFM_COLOR | CFM_CHARSET;
    cf.dwEffects = s.dwEffects;
    cf.yHeight = s.yHeight;
    cf.crTextColor = s.crText;
    cf.bCharSet = s.bCharSet;
    cf.bPitchAndFamily = s.bPitchAndFamily;
    // One byte less than the array is copied, so the zero from the memset ends the name.
    std::strncpy(cf.szFaceName, s.strFace.GetString(), LF_FACESIZE - 1);
    return cf.dwMask;
}

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT& cf) const
{
    // With nothing selected, the answer is the format that typed text would get.
    if (m_nSelStart == m_nSelEnd) {
        cf.dwMask = Describe(InsertionStyle(), cf);
        return cf.dwMask;
    }
    const CRichCharStyle& first = m_styles[size_t(m_nSelStart)];
    // Starts with the first character's full mask and clears the bit of each attribute on which a
    // later one differs. The values stay those of the first character: for bold, bold, plain
    // CFM_BOLD is cleared while CFE_BOLD is still set, so callers must look at the mask.
    DWORD mask = Describe(first, cf);
    for (long i = m_nSelStart + 1; i < m_nSelEnd; ++i) {
        const CRichCharStyle& s = m_styles[size_t(i)];
        const DWORD differ = s.dwEffects ^ first.dwEffects;
        mask &= ~(differ & kEffectBits);
        if (differ & (CFE_SUBSCRIPT | CFE_SUPERSCRIPT))
            mask &= ~DWORD(CFM_SUPERSCRIPT);
        if (!SameFace(s.strFace, first.strFace))
            mask &= ~DWORD(CFM_FACE);
        if (s.yHeight != first.yHeight)
            mask &= ~DWORD(CFM_SIZE);
        if (s.crText != first.crText)
            mask &= ~DWORD(CFM_COLOR);
        if (s.bCharSet != first.bCharSet)
            mask &= ~DWORD(CFM_CHARSET);
    }
    cf.dwMask = mask;
    return mask;
}

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT2& cf) const
{
    const DWORD mask = GetSelectionCharFormat(static_cast<CHARFORMAT&>(cf));
    // The shared part does not reach this field, so the weight is derived from the bold effect.
    cf.wWeight = WORD((cf.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL);
    return mask;
}

BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT& cf)
{
    if (m_nSelStart == m_nSelEnd) {
        // With only a caret, the format is kept for the next insertion. It builds on the current
        // insertion style, so setting bold and then italic gives both.
        CRichCharStyle s = InsertionStyle();
        Apply(cf, s);
        m_pInsertion = std::make_unique<CRichCharStyle>(s);
        if (m_pEngine && !m_bFromEngine)
            m_pEngine->SetDefaultStyle(s);
        return TRUE;
    }
    for (long i = m_nSelStart; i < m_nSelEnd; ++i)
        Apply(cf, m_styles[size_t(i)]);
    Mirror();
    return TRUE;
}

BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT2& cf)
{
    return SetSelectionCharFormat(static_cast<CHARFORMAT&>(cf));
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT& cf)
{
    Apply(cf, m_default);
    // Existing characters keep their styles. Only in an empty text does the new default become the
    // typing style at once, replacing a pending one.
    if (m_text.empty()) {
        m_pInsertion.reset();
        if (m_pEngine && !m_bFromEngine)
            m_pEngine->SetDefaultStyle(m_default);
    }
    return TRUE;
}

void CRichEditCtrl::SetFont(CFont* pFont, BOOL bRedraw)
{
    // A null font, or one that cannot be read, leaves the control as it was.
    LOGFONT lf;
    if (!pFont || !pFont->GetLogFont(&lf))
        return;
    // For the height below, 1440 twips per inch over 96 pixels makes 15 twips a pixel: -16 becomes
    // 240 twips, or 12 points.
    m_default.strFace = lf.lfFaceName;
    // A font height in pixels at 96 dots per inch, in twips.
    m_default.yHeight = std::abs(lf.lfHeight) * 15;
    m_default.dwEffects = (m_default.dwEffects & ~DWORD(CFE_BOLD | CFE_ITALIC)) |
                          (lf.lfWeight >= FW_BOLD ? CFE_BOLD : 0) | (lf.lfItalic ? CFE_ITALIC : 0);
    // Existing text takes over the face and size but keeps its own bold and italic.
    for (CRichCharStyle& s : m_styles) {
        s.strFace = m_default.strFace;
        s.yHeight = m_default.yHeight;
    }
    Mirror();
    if (bRedraw)
        Invalidate();
}

DWORD CRichEditCtrl::SetEventMask(DWORD dwEventMask)
{
    // The old mask is returned so that a caller can silence notifications for a while and restore
    // it.
    const DWORD old = m_dwEventMask;
    m_dwEventMask = dwEventMask;
    return old;
}

// ---- Notifications -------------------------------------------------------------------------

void CRichEditCtrl::Changed()
{
    // The modified flag is set whether or not the parent asked for EN_CHANGE.
    m_bModified = TRUE;
    Invalidate();
    if (m_dwEventMask & ENM_CHANGE)
        AfxSendControlCommand(this, EN_CHANGE);
}

void CRichEditCtrl::SelectionChanged()
{
    Invalidate();
    if (!(m_dwEventMask & ENM_SELCHANGE))
        return;
    SELCHANGE sel;
    std::memset(&sel, 0, sizeof sel);
    sel.chrg.cpMin = m_nSelStart;
    sel.chrg.cpMax = m_nSelEnd;
    // Equal ends mean a bare caret, which is reported as SEL_EMPTY.
    sel.seltyp = m_nSelStart == m_nSelEnd ? SEL_EMPTY : SEL_TEXT;
    AfxSendNotify(this, &sel.nmhdr, EN_SELCHANGE);
}

void CRichEditCtrl::Mirror()
{
    // Does nothing without an engine or while a change from the engine is being handled. Load
    // carries no selection, so it is sent afterwards.
    if (m_pEngine && !m_bFromEngine) {
        m_pEngine->Load(CString(m_text.data(), int(m_text.size())), m_styles);
        m_pEngine->Select(m_nSelStart, m_nSelEnd);
    }
}

// ---- Input -----------------------------------------------------------------------------------

void CRichEditCtrl::TypeFromUser(const CString& text)
{
    // Arrays and widget are brought into agreement before the parent hears of the change, since
    // its handler may read or edit the control.
    Insert(text);
    Mirror();
    Changed();
    SelectionChanged();
}

BOOL CRichEditCtrl::KeyFromUser(UINT nVirtKey, BOOL bCtrl)
{
    // The parent may consume the key before it has an effect. TRUE is returned only for that case,
    // not after a deletion.
    if (FilterKeyFromUser(nVirtKey, bCtrl))
        return TRUE;
    if (nVirtKey == VK_BACK || nVirtKey == VK_DELETE) {
        // Without a selection, one character is selected and then deleted: Backspace at 5 removes
        // 4 to 5. At the start or end of the text there may be nothing to remove.
        if (m_nSelStart == m_nSelEnd) {
            if (nVirtKey == VK_BACK && m_nSelStart > 0)
                --m_nSelStart;
            else if (nVirtKey == VK_DELETE && m_nSelEnd < GetTextLength())
                ++m_nSelEnd;
            else
                return FALSE;
        }
        Insert(CString());
        Mirror();
        Changed();
        SelectionChanged();
    }
    return FALSE;
}

BOOL CRichEditCtrl::FilterKeyFromUser(UINT nVirtKey, BOOL bCtrl)
{
    if (m_dwEventMask & ENM_KEYEVENTS) {
        MSGFILTER filter;
        std::memset(&filter, 0, sizeof filter);
        filter.msg = WM_KEYDOWN;
        filter.wParam = nVirtKey;
        // Carries the Ctrl state as 1 or 0, not the usual key data of WM_KEYDOWN.
        filter.lParam = bCtrl ? 1 : 0;
        // The parent reads the Ctrl key's state while it filters the key.
        const BOOL wasDown = s_bCtrlDown;
        s_bCtrlDown = bCtrl;
        const LRESULT consumed = AfxSendNotify(this, &filter.nmhdr, EN_MSGFILTER);
        // Puts back the earlier value instead of FALSE, so a filter call nested in another one
        // does not disturb it.
        s_bCtrlDown = wasDown;
        // A nonzero answer from the parent means the key is used up.
        if (consumed)
            return TRUE;
    }
    return FALSE;
}

void CRichEditCtrl::SelectFromUser(long nStart, long nEnd)
{
    SetSel(nStart, nEnd);
}

void CRichEditCtrl::ContentFromEngine(const CString& text, const std::vector<CRichCharStyle>& styles,
                                      long nSelStart, long nSelEnd)
{
    // What the widget cannot hold (protected marks, character sets) stays on
    // the characters that the change left alone at both ends.
    const std::vector<char> old = m_text;
    // The old styles are copied before they are overwritten, because the kept attributes are read
    // from them below.
    const std::vector<CRichCharStyle> oldStyles = m_styles;
    m_text.assign(text.GetString(), text.GetString() + text.GetLength());
    m_styles = styles;
    // Brings the styles to the length of the text even if the engine delivered a different number.
    m_styles.resize(m_text.size(), m_default);
    size_t prefix = 0;
    // Finds the unchanged ends. "abcd" turned into "abXd" has prefix 2 and suffix 1, so only the
    // character at index 2 takes its style wholly from the engine.
    while (prefix < old.size() && prefix < m_text.size() && old[prefix] == m_text[prefix])
        ++prefix;
    size_t suffix = 0;
    // Subtracting the prefix stops the two ends from overlapping: for "aa" turned into "aaa" the
    // prefix is 2 and the suffix 0.
    while (suffix < old.size() - prefix && suffix < m_text.size() - prefix &&
           old[old.size() - 1 - suffix] == m_text[m_text.size() - 1 - suffix])
        ++suffix;
    auto keep = [&](size_t from, size_t to) {
        m_styles[to].dwEffects = (m_styles[to].dwEffects & ~DWORD(CFE_PROTECTED)) |
                                 (oldStyles[from].dwEffects & CFE_PROTECTED);
        m_styles[to].bCharSet = oldStyles[from].bCharSet;
    };
    for (size_t i = 0; i < prefix; ++i)
        keep(i, i);
    // Counted from the back because the lengths may differ: from "abcd" to "abXYd" the last
    // character moves from index 3 to 4.
    for (size_t i = 0; i < suffix; ++i)
        keep(old.size() - 1 - i, m_text.size() - 1 - i);
    // Stays set during the notifications, so a handler that touches the control does not load the
    // text back into the widget during its own change.
    m_bFromEngine = true;
    m_nSelStart = std::min(nSelStart, GetTextLength());
    m_nSelEnd = std::min(nSelEnd, GetTextLength());
    m_pInsertion.reset();
    Changed();
    SelectionChanged();
    m_bFromEngine = false;
}

void CRichEditCtrl::SelectionFromEngine(long nSelStart, long nSelEnd)
{
    // A selection that is already known ends here, so a report of what Select has just set causes
    // no second notification.
    if (nSelStart == m_nSelStart && nSelEnd == m_nSelEnd)
        return;
    m_bFromEngine = true;
    SetSel(nSelStart, nSelEnd);
    m_bFromEngine = false;
}

// ---- Painting (without a native widget) ------------------------------------------------------

void CRichEditCtrl::OnPaint()
{
    // Constructed even when the widget does the drawing, because it validates the window;
    // otherwise WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (m_pEngine)
        return;  // the widget shows the text
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(255, 255, 255));
    const int saved = dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    int x = 3, y = 2, lineHeight = 0;
    for (size_t i = 0; i < m_text.size(); ++i) {
        const CRichCharStyle& s = m_styles[i];
        const bool script = (s.dwEffects & (CFE_SUPERSCRIPT | CFE_SUBSCRIPT)) != 0;
        // 15 twips make a pixel: 240 twips give 16 pixels and a line height of 20. The tallest
        // character so far sets the line height, and at least one pixel is used.
        const int height = std::max(1, int(s.yHeight / 15));
        lineHeight = std::max(lineHeight, height * 5 / 4);
        // The break's own style has already counted, so an empty line also has a height. Lines end
        // only here; there is no wrapping.
        if (m_text[i] == '\r') {
            x = 3;
            y += lineHeight;
            lineHeight = 0;
            continue;
        }
        LOGFONT lf;
        std::memset(&lf, 0, sizeof lf);
        // Negative means character height. At 16 pixels a script character is drawn at 10, and a
        // subscript starts 8 pixels lower.
        lf.lfHeight = -(script ? height * 2 / 3 : height);
        lf.lfWeight = (s.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = (s.dwEffects & CFE_ITALIC) ? 1 : 0;
        lf.lfUnderline = (s.dwEffects & CFE_UNDERLINE) ? 1 : 0;
        lf.lfCharSet = s.bCharSet;
        std::strncpy(lf.lfFaceName, s.strFace.GetString(), LF_FACESIZE - 1);
        CFont font;
        font.CreateFontIndirect(&lf);
        CFont* old = dc.SelectObject(&font);
        const int top = y + ((s.dwEffects & CFE_SUBSCRIPT) ? height / 2 : 0);
        const CSize size = dc.GetTextExtent(&m_text[i], 1);
        const bool selected = long(i) >= m_nSelStart && long(i) < m_nSelEnd;
        // The highlight is painted before the text, which has a transparent background.
        if (selected)
            dc.FillSolidRect(x, top, size.cx, size.cy, RGB(51, 102, 204));
        dc.SetTextColor(selected ? RGB(255, 255, 255) : s.crText);
        dc.TextOut(x, top, &m_text[i], 1);
        // The font must be deselected before it is destroyed at the end of this pass.
        dc.SelectObject(old);
        x += size.cx;
    }
    dc.RestoreDC(saved);
}
