#include "EditorResources.h"

#include <cstring>
#include <string>
#include <vector>

#include "EditorResourceIds.h"
#include "gdi/DC.h"
#include "uictl/Controls.h"
#include "ui/ModuleState.h"
#include "ui/ResourceLoad.h"
#include "uictl/RichEditCtrl.h"
#include "uictl/ToolBar.h"

namespace RenderCore {

namespace {

// ---- Pictures -------------------------------------------------------------------------------

enum class Icon { Save, Bold, Italic, Underline, Double, Dotted, Special, Greek, Raised, Lowered, Font, Fraction };

const COLORREF kFace = RGB(236, 236, 236);
const COLORREF kInk = RGB(0, 0, 0);

void Letters(CDC& dc, int x, int y, int height, const char* text, int weight = FW_NORMAL, bool italic = false,
             const char* face = "Arial")
{
    LOGFONT lf;
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = -height;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    lf.lfCharSet = std::strcmp(face, "Symbol") == 0 ? SYMBOL_CHARSET : RUSSIAN_CHARSET;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    dc.TextOut(x, y, text, int(std::strlen(text)));
    dc.SelectObject(old);
}

void Line(CDC& dc, int x0, int y, int x1, int style = PS_SOLID)
{
    CPen pen(style, 1, kInk);
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(x0, y);
    dc.LineTo(x1, y);
    dc.SelectObject(old);
}

void DrawIcon(CDC& dc, int x, Icon icon)
{
    switch (icon) {
    case Icon::Save: {
        CBrush body(RGB(60, 90, 160)), label(RGB(250, 250, 250));
        dc.FillRect(CRect(x + 1, 1, x + 15, 14), &body);
        dc.FillRect(CRect(x + 4, 2, x + 12, 7), &label);
        dc.FillRect(CRect(x + 5, 10, x + 11, 14), &label);
        break;
    }
    case Icon::Bold:
        Letters(dc, x + 3, 0, 14, "B", FW_BOLD);
        break;
    case Icon::Italic:
        Letters(dc, x + 4, 0, 14, "I", FW_NORMAL, true, "Times New Roman");
        break;
    case Icon::Underline:
        Letters(dc, x + 3, -1, 13, "U");
        Line(dc, x + 2, 13, x + 14);
        break;
    case Icon::Double:
        Letters(dc, x + 3, -2, 12, "U");
        Line(dc, x + 2, 12, x + 14);
        Line(dc, x + 2, 14, x + 14);
        break;
    case Icon::Dotted:
        Letters(dc, x + 3, -1, 13, "U");
        Line(dc, x + 2, 13, x + 14, PS_DOT);
        break;
    case Icon::Special:
        Letters(dc, x + 3, 0, 14, "\xA7");   // the section sign
        break;
    case Icon::Greek:
        Letters(dc, x + 3, 0, 14, "S", FW_NORMAL, false, "Symbol");   // capital sigma
        break;
    case Icon::Raised:
        Letters(dc, x + 1, 2, 12, "x");
        Letters(dc, x + 9, -1, 9, "2");
        break;
    case Icon::Lowered:
        Letters(dc, x + 1, 0, 12, "x");
        Letters(dc, x + 9, 6, 9, "2");
        break;
    case Icon::Fraction:
        Letters(dc, x + 5, -2, 9, "1");
        Line(dc, x + 2, 7, x + 14);
        Letters(dc, x + 5, 6, 9, "2");
        break;
    case Icon::Font:
        Letters(dc, x + 1, 0, 14, "A", FW_BOLD, false, "Times New Roman");
        Letters(dc, x + 9, 4, 10, "a");
        break;
    }
}

// A 24-bit bottom-up BMP file image of what was drawn.
std::vector<BYTE> Bmp(CDC& dc, int w, int h)
{
    const size_t row = (size_t(w) * 3 + 3) & ~size_t(3);
    std::vector<BYTE> b(54 + row * size_t(h), 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + size_t(i)] = BYTE(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, uint32_t(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(w));
    put32(22, uint32_t(h));
    b[26] = 1;
    b[28] = 24;
    put32(34, uint32_t(row * size_t(h)));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = dc.GetPixel(x, y);
            BYTE* p = &b[54 + row * size_t(h - 1 - y) + size_t(x) * 3];
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    return b;
}

template <class Draw>
std::vector<BYTE> Picture(int w, int h, Draw draw)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(w, h, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, w, h, kFace);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kInk);
    draw(dc);
    std::vector<BYTE> bytes = Bmp(dc, w, h);
    dc.SelectObject(old);
    return bytes;
}

std::vector<BYTE> Strip(const std::vector<Icon>& icons)
{
    return Picture(16 * int(icons.size()), 15, [&](CDC& dc) {
        for (size_t i = 0; i < icons.size(); ++i)
            DrawIcon(dc, 16 * int(i), icons[i]);
    });
}

// The letter that the special face draws as the sign, in a frame.
std::vector<BYTE> SignPicture(const char* letter)
{
    return Picture(16, 16, [&](CDC& dc) {
        CBrush frame(RGB(120, 120, 120));
        dc.FrameRect(CRect(0, 0, 16, 16), &frame);
        Letters(dc, 4, 1, 13, letter, FW_BOLD);
    });
}

// ---- Tables ----------------------------------------------------------------------------------

const AFX_DLGITEM kEditorItems[] = {
    {"RichEdit20A", "", IDC_RICHEDIT1,
     WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 0,
     0, 270, 166, 0},
};
const AFX_DLGTEMPLATE kEditorDialog = {IDD_FORMATTEXTEDITOR, "Редактор форматированного текста",
                                       WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 270, 166,
                                       "MS Sans Serif", 8, kEditorItems, 1, 0};

const AFX_DLGITEM kEntryItems[] = {
    {"BUTTON", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 88, 192, 50, 14, 0},
    {"BUTTON", "Отмена", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 150, 192, 50, 14, 0},
};
const AFX_DLGTEMPLATE kEntryDialog = {IDD_RE, "Редактирование текста", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                                      0, 0, 288, 211, "MS Sans Serif", 8, kEntryItems, 2, 0};

const UINT kEditorButtons[] = {ID_BUTTON_SAVE,       ID_SEPARATOR,      ID_BUTTON_BOLDFONT, ID_BUTTON_ITALIC,
                               ID_BUTTON_UNDERL,     ID_BUTTON_SPECIAL, ID_BUTTON_GRECH,    ID_BUTTON_UPINDEX,
                               ID_BUTTON_DOWNINDEX};
const AFX_TOOLBAR_RES kEditorToolBar = {IDR_FORMATTOOLBAR, 16, 15, kEditorButtons,
                                        int(sizeof kEditorButtons / sizeof kEditorButtons[0]), IDR_FORMATTOOLBAR};

const UINT kEntryButtons[] = {ID_BUTTON_ITALIC,   ID_SEPARATOR,     ID_BUTTON_BOLDFONT, ID_SEPARATOR,
                              ID_BUTTON_GRECH,    ID_BUTTON_SPECIAL, ID_SEPARATOR,      ID_BUTTON_UNDERL,
                              ID_BUTTON_UNDERLL,  ID_BUTTON_UNDERP,  ID_SEPARATOR,      ID_BUTTON_UPINDEX,
                              ID_BUTTON_DOWNINDEX, ID_SEPARATOR,     ID_BUTTON_FONT,     ID_SEPARATOR,
                              // The fraction, which has no key of its own in the dialog.
                              ID_BUTTON_FRACTION};
const AFX_TOOLBAR_RES kEntryToolBar = {IDR_RETOOLBAR, 16, 15, kEntryButtons,
                                       int(sizeof kEntryButtons / sizeof kEntryButtons[0]), IDR_RETOOLBAR};

const AFX_MENU_ITEM kSpecialItems[] = {
    {MF_POPUP, 0, "Специальные символы"},
    {MF_STRING, ID_SP_P, "Плейстоцен"},
    {MF_STRING, ID_SP_N, "Неоплейстоцен"},
    {MF_STRING, ID_SP_C, "Кембрий"},
    {MF_STRING, ID_SP_Z, "ж"},
    {MF_STRING, ID_SP_CH, "ч"},
    {MF_STRING, ID_SP_SH, "ш"},
    {MF_END, 0, nullptr},
};
const AFX_MENU_RES kSpecialMenu = {IDR_SPECIALMENU, kSpecialItems, int(sizeof kSpecialItems / sizeof kSpecialItems[0])};

const AFX_STRING_ENTRY kStrings[] = {
    {ID_BUTTON_ITALIC, "\nКурсив"},
    {ID_BUTTON_BOLDFONT, "\nЖирный"},
    {ID_BUTTON_GRECH, "\nГреческие символы"},
    {ID_BUTTON_SPECIAL, "\nСпециальные символы"},
    {ID_BUTTON_UNDERL, "\nПодчеркивание"},
    {ID_BUTTON_UNDERLL, "\nДвойное подчеркивание"},
    {ID_BUTTON_UNDERP, "\nПунктирное подчеркивание"},
    {ID_BUTTON_UPINDEX, "\nВерхний индекс"},
    {ID_BUTTON_DOWNINDEX, "\nНижний индекс"},
    {ID_BUTTON_FONT, "\nВыбор шрифта"},
    {ID_BUTTON_FRACTION, "\nДробь"},
};

struct Pictures {
    std::vector<BYTE> editorStrip, entryStrip;
    std::vector<BYTE> signs[6];
    std::vector<AFX_BINARY_RES> entries;
};

} // namespace

CResourceModule& EditorResources()
{
    static CResourceModule* module = [] {
        static CResourceModule m("rendercore");
        static Pictures pictures;
        pictures.editorStrip = Strip({Icon::Save, Icon::Bold, Icon::Italic, Icon::Underline, Icon::Special,
                                      Icon::Greek, Icon::Raised, Icon::Lowered});
        pictures.entryStrip = Strip({Icon::Italic, Icon::Bold, Icon::Greek, Icon::Special, Icon::Underline,
                                     Icon::Double, Icon::Dotted, Icon::Raised, Icon::Lowered, Icon::Font,
                                     Icon::Fraction});
        const char* letters[6] = {"P", "N", "C", "c", "z", "s"};
        const UINT ids[6] = {IDB_SP_P, IDB_SP_N, IDB_SP_C, IDB_SP_CH, IDB_SP_Z, IDB_SP_SH};
        pictures.entries.push_back({AFX_RES_BITMAP, IDR_FORMATTOOLBAR, pictures.editorStrip.data(),
                                    pictures.editorStrip.size()});
        pictures.entries.push_back({AFX_RES_BITMAP, IDR_RETOOLBAR, pictures.entryStrip.data(),
                                    pictures.entryStrip.size()});
        for (int i = 0; i < 6; ++i) {
            pictures.signs[i] = SignPicture(letters[i]);
            pictures.entries.push_back({AFX_RES_BITMAP, ids[i], pictures.signs[i].data(), pictures.signs[i].size()});
        }
        m.AddDialog(kEditorDialog).AddDialog(kEntryDialog).AddToolBar(kEditorToolBar).AddToolBar(kEntryToolBar);
        m.AddMenu(kSpecialMenu).AddStrings(kStrings);
        for (const AFX_BINARY_RES& r : pictures.entries)
            m.AddBinary(r);
        return &m;
    }();
    return *module;
}

EditorResourceScope::EditorResourceScope()
{
    CResourceModule& module = EditorResources();
    if (AfxFindResourceHandle(AFX_RES_DIALOG, IDD_FORMATTEXTEDITOR) != &module ||
        AfxFindResourceHandle(AFX_RES_DIALOG, IDD_RE) != &module)
        m_link = std::make_unique<CDynLinkLibrary>(&module);
}

EditorResourceScope::~EditorResourceScope() = default;

} // namespace RenderCore
