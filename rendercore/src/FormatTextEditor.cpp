/*
 * Reads index markup into a rich edit control, lets the user edit it there with real formats, and
 * turns the formatted text back into markup. SetText flattens the markup into one cell per
 * character and applies the formats run by run; WriteMarkup goes the other way, asking the control
 * for the format of each character. The control itself holds the document between the two, so the
 * buttons and keys only change its character formats and the check marks on the toolbar. A save
 * stores the markup in m_strResult and leaves the dialog open. Every change goes through
 * SetModified, which also decides whether closing asks a question.
 */
#include "rendercore/FormatTextEditor.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "EditorResourceIds.h"
#include "EditorResources.h"
#include "ui/CmdUI.h"
#include "uictl/DataExchange.h"
#include "uictl/ImageList.h"
#include "uictl/Menu.h"

#ifndef TBSTYLE_DROPDOWN
#define TBSTYLE_DROPDOWN 0x0008
#endif

namespace {

// Shown when no initial text was given. It reads as six characters, "ac123a": all italic, c and 1
// bold, 1 lowered, 23 and the last a raised, that a also Greek.
const char kSample[] = "\\it{a\\bf{c_1}^{23\\gr a}}";
const char kGreekFace[] = "Symbol";
const char kSpecialFace[] = "Orvasym";
const char kPlainFace[] = "Tahoma";

// The formats that markup can carry, in the order in which their groups open.
enum Format { Special, Greek, Bold, Italic, Lowered, Raised, Underline, kFormats };
// Indexed by Format, so both lists must keep the same order.
const char* const kOpeners[kFormats] = {"\\sp{", "\\gr{", "\\bf{", "\\it{", "_{", "^{", "\\ul{"};

// One character position of the control with every format that applies to it. A line break is one
// cell holding '\r', which keeps cell indexes equal to the positions given to SetSel.
struct Cell {
    char c;
    bool on[kFormats];
    bool raw;  // markup that the editor keeps as it was written
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The index of the brace closing the group opened at `open` (or `end`).
int GroupEnd(const CString& m, int open, int end)
{
    int depth = 0;
    for (int i = open; i < end; ++i) {
        // The character after a backslash is stepped over, so an escaped brace does not change the
        // depth.
        if (m[i] == '\\')
            ++i;
        else if (m[i] == '{')
            ++depth;
        else if (m[i] == '}' && --depth == 0)
            return i;
    }
    // An unclosed group runs to the end of the range; callers compare the result with end before
    // stepping past the brace.
    return end;
}

// Markup from p to end read into cells with the formats of the groups around them.
void ReadCells(const CString& m, int p, int end, const Cell& style, std::vector<Cell>& out)
{
    auto plain = [&](char c) {
        Cell cell = style;
        cell.c = c;
        out.push_back(cell);
    };
    // Reads one argument at q and leaves q behind it. The argument is a braced group or, without a
    // brace, a single character: in "_12" only the 1 is lowered. At the end of the range nothing
    // is read.
    auto argument = [&](int& q, Format f) {
        Cell inner = style;
        inner.on[f] = true;
        if (q < end && m[q] == '{') {
            const int close = GroupEnd(m, q, end);
            ReadCells(m, q + 1, close, inner, out);
            q = close < end ? close + 1 : end;
        } else if (q < end) {
            ReadCells(m, q, q + 1, inner, out);
            ++q;
        }
    };
    while (p < end) {
        const char c = m[p];
        // Two characters of markup become one cell, as the control counts a paragraph break as one
        // position.
        if (c == '\r' && p + 1 < end && m[p + 1] == '\n') {
            plain('\r');
            p += 2;
        } else if (c == '\\' && p + 1 < end && (m[p + 1] == '\\' || m[p + 1] == '^' || m[p + 1] == '_')) {
            // The escape is dropped here and put back by WriteChar, so the control shows just the
            // character.
            plain(m[p + 1]);
            p += 2;
        } else if (c == '\\') {
            int q = p + 1;
            while (q < end && IsLetter(m[q]))
                ++q;
            const CString name = m.Mid(p + 1, q - p - 1);
            const Format f = name == "it" ? Italic : name == "bf" ? Bold : name == "gr" ? Greek
                           : name == "sp" ? Special : name == "ul" ? Underline : kFormats;
            if (f != kFormats) {
                // Spaces between a command and its argument are not text: "\gr a" gives one Greek
                // a and no space.
                while (q < end && m[q] == ' ')
                    ++q;
                argument(q, f);
            } else {
                // Commands without a format here (double and dotted
                // underlines, fractions, faces, unknown ones) stay as they
                // were written, with their groups, and are written back so.
                while (q < end && (m[q] == '[' || m[q] == '{')) {
                    const char open = m[q], close = open == '[' ? ']' : '}';
                    int k = q;
                    if (open == '{') {
                        k = GroupEnd(m, q, end);
                    } else {
                        while (k < end && m[k] != close)
                            ++k;
                    }
                    q = k < end ? k + 1 : end;
                }
                for (int i = p; i < q; ++i) {
                    // Raw cells still take the surrounding formats, so an unknown command inside
                    // \it{...} is written back inside that group.
                    Cell cell = style;
                    cell.c = m[i];
                    cell.raw = true;
                    out.push_back(cell);
                }
            }
            p = q;
        } else if (c == '^' || c == '_') {
            int q = p + 1;
            if (q < end && m[q] == ' ')
                ++q;
            argument(q, c == '^' ? Raised : Lowered);
            p = q;
        } else if (c == '{' || c == '}') {
            ++p;  // a group's braces are the formats now
        } else {
            plain(c);
            ++p;
        }
    }
}

// The raw flag counts as well, so kept markup never shares a run with ordinary text and gets its
// own protected format.
bool SameCellStyle(const Cell& a, const Cell& b)
{
    return a.raw == b.raw && std::equal(a.on, a.on + kFormats, b.on);
}

CHARFORMAT2 FormatOf(const Cell& cell)
{
    CHARFORMAT2 cf;
    std::memset(&cf, 0, sizeof cf);
    cf.cbSize = sizeof cf;
    // CFM_SUPERSCRIPT covers both the raised and the lowered bit, so one mask sets either of them
    // or clears both.
    cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_SUPERSCRIPT | CFM_PROTECTED;
    cf.dwEffects = (cell.on[Bold] ? CFE_BOLD : 0) | (cell.on[Italic] ? CFE_ITALIC : 0) |
                   (cell.on[Underline] ? CFE_UNDERLINE : 0) | (cell.on[Raised] ? CFE_SUPERSCRIPT : 0) |
                   (!cell.on[Raised] && cell.on[Lowered] ? CFE_SUBSCRIPT : 0) | (cell.raw ? CFE_PROTECTED : 0);
    // The face is set only for Greek and special characters; the others keep the control's font.
    // Greek wins where both apply.
    if (cell.on[Greek] || cell.on[Special]) {
        cf.dwMask |= CFM_FACE;
        std::strcpy(cf.szFaceName, cell.on[Greek] ? kGreekFace : kSpecialFace);
    }
    return cf;
}

// Without CFM_FACE in the mask the selection mixes faces, and the answer is no. The name is
// compared without regard to case.
bool FaceIs(const CHARFORMAT& cf, const char* face)
{
    return (cf.dwMask & CFM_FACE) && CString(cf.szFaceName).CompareNoCase(face) == 0;
}

// Characters that mean markup are written so that they stay characters.
void WriteChar(CString& out, char c, bool raw)
{
    if (c == '\r')
        out += "\r\n";
    else if (raw)
        out += c;
    else if (c == '\\')
        out += "\\\\";
    else if (c == '^' || c == '_') {
        out += '\\';
        out += c;
    } else
        out += c;
}

} // namespace

// ID_BUTTON_SPECIAL has no entry here because OnCommand catches it first and opens the menu, whose
// items arrive as the ID_SP_ commands.
BEGIN_MESSAGE_MAP(FormatTextEditor, CDialog)
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_COMMAND(ID_BUTTON_BOLDFONT, &FormatTextEditor::OnButtonBoldfont)
    ON_COMMAND(ID_BUTTON_ITALIC, &FormatTextEditor::OnButtonItalic)
    ON_COMMAND(ID_BUTTON_UNDERL, &FormatTextEditor::OnButtonUnderl)
    ON_COMMAND(ID_BUTTON_GRECH, &FormatTextEditor::OnButtonGrech)
    ON_COMMAND(ID_BUTTON_UPINDEX, &FormatTextEditor::OnButtonUpindex)
    ON_COMMAND(ID_BUTTON_DOWNINDEX, &FormatTextEditor::OnButtonDownindex)
    ON_COMMAND(ID_BUTTON_SAVE, &FormatTextEditor::OnButtonSave)
    ON_UPDATE_COMMAND_UI(ID_BUTTON_SAVE, &FormatTextEditor::OnUpdateButtonSave)
    ON_COMMAND(ID_SP_P, &FormatTextEditor::OnSpP)
    ON_COMMAND(ID_SP_N, &FormatTextEditor::OnSpN)
    ON_COMMAND(ID_SP_C, &FormatTextEditor::OnSpC)
    ON_COMMAND(ID_SP_Z, &FormatTextEditor::OnSpZ)
    ON_COMMAND(ID_SP_CH, &FormatTextEditor::OnSpCh)
    ON_COMMAND(ID_SP_SH, &FormatTextEditor::OnSpSh)
    ON_EN_CHANGE(IDC_RICHEDIT1, &FormatTextEditor::OnChangeRichedit1)
    ON_NOTIFY(EN_MSGFILTER, IDC_RICHEDIT1, &FormatTextEditor::OnMsgfilterRichedit1)
    ON_NOTIFY(EN_SELCHANGE, IDC_RICHEDIT1, &FormatTextEditor::OnSelchangeRichedit1)
END_MESSAGE_MAP()

FormatTextEditor::FormatTextEditor(CWnd* parent)
    : CDialog(IDD_FORMATTEXTEDITOR, parent),
      m_bModified(false),
      m_resources(std::make_unique<RenderCore::EditorResourceScope>())
{
    LOGFONT lf;
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = 20;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = RUSSIAN_CHARSET;
    std::strcpy(lf.lfFaceName, kPlainFace);
    m_font.CreateFontIndirect(&lf);
}

FormatTextEditor::~FormatTextEditor()
{
    // The window has to go while this object is still whole: its messages are handled by members
    // that are destroyed after this body.
    if (m_hWnd)
        DestroyWindow();
}

void FormatTextEditor::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RICHEDIT1, m_editor);
}

BOOL FormatTextEditor::OnInitDialog()
{
    // The base call runs the data exchange that attaches m_editor; the control can't be used
    // before it.
    CDialog::OnInitDialog();
    CRect editor;
    m_editor.GetWindowRect(&editor);
    ScreenToClient(&editor);

    m_toolbar.CreateEx(this, 0, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), IDW_EDITOR_TOOLBAR);
    m_toolbar.LoadToolBar(IDR_FORMATTOOLBAR);
    const int special = m_toolbar.CommandToIndex(ID_BUTTON_SPECIAL);
    // The style is added to what the button has, so its other bits stay.
    m_toolbar.SetButtonStyle(special, m_toolbar.GetButtonStyle(special) | TBSTYLE_DROPDOWN);
    CRect client;
    GetClientRect(&client);
    const int barHeight = m_toolbar.CalcFixedLayout(FALSE, TRUE).cy;
    m_toolbar.MoveWindow(0, 0, client.Width(), barHeight);
    // The top edge moves down to the bar while the bottom edge stays: with a bottom at 200 and a
    // bar 28 high the editor becomes 172 high.
    m_editor.MoveWindow(editor.left, barHeight, editor.Width(), std::max(0, int(editor.bottom) - barHeight));

    // Each flag feeds one handler: changes mark the text modified, key events bring the shortcuts,
    // selection changes refresh the check marks.
    m_editor.SetEventMask(ENM_CHANGE | ENM_KEYEVENTS | ENM_SELCHANGE);
    m_editor.SetFont(&m_font);
    // Comes last, as it needs the attached editor and, for the state of the save button, the
    // loaded toolbar.
    SetText(m_bInitial ? m_strInitial.GetString() : kSample);
    return TRUE;
}

// ---- Markup to formats and back -----------------------------------------------------------------

void FormatTextEditor::SetText(const char* markup)
{
    const CString m(markup ? markup : "");
    std::vector<Cell> cells;
    Cell none{};
    ReadCells(m, 0, m.GetLength(), none, cells);

    // Selecting each run would otherwise call the selection handler and flicker the buttons; the
    // old mask is restored at the end.
    const DWORD mask = m_editor.SetEventMask(m_editor.GetEventMask() & ~DWORD(ENM_SELCHANGE));
    CString text;
    for (const Cell& c : cells)
        text += c.c == '\r' ? CString("\r\n") : CString(c.c, 1);
    m_editor.SetWindowText(text);
    // Cells with equal formats are set in one step. The sample gives five runs: [0,1), [1,2),
    // [2,3), [3,5) and [5,6).
    for (size_t i = 0; i < cells.size();) {
        size_t j = i + 1;
        while (j < cells.size() && SameCellStyle(cells[j], cells[i]))
            ++j;
        CHARFORMAT2 cf = FormatOf(cells[i]);
        if (cf.dwEffects || (cf.dwMask & CFM_FACE)) {
            m_editor.SetSel(long(i), long(j));
            m_editor.SetSelectionCharFormat(cf);
        }
        i = j;
    }
    m_editor.SetSel(0, 0);
    m_editor.SetEventMask(mask);
    // Must follow the edits above, because filling the control can raise a change notification
    // that sets the flag.
    SetModified(false);
    m_editor.SetModify(FALSE);
}

// Walks the text by selecting one character at a time, then restores the user's selection and the
// event mask. The sample comes back as "\it{a\bf{c_{1}}^{23\gr{a}}}": the meaning is kept, but
// every argument now has braces.
CString FormatTextEditor::WriteMarkup()
{
    long selStart = 0, selEnd = 0;
    m_editor.GetSel(selStart, selEnd);
    // No notifications at all during the walk; the mask is restored only after the selection is
    // back.
    const DWORD mask = m_editor.SetEventMask(0);
    CString text;
    m_editor.GetTextRange(0, -1, text);
    CString out;
    std::vector<int> open;  // formats open, outermost first
    for (int i = 0; i < text.GetLength(); ++i) {
        m_editor.SetSel(i, i + 1);
        CHARFORMAT2 cf;
        std::memset(&cf, 0, sizeof cf);
        cf.cbSize = sizeof cf;
        m_editor.GetSelectionCharFormat(cf);
        bool on[kFormats];
        on[Special] = FaceIs(cf, kSpecialFace);
        on[Greek] = FaceIs(cf, kGreekFace);
        on[Bold] = (cf.dwEffects & CFE_BOLD) != 0;
        on[Italic] = (cf.dwEffects & CFE_ITALIC) != 0;
        on[Lowered] = (cf.dwEffects & CFE_SUBSCRIPT) != 0;
        on[Raised] = (cf.dwEffects & CFE_SUPERSCRIPT) != 0;
        on[Underline] = (cf.dwEffects & CFE_UNDERLINE) != 0;
        // A format that ends closes the groups opened inside it too; those that
        // go on are opened again, so that groups always nest.
        size_t first = open.size();
        // Finds the outermost open group whose format has ended. With bold and italic open and
        // only italic going on, both are closed and italic is opened anew: "\bf{\it{x}}\it{y}".
        for (size_t k = 0; k < open.size(); ++k)
            if (!on[open[k]]) {
                first = k;
                break;
            }
        for (size_t k = open.size(); k > first; --k)
            out += '}';
        open.resize(first);
        for (int f = 0; f < kFormats; ++f)
            if (on[f] && std::find(open.begin(), open.end(), f) == open.end()) {
                out += kOpeners[f];
                open.push_back(f);
            }
        WriteChar(out, text[i], (cf.dwEffects & CFE_PROTECTED) != 0);
    }
    for (size_t k = 0; k < open.size(); ++k)
        out += '}';
    m_editor.SetSel(selStart, selEnd);
    m_editor.SetEventMask(mask);
    return out;
}

void FormatTextEditor::OnButtonSave()
{
    // The dialog stays open. m_bSaved is never cleared here, so later edits that are thrown away
    // still leave this result valid for the caller.
    m_strResult = WriteMarkup();
    m_bSaved = true;
    SetModified(false);
}

void FormatTextEditor::OnUpdateButtonSave(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bModified);
}

void FormatTextEditor::SetModified(bool modified)
{
    // Set before the update below, since OnUpdateButtonSave reads it. Without a toolbar window
    // only the flag changes.
    m_bModified = modified;
    // A dialog has no idle update of its bar: the save button follows here.
    const int i = m_toolbar.m_hWnd ? m_toolbar.CommandToIndex(ID_BUTTON_SAVE) : -1;
    if (i < 0)
        return;
    CToolCmdUI state;
    state.m_pOther = &m_toolbar;
    state.m_nIndex = UINT(i);
    state.m_nIndexMax = UINT(m_toolbar.GetCount());
    state.m_nID = ID_BUTTON_SAVE;
    state.DoUpdate(this, FALSE);
}

// ---- Format buttons ---------------------------------------------------------------------------

void FormatTextEditor::CheckButton(UINT id, bool checked)
{
    const int i = m_toolbar.CommandToIndex(id);
    if (i < 0)
        return;
    // Clears just the check bit and keeps the rest of the style, such as the drop-down bit of the
    // special button.
    UINT style = m_toolbar.GetButtonStyle(i) & ~UINT(TBBS_CHECKED);
    m_toolbar.SetButtonStyle(i, style | TBBS_CHECKBOX | (checked ? TBBS_CHECKED : 0));
}

// Flips one effect for the whole selection and returns the new state. The control leaves a mask
// bit clear where the selection is mixed, so half-bold text becomes all bold first and plain on
// the next press.
bool FormatTextEditor::ToggleInSelection(DWORD mask, DWORD effect)
{
    CHARFORMAT2 cf;
    std::memset(&cf, 0, sizeof cf);
    cf.cbSize = sizeof cf;
    m_editor.GetSelectionCharFormat(cf);
    // On unless the whole selection has it already.
    const bool on = !((cf.dwMask & effect) && (cf.dwEffects & effect));
    // Narrowing the mask keeps the other attributes read above from being spread over a mixed
    // selection.
    cf.dwMask = mask;
    cf.dwEffects = on ? effect : 0;
    m_editor.SetSelectionCharFormat(cf);
    SetModified(true);
    return on;
}

void FormatTextEditor::ToggleEffect(DWORD effect, UINT button)
{
    CheckButton(button, ToggleInSelection(effect, effect));
}

void FormatTextEditor::OnButtonBoldfont() { ToggleEffect(CFE_BOLD, ID_BUTTON_BOLDFONT); }
void FormatTextEditor::OnButtonItalic() { ToggleEffect(CFE_ITALIC, ID_BUTTON_ITALIC); }
void FormatTextEditor::OnButtonUnderl() { ToggleEffect(CFE_UNDERLINE, ID_BUTTON_UNDERL); }

void FormatTextEditor::OnButtonGrech()
{
    CHARFORMAT2 cf;
    std::memset(&cf, 0, sizeof cf);
    cf.cbSize = sizeof cf;
    m_editor.GetSelectionCharFormat(cf);
    // A selection of mixed faces turns Greek first. Switching off sets the plain face, for which
    // WriteMarkup opens no group.
    const bool greek = !FaceIs(cf, kGreekFace);
    cf.dwMask = CFM_FACE;
    std::strcpy(cf.szFaceName, greek ? kGreekFace : kPlainFace);
    m_editor.SetSelectionCharFormat(cf);
    CheckButton(ID_BUTTON_GRECH, greek);
    SetModified(true);
}

void FormatTextEditor::ToggleScript(DWORD effect, UINT button, UINT other)
{
    // Raised and lowered share one mask: switching one on takes the other off.
    CheckButton(button, ToggleInSelection(CFM_SUPERSCRIPT, effect));
    CheckButton(other, false);
}

void FormatTextEditor::OnButtonUpindex() { ToggleScript(CFE_SUPERSCRIPT, ID_BUTTON_UPINDEX, ID_BUTTON_DOWNINDEX); }
void FormatTextEditor::OnButtonDownindex() { ToggleScript(CFE_SUBSCRIPT, ID_BUTTON_DOWNINDEX, ID_BUTTON_UPINDEX); }

// ---- Special characters ----------------------------------------------------------------------------

void FormatTextEditor::InsertSpecial(const char* letter)
{
    // Replaces the selection and leaves the caret behind the letter, which is where SetSPFormat
    // expects it.
    m_editor.ReplaceSel(letter);
    SetSPFormat();
}

void FormatTextEditor::SetSPFormat()
{
    CheckButton(ID_BUTTON_SPECIAL, true);
    long start = 0, end = 0;
    m_editor.GetSel(start, end);
    if (end <= 0)
        return;
    // Formats the single character before the caret: with the caret at 6 it selects 5 to 6, sets
    // the face and returns to 6. At position 0 there is none, hence the early return.
    m_editor.SetSel(end - 1, end);
    CHARFORMAT2 cf;
    std::memset(&cf, 0, sizeof cf);
    cf.cbSize = sizeof cf;
    cf.dwMask = CFM_FACE;
    std::strcpy(cf.szFaceName, kSpecialFace);
    m_editor.SetSelectionCharFormat(cf);
    m_editor.SetSel(end, end);
}

void FormatTextEditor::OnSpP() { InsertSpecial("P"); }
void FormatTextEditor::OnSpN() { InsertSpecial("N"); }
// Case matters in these letters: 'C' here and 'c' in OnSpCh are different characters of the
// special face.
void FormatTextEditor::OnSpC() { InsertSpecial("C"); }
void FormatTextEditor::OnSpZ() { InsertSpecial("z"); }
void FormatTextEditor::OnSpCh() { InsertSpecial("c"); }
void FormatTextEditor::OnSpSh() { InsertSpecial("s"); }

void FormatTextEditor::TrackMenuWithBitmaps(int x, int y)
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_SPECIALMENU))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    // Pictures are attached by position, so this order must match the items of the menu resource.
    // An item whose picture fails to load is shown without one.
    const UINT ids[6] = {IDB_SP_P, IDB_SP_N, IDB_SP_C, IDB_SP_Z, IDB_SP_CH, IDB_SP_SH};
    // The menu does not own its bitmaps; they have to live until TrackPopupMenu returns.
    CBitmap bitmaps[6];
    for (int i = 0; i < 6; ++i)
        if (AfxLoadBitmap(ids[i], bitmaps[i]))
            popup->SetMenuItemBitmaps(UINT(i), MF_BYPOSITION, &bitmaps[i], &bitmaps[i]);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, this);
}

BOOL FormatTextEditor::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr && hdr->code == TBN_DROPDOWN && hdr->hwndFrom == m_toolbar.m_hWnd) {
        const int i = m_toolbar.CommandToIndex(ID_BUTTON_SPECIAL);
        CRect bar;
        m_toolbar.GetWindowRect(&bar);
        // Puts the menu below the button by counting every button before it as one width: index 6
        // and width 24 give 6 * 24 - 7 = 137 from the bar's left edge.
        TrackMenuWithBitmaps(bar.left + i * m_toolbar.GetButtonSize().cx - 7, bar.bottom);
        if (pResult)
            *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

BOOL FormatTextEditor::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Our toolbar has no drop-down arrows: a click on the drop-down button
    // comes as its command and opens the drop-down as the arrow would.
    if (LOWORD(wParam) == ID_BUTTON_SPECIAL && m_toolbar.m_hWnd &&
        reinterpret_cast<HWND>(lParam) == m_toolbar.m_hWnd) {
        // OnNotify tests the code and the sending window. The header may live on the stack because
        // the menu runs within this call.
        NMHDR hdr;
        hdr.hwndFrom = m_toolbar.m_hWnd;
        hdr.idFrom = IDW_EDITOR_TOOLBAR;
        hdr.code = TBN_DROPDOWN;
        LRESULT result = 0;
        return OnNotify(IDW_EDITOR_TOOLBAR, reinterpret_cast<LPARAM>(&hdr), &result);
    }
    return CDialog::OnCommand(wParam, lParam);
}

// ---- Editor notifications ------------------------------------------------------------------------

void FormatTextEditor::OnChangeRichedit1()
{
    SetModified(true);
}

void FormatTextEditor::OnSelchangeRichedit1(NMHDR*, LRESULT* pResult)
{
    CHARFORMAT2 cf;
    std::memset(&cf, 0, sizeof cf);
    cf.cbSize = sizeof cf;
    m_editor.GetSelectionCharFormat(cf);
    // True only if the whole selection has the effect, the same test as in ToggleInSelection, so
    // an unchecked button means that a press switches on.
    auto has = [&](DWORD e) { return (cf.dwMask & e) && (cf.dwEffects & e); };
    CheckButton(ID_BUTTON_BOLDFONT, has(CFE_BOLD));
    CheckButton(ID_BUTTON_ITALIC, has(CFE_ITALIC));
    CheckButton(ID_BUTTON_UNDERL, has(CFE_UNDERLINE));
    CheckButton(ID_BUTTON_UPINDEX, (cf.dwMask & CFM_SUPERSCRIPT) && (cf.dwEffects & CFE_SUPERSCRIPT));
    CheckButton(ID_BUTTON_DOWNINDEX, (cf.dwMask & CFM_SUBSCRIPT) && (cf.dwEffects & CFE_SUBSCRIPT));
    CheckButton(ID_BUTTON_GRECH, FaceIs(cf, kGreekFace));
    CheckButton(ID_BUTTON_SPECIAL, FaceIs(cf, kSpecialFace));
    if (pResult)
        *pResult = 0;
}

void FormatTextEditor::OnMsgfilterRichedit1(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The notification header is the first part of MSGFILTER, which makes the cast valid. A
    // non-zero result keeps the key from the control.
    const MSGFILTER* filter = reinterpret_cast<const MSGFILTER*>(pNMHDR);
    LRESULT consumed = 0;
    if (filter->msg == WM_KEYDOWN && CRichEditCtrl::IsCtrlDown()) {
        switch (filter->wParam) {
        case 'B':
            OnButtonBoldfont();
            consumed = 1;
            break;
        case 'G':
            OnButtonGrech();
            consumed = 1;
            break;
        case 'U':
            OnButtonUnderl();
            consumed = 1;
            break;
        case 'S':
            OnButtonSave();
            consumed = 1;
            break;
        case 'I':
            consumed = 1;  // the control's own italic key stays off
            break;
        default:
            break;
        }
    }
    if (pResult)
        *pResult = consumed;
}

// ---- Closing and size -----------------------------------------------------------------------------

void FormatTextEditor::Close()
{
    // One save is enough for IDOK, even if later changes were declined; m_strResult then holds the
    // last saved markup.
    EndDialog(m_bSaved ? IDOK : IDCANCEL);
}

void FormatTextEditor::OnClose()
{
    if (!m_bModified) {
        Close();
        return;
    }
    switch (MessageBox("Сохранить изменения?", nullptr, MB_YESNOCANCEL)) {
    case IDYES:
        OnButtonSave();
        Close();
        break;
    case IDNO:
        Close();
        break;
    default:
        break;  // Cancel: the dialog stays
    }
}

void FormatTextEditor::OnCancel()
{
    // Escape asks about unsaved changes too, instead of ending the dialog at once.
    OnClose();
}

void FormatTextEditor::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // Size messages can arrive before the data exchange has attached the editor.
    if (m_editor.m_hWnd)
        LayOut(cx, cy);
}

void FormatTextEditor::LayOut(int cx, int cy)
{
    int barHeight = 0;
    if (m_toolbar.m_hWnd) {
        barHeight = m_toolbar.CalcFixedLayout(FALSE, TRUE).cy;
        m_toolbar.MoveWindow(0, 0, cx, barHeight);
    }
    CRect editor;
    m_editor.GetWindowRect(&editor);
    ScreenToClient(&editor);
    // The bound keeps the height from going negative in a very low window: cy = 20 gives 0.
    m_editor.MoveWindow(editor.left, barHeight, cx, std::max(0, cy - 30));
}
