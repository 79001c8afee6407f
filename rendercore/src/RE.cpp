/*
 * A dialog for editing marked-up text: a rich edit box above, a live preview below, with a toolbar
 * strip at the top and the OK and Cancel buttons at the bottom. Toolbar commands reach
 * InsertFormat, which wraps the selection in a command, while typing arrives as EN_CHANGE in
 * OnCommand; both pass the text on to the preview. m_bUpdating is true only while change notices
 * are to be acted on, so code that edits the text itself clears it first. Typed text reaches
 * m_strText only through OnOK.
 */
#include "rendercore/RE.h"

#include <algorithm>
#include <cstring>

#include "EditorResourceIds.h"
#include "EditorResources.h"
#include "uictl/Controls.h"

namespace {

const int kBarStrip = 30;  // the toolbar's strip at the top, the buttons' at the bottom

// Commands greyed wherever they stand.
const char* const kGreyed[] = {"\\it", "\\bf", "\\sp", "\\gr", "\\ul", "\\ull", "\\up", "\\frac", "\\font[", "{", "}", "]{"};

CHARFORMAT MakeFormat(COLORREF colour)
{
    CHARFORMAT cf;
    std::memset(&cf, 0, sizeof cf);
    cf.cbSize = sizeof cf;
    // Only the fields named here are applied, so a recolouring also resets size, face and
    // character set but leaves bold or italic alone. yHeight is in twips, and 200 is 10 points.
    cf.dwMask = CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_CHARSET;
    cf.yHeight = 200;
    cf.crTextColor = colour;
    cf.bCharSet = RUSSIAN_CHARSET;
    cf.bPitchAndFamily = 16;
    std::strcpy(cf.szFaceName, "Times New Roman");
    return cf;
}

} // namespace

BEGIN_MESSAGE_MAP(CRE, CDialog)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_COMMAND(ID_BUTTON_ITALIC, &CRE::OnButtonItalic)
    ON_COMMAND(ID_BUTTON_BOLDFONT, &CRE::OnButtonBoldfont)
    ON_COMMAND(ID_BUTTON_GRECH, &CRE::OnButtonGrech)
    ON_COMMAND(ID_BUTTON_SPECIAL, &CRE::OnButtonSpecial)
    ON_COMMAND(ID_BUTTON_UNDERL, &CRE::OnButtonUnderl)
    ON_COMMAND(ID_BUTTON_UNDERLL, &CRE::OnButtonUnderll)
    ON_COMMAND(ID_BUTTON_UNDERP, &CRE::OnButtonUnderp)
    ON_COMMAND(ID_BUTTON_UPINDEX, &CRE::OnButtonUpindex)
    ON_COMMAND(ID_BUTTON_DOWNINDEX, &CRE::OnButtonDownindex)
    ON_COMMAND(ID_BUTTON_FONT, &CRE::OnButtonFont)
    ON_COMMAND(ID_BUTTON_FRACTION, &CRE::OnButtonFraction)
END_MESSAGE_MAP()

CRE::CRE(CWnd* parent)
    : CDialog(IDD_RE, parent),
      m_bUpdating(false),
      m_nMinHeight(450),
      m_nMinWidth(550),
      m_textFormat(MakeFormat(RGB(0, 0, 0))),
      m_commandFormat(MakeFormat(RGB(0xA0, 0xA0, 0xA0))),
      m_resources(std::make_unique<RenderCore::EditorResourceScope>())
{
}

CRE::~CRE()
{
    // Done here because the child control members still exist; they are gone by the time the base
    // destructor runs.
    if (m_hWnd)
        DestroyWindow();
}

void CRE::DoDataExchange(CDataExchange*) {}

BOOL CRE::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Filling the editor below may raise EN_CHANGE, which OnCommand must ignore until
    // m_nLastLength is set.
    m_bUpdating = false;
    CRect client;
    GetClientRect(&client);
    const int middle = client.Height() / 2;

    m_editor.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN,
                    CRect(0, kBarStrip, client.Width(), middle), this, IDC_RE_EDITOR);
    // A rich edit control sends EN_CHANGE only when its event mask asks for it.
    m_editor.SetEventMask(m_editor.GetEventMask() | ENM_CHANGE);

    m_preview.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL,
                     CRect(0, middle, client.Width(), client.Height() - kBarStrip), this, IDC_PREVIEW);
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    // At least 1, as it is a divisor below. It then largely cancels out: 96 gives 60 and 144 gives
    // 40, and both end as a height of -8.
    const int dpi = std::max(1, screen.GetDeviceCaps(LOGPIXELSY));
    LOGFONT lf;
    std::memset(&lf, 0, sizeof lf);
    // 60 tenths of a point scaled by 96 / the screen's pixels per inch.
    lf.lfHeight = -MulDiv(60 * 96 / dpi, dpi, 720);
    lf.lfCharSet = RUSSIAN_CHARSET;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    m_preview.m_font.CreateFontIndirect(&lf);
    m_preview.m_strText = m_strText;

    MoveButtons();
    m_textFormat = MakeFormat(RGB(0, 0, 0));
    m_commandFormat = MakeFormat(RGB(0xA0, 0xA0, 0xA0));

    m_toolbar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS, CRect(0, 0, 0, 0),
                       IDW_EDITOR_TOOLBAR);
    m_toolbar.LoadToolBar(IDR_RETOOLBAR);
    m_toolbar.MoveWindow(0, 0, client.Width(), std::min<int>(kBarStrip, m_toolbar.CalcFixedLayout(FALSE, TRUE).cy));

    m_editor.SetDefaultCharFormat(m_textFormat);
    m_editor.SetWindowText(m_strText);
    m_nLastLength = m_editor.GetTextLength();
    SetColor();
    m_bUpdating = true;
    return TRUE;
}

void CRE::Colour(long start, long end, CHARFORMAT& format)
{
    m_editor.SetSel(start, end);
    m_editor.SetSelectionCharFormat(format);
}

// Only adds grey and never restores black, so it suits freshly loaded text. Colour moves the
// selection, hence the save and restore around the loops.
void CRE::SetColor()
{
    m_editor.GetWindowText(m_strText);
    CString text;
    // Searched instead of m_strText because its offsets match the positions SetSel takes;
    // GetWindowText may write line breaks differently.
    m_editor.GetTextRange(0, -1, text);
    long start = 0, end = 0;
    m_editor.GetSel(start, end);
    for (const char* command : kGreyed) {
        const int n = int(std::strlen(command));
        for (int at = text.Find(command); at >= 0; at = text.Find(command, at + n))
            Colour(at, at + n, m_commandFormat);
    }
    for (int i = 1; i < text.GetLength(); ++i)
        if ((text[i] == '^' || text[i] == '_') && text[i - 1] != '\\')
            Colour(i, i + 1, m_commandFormat);
    m_editor.SetSel(start, end);
}

void CRE::ShowInPreview()
{
    m_editor.GetWindowText(m_preview.m_strText);
    if (m_preview.m_hWnd)
        m_preview.Invalidate();
}

void CRE::InsertFormat(CString command)
{
    m_bUpdating = false;
    long start = 0, end = 0;
    m_editor.GetSel(start, end);
    const bool fraction = command == "\\frac{";
    const bool font = command == "\\font[]{";
    const CString closing = fraction ? "}{}" : "}";
    long caret = 0;
    if (start < end) {
        CString selected;
        m_editor.GetTextRange(int(start), int(end), selected);
        m_editor.ReplaceSel(command + selected + closing);
        // With "abc" selected at 0 and "\it{", inner is 4 and after is 7, so 0 to 4 and 7 to 8
        // turn grey and the caret stops before "}". For a fraction the caret goes between the
        // second pair of braces.
        const long inner = start + command.GetLength();
        const long after = inner + long(end - start);
        Colour(start, inner, m_commandFormat);
        Colour(after, after + closing.GetLength(), m_commandFormat);
        caret = fraction ? after + 2 : after;
    } else {
        const CString inserted = command + closing;
        m_editor.ReplaceSel(inserted);
        Colour(start, start + inserted.GetLength(), m_commandFormat);
        caret = start + command.GetLength();
    }
    if (font)
        caret = start + 6;  // between "[" and "]": the face name is typed there
    m_editor.SetSel(caret, caret);
    // On an empty selection this sets the format of the next typed character, which would
    // otherwise take the grey beside it.
    m_editor.SetSelectionCharFormat(m_textFormat);
    m_nLastLength = m_editor.GetTextLength();
    m_bUpdating = true;
    ShowInPreview();
}

BOOL CRE::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_RE_EDITOR && HIWORD(wParam) == EN_CHANGE && m_bUpdating) {
        ShowInPreview();
        const long length = m_editor.GetTextLength();
        // Deletions are skipped: removing "a" from "\it{a" leaves the caret after "{", which would
        // wrongly turn black.
        if (length >= m_nLastLength) {
            // What is typed after a grey command is black.
            long start = 0, end = 0;
            m_editor.GetSel(start, end);
            m_bUpdating = false;
            // At position 0 no character precedes the caret, and SetSel treats a start of -1 as a
            // request to deselect.
            if (end > 0)
                Colour(end - 1, end, m_textFormat);
            Colour(end, end, m_textFormat);
            m_editor.SetSel(start, end);
            m_editor.SetSelectionCharFormat(m_textFormat);
            m_bUpdating = true;
        }
        m_nLastLength = length;
    }
    // The base class must still get the message, since it dispatches the toolbar commands through
    // the message map.
    return CDialog::OnCommand(wParam, lParam);
}

void CRE::OnOK()
{
    m_editor.GetWindowText(m_strText);
    EndDialog(IDOK);
}

void CRE::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before OnInitDialog has created the controls.
    if (!m_editor.m_hWnd)
        return;
    // For cy = 500 the editor covers 30 to 250 and the preview 250 to 470. The max keeps heights
    // from going negative in a very low window.
    m_editor.MoveWindow(0, kBarStrip, cx, std::max(0, cy / 2 - kBarStrip));
    m_preview.MoveWindow(0, cy / 2, cx, std::max(0, cy - kBarStrip - cy / 2));
    if (m_toolbar.m_hWnd)
        m_toolbar.MoveWindow(0, 0, cx, std::min<int>(kBarStrip, m_toolbar.CalcFixedLayout(FALSE, TRUE).cy));
    MoveButtons();
}

void CRE::MoveButtons()
{
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (!ok || !cancel)
        return;
    CRect client, button;
    GetClientRect(&client);
    // These are screen coordinates, so only the width and height are used.
    ok->GetWindowRect(&button);
    const int w = button.Width(), h = button.Height(), centre = client.Width() / 2;
    const int top = client.Height() - 5 - h;
    ok->MoveWindow(centre - 10 - w, top, w, h);
    cancel->MoveWindow(centre + 10, top, w, h);
}

void CRE::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    if (m_editor.m_hWnd) {
        // Track sizes cover the whole window, frame and caption included, not just the client
        // area.
        lpMMI->ptMinTrackSize.x = m_nMinWidth;
        lpMMI->ptMinTrackSize.y = m_nMinHeight;
    }
}

void CRE::OnButtonItalic() { InsertFormat("\\it{"); }
void CRE::OnButtonBoldfont() { InsertFormat("\\bf{"); }
void CRE::OnButtonGrech() { InsertFormat("\\gr{"); }
void CRE::OnButtonSpecial() { InsertFormat("\\sp{"); }
void CRE::OnButtonUnderl() { InsertFormat("\\ul{"); }
void CRE::OnButtonUnderll() { InsertFormat("\\ull{"); }
void CRE::OnButtonUnderp() { InsertFormat("\\up{"); }
void CRE::OnButtonUpindex() { InsertFormat("^{"); }
void CRE::OnButtonDownindex() { InsertFormat("_{"); }
void CRE::OnButtonFont() { InsertFormat("\\font[]{"); }
void CRE::OnButtonFraction() { InsertFormat("\\frac{"); }
