/*
 * Holds the viewer's menu, toolbar, shortcuts, texts, dialogs and toolbar pictures as constant
 * tables, and joins them into one resource module. The tables are tied together by command ids: a
 * command's menu item, button, shortcut and prompt share one id. ViewerResources builds the module
 * on its first call, and IsRussianInterface supplies the language choice that main passes to it.
 */
#include "ViewerResources.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "catalogview/resource.h"
#include "ui/AfxRes.h"
#include "uictl/Controls.h"
#include "uictl/Dialog.h"
#include "uictl/ListCtrl.h"
#include "uictl/PaintDC.h"
#include "uictl/PictureBitmap.h"
#include "ui/ResourceModule.h"
#include "viewer/resource.h"

namespace {

// A flat list that describes a tree: MF_POPUP opens a submenu and MF_END closes it, so the two
// must stay in pairs. The text after \t is just a label; the key itself works through
// kAccelEntries, and both have to be changed together. The recent file item is a placeholder that
// the framework replaces with the names of files opened lately.
const AFX_MENU_ITEM kMenuItems[] = {
    {MF_POPUP, 0, "&Файл"},
    {MF_STRING, ID_FILE_OPEN, "&Открыть...\tCtrl+O"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_FILE_PRINT, "&Печать...\tCtrl+P"},
    {MF_STRING, ID_FILE_PRINT_SETUP, "&Настройки принтера..."},
    {MF_STRING, ID_SETTINGS, "Параметры..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_FILE_MRU_FILE1, "Recent File"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_APP_EXIT, "В&ыход"},
    {MF_END, 0, nullptr},
    {MF_POPUP, 0, "&Окно"},
    {MF_STRING, ID_WINDOW_NEW, "&Новое окно"},
    {MF_STRING, ID_WINDOW_CASCADE, "&Каскадом"},
    {MF_STRING, ID_WINDOW_TILE_HORZ, "&Мозаика"},
    {MF_STRING, ID_WINDOW_ARRANGE, "&Упорядочить все"},
    {MF_END, 0, nullptr},
    {MF_POPUP, 0, "&Справка"},
    {MF_STRING, ID_HELP, "&Индекс..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_APP_ABOUT, "&О программе..."},
    {MF_END, 0, nullptr},
};
const AFX_MENU_RES kMenu = {IDR_MAINFRAME, kMenuItems, int(std::size(kMenuItems))};

// Separators take no picture. The ten entries hold three separators and seven buttons, and the
// buttons use the seven images of kImages in the same order. A button added or moved here needs
// the same change there, or the later buttons show the wrong picture.
const UINT kToolBarButtons[] = {ID_FILE_OPEN,  ID_SEPARATOR, ID_EDIT_CUT,  ID_EDIT_COPY,    ID_EDIT_PASTE,
                                ID_SEPARATOR,  ID_FILE_PRINT, ID_SEPARATOR, ID_APP_ABOUT, ID_SELECT_SYMBOL};
// 16 by 15 is the size of one picture and must agree with the strip made in ViewerResources. The
// last id names the bitmap, which is registered there under IDR_MAINFRAME.
const AFX_TOOLBAR_RES kToolBar = {IDR_MAINFRAME, 16, 15, kToolBarButtons, int(std::size(kToolBarButtons)),
                                  IDR_MAINFRAME};

// FVIRTKEY makes the letters key codes, so Caps Lock does not matter. Undo, cut, copy and paste
// have two shortcuts apiece that send the same command, such as Ctrl+X and Shift+Delete. Some
// entries, among them Ctrl+N and Ctrl+S, have no menu item in kMenuItems.
const ACCEL kAccelEntries[] = {
    {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},      {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
    {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},     {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
    {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},     {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},
    {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},     {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},
    {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},     {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
    {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY}, {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
    {FVIRTKEY, VK_F6, ID_NEXT_PANE},              {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
};
const AFX_ACCEL_RES kAccel = {IDR_MAINFRAME, kAccelEntries, int(std::size(kAccelEntries))};

// The framework's English prompts of the commands the program shows.
const AFX_STRING_ENTRY kStrings[] = {
    {IDR_MAINFRAME, "nomralib"},
    {AFX_IDS_APP_TITLE, "Nomralib"},
    {AFX_IDS_IDLEMESSAGE, "Ready"},
    {ID_FILE_NEW, "Create a new document\nNew"},
    {ID_FILE_OPEN, "Open an existing document\nOpen"},
    {ID_FILE_PRINT, "Print the active document\nPrint"},
    {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
    {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
    {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
    {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
    {ID_WINDOW_NEW, "Open another window for the active document\nNew Window"},
    {ID_WINDOW_CASCADE, "Arrange windows so they overlap\nCascade Windows"},
    {ID_WINDOW_TILE_HORZ, "Arrange windows as non-overlapping tiles\nTile Windows"},
    {ID_WINDOW_ARRANGE, "Arrange icons at the bottom of the window\nArrange Icons"},
    {ID_HELP, "Display help for current task or command\nHelp"},
    {ID_NEXT_PANE, "Switch to the next window pane\nNext Pane"},
    {ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
};
// The two prompts that also exist in Russian.
const AFX_STRING_ENTRY kRussianStrings[] = {
    {ID_FILE_PRINT, "Печать отчета\nПечать отчета"},
    {ID_EDIT_COPY, "Копировать\nКопировать"},
};

// The value of the Win32 black frame style for static controls.
#define SS_BLACKFRAME_STYLE 0x0007L

// The frame item has no WS_VISIBLE, as it merely reserves the rectangle where CSettingsDialog puts
// its grid. It ends at 7 + 214 = 221, eight units before the buttons at 229. Moving or resizing it
// moves the grid as well.
const AFX_DLGITEM kSettingsItems[] = {
    {WC_BUTTON, "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 229, 7, 50, 14, 0},
    {WC_BUTTON, "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 229, 24, 50, 14, 0},
    {WC_STATIC, "", IDC_GRID_FRAME, SS_BLACKFRAME_STYLE, 7, 7, 214, 182, 0},
};
// Sizes are dialog units, which scale with the font given here, so another font resizes the whole
// dialog. The width of 286 leaves a margin of 7 after the buttons, which end at 229 + 50 = 279.
const AFX_DLGTEMPLATE kSettings = {IDD_SETTINGS, "Параметры", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0,
                                   286, 196, "MS Sans Serif", 8, kSettingsItems, int(std::size(kSettingsItems)), 0};

// The texts share IDC_STATIC and so cannot be told apart by id; one that code has to change needs
// an id of its own. The version list ends at 38 + 248 = 286, level with the right edge of the OK
// button at 236 + 50.
const AFX_DLGITEM kAboutItems[] = {
    {WC_STATIC, "", IDC_STATIC, WS_VISIBLE, 11, 17, 20, 20, 0},
    {WC_STATIC, "Программа просмотра эталонной базы", IDC_STATIC, WS_VISIBLE, 40, 10, 190, 8, 0},
    {WC_STATIC, "условных знаков", IDC_STATIC, WS_VISIBLE, 40, 20, 190, 8, 0},
    {WC_STATIC, "Nomralib: справочник условных знаков геологических карт", IDC_STATIC, WS_VISIBLE, 40, 30, 190, 8, 0},
    {WC_STATIC, "Сборка для Linux", IDC_STATIC, WS_VISIBLE, 40, 40, 190, 8, 0},
    {WC_BUTTON, "OK", IDOK, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 236, 7, 50, 14, 0},
    {WC_LISTVIEW, "", IDC_VERSIONS, WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT, 38, 53, 248, 93, 0},
};
const AFX_DLGTEMPLATE kAbout = {IDD_ABOUTBOX, "О программе", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0,
                                293, 153, "MS Sans Serif", 8, kAboutItems, int(std::size(kAboutItems)), 0};

// The toolbar's images: open, cut, copy, paste, print, about, select symbol.
const char* const kImages[7][15] = {
    {"...............", "..........K....", "...KKKK..K.K...", "..KYYYYK....K..", ".KKKKKKKKKK.K..",
     ".KYYYYYYYYK....", ".KYYYYYYYKKKKKK", ".KYYYYYYKYYYYYK", ".KYYYYYKYYYYYK.", ".KYYYYKYYYYYK..",
     ".KYYYKYYYYYK...", ".KYYKYYYYYK....", ".KKKKKKKKK.....", "...............", "..............."},
    {"...............", "...K.....K.....", "...K.....K.....", "...K.....K.....", "....K...K......",
     "....K...K......", ".....K.K.......", "......K........", ".....K.K.......", "...BBB.BBB.....",
     "..B..B.B..B....", "..B..B.B..B....", "..B..B.B..B....", "...BB...BB.....", "..............."},
    {"...............", ".KKKKKK........", ".KWWWWKK.......", ".KWKKWKWK......", ".KWWWWKKKKKK...",
     ".KWKKKKWWWWKK..", ".KWWWKWKKKWKWK.", ".KWKKKWWWWWKKKK", ".KWWWKWKKKKWWWK", ".KKKKKWWWWWWWWK",
     ".....KWKKKKKKWK", ".....KWWWWWWWWK", ".....KKKKKKKKKK", "...............", "..............."},
    {"...............", ".....KKKK......", ".KKKKWWWWKKKK..", ".KYYKKKKKKYYK..", ".KYYYYYYYYYYK..",
     ".KYYYYKKKKKKK..", ".KYYYYKWWWWWKK.", ".KYYYYKWKKKWKWK", ".KYYYYKWWWWWKKK", ".KYYYYKWKKKKWWK",
     ".KYYYYKWWWWWWWK", ".KKKKKKWKKKKKWK", "......KWWWWWWWK", "......KKKKKKKKK", "..............."},
    {"...............", "....KKKKKKK....", "....KWWWWWK....", "....KWWWWWK....", "....KWWWWWK....",
     "..KKKKKKKKKKK..", ".KWWWWWWWWWWWK.", ".KWWWWWWWWWGWK.", ".KWWWWWWWWWWWK.", ".KKKKKKKKKKKKK.",
     ".KWWWWWWWWWWWK.", "..KKKKKKKKKKK..", "...............", "...............", "..............."},
    {"...............", "......BBB......", ".....BBBBB.....", ".....BBBBB.....", "......BBB......",
     "...............", ".....BBBB......", "......BBB......", "......BBB......", "......BBB......",
     "......BBB......", "......BBB......", ".....BBBBB.....", "...............", "..............."},
    {"...............", "......K........", "......K........", "....KKKKK......", "...K..K..K.....",
     "..K...K...K....", "..K..RRR..K....", "KKKKKRRRKKKKK..", "..K..RRR..K....", "..K...K...K....",
     "...K..K..K.....", "....KKKKK......", "......K........", "......K........", "..............."},
};


} // namespace

bool IsRussianInterface()
{
    // Asked in the order in which the locale variables override one another. The first one with a
    // value decides, even if a later one differs: LC_ALL=C with LANG=ru_RU.UTF-8 gives FALSE. An
    // empty variable counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v)
            return std::strncmp(v, "ru", 2) == 0;
    }
    // With none of the three set the interface stays English.
    return false;
}

CResourceModule& ViewerResources(bool bRussian)
{
    // The seven is the number of images in kImages and has to grow with it. The vector is static
    // because the bitmap entry below keeps a pointer to its bytes, and it must be declared first
    // so that those bytes exist.
    static std::vector<BYTE> strip = AfxPictureStripBmp(&kImages[0][0], 7, 16, 15);
    static AFX_BINARY_RES bitmap{AFX_RES_BITMAP, IDR_MAINFRAME, strip.data(), strip.size()};
    // Runs once, so bRussian counts on the first call alone; later calls return the same module
    // whatever they pass. main makes that call before AfxWinMain, which fixes the language for the
    // whole run. The module is never deleted, so the returned reference stays valid until the
    // process ends.
    static CResourceModule* pModule = [bRussian] {
        CResourceModule* p = new CResourceModule("Nomralib");
        // The first table that has an id gives its text.
        if (bRussian)
            p->AddStrings(kRussianStrings);
        // Has to follow the Russian table. In Russian mode ID_EDIT_COPY is then found there first,
        // while ID_EDIT_CUT, which that table lacks, falls through to its English prompt.
        p->AddStrings(kStrings).AddMenu(kMenu).AddToolBar(kToolBar).AddAccelerators(kAccel);
        p->AddDialog(kSettings).AddDialog(kAbout).AddBinary(bitmap);
        return p;
    }();
    return *pModule;
}
