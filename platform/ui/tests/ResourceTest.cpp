// String and table lookup across resource modules and module states.
#include <gtest/gtest.h>

#include "ui/AfxRes.h"
#include "ui/DynLinkLibrary.h"
#include "ui/ResourceLoad.h"

namespace {

// Ids are chosen to collide: 128 is also in the library's table and ID_FILE_PRINT also has a
// framework text, so the string that comes back shows which module was asked first.
const AFX_STRING_ENTRY kProgramStrings[] = {
    {128, "nomralib"},
    {AFX_IDS_APP_TITLE, "Nomralib"},
    {ID_FILE_PRINT, "Печать отчета\nПечать отчета"},
};

// 128 repeats a program id with another text, while 32788 is only here, so it can be reached only
// through the chain.
const AFX_STRING_ENTRY kLibraryStrings[] = {
    {105, "\nNomralib\nNomralib\nNomralib Files (*.nomra)\n.nomra\nNomralib.Document\nNomralib Document\n"},
    {128, "library's own 128"},
    {32788, "Свернуть все дерево\nСвернуть дерево"},
    {300, "Файл %1 не найден в %2"},
};

const UINT kButtons[] = {32788, 111, 110, ID_SEPARATOR, 32775};
// The 5 counts every entry of kButtons, the separator included. The record holds a bare pointer,
// so the count has to be kept in step with the array by hand.
const AFX_TOOLBAR_RES kToolBar = {103, 16, 16, kButtons, 5, 103};

const AFX_MENU_ITEM kMenuItems[] = {
    {MF_POPUP, 0, "&Файл"},
    {MF_STRING, ID_FILE_OPEN, "&Открыть...\tCtrl+O"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_APP_EXIT, "В&ыход"},
    {MF_END, 0, nullptr},
};
// The count of 5 takes in the closing MF_END entry.
const AFX_MENU_RES kMenu = {128, kMenuItems, 5};

struct Modules {
    CResourceModule program{"test-program"};
    CResourceModule library{"test-library"};
    Modules()
    {
        program.AddStrings(kProgramStrings).AddMenu(kMenu);
        library.AddStrings(kLibraryStrings).AddToolBar(kToolBar);
    }
};

// The program's state with its own module and the library chained in, as a
// program that loads an extension module sets it up.
class ResourceLookup : public ::testing::Test {
protected:
    // Member order matters: the modules must be filled before programState points at one, and
    // destruction in reverse order unlinks the library while its state and module still exist.
    Modules modules;
    AFX_MODULE_STATE programState{"program", &modules.program};
    AFX_MAINTAIN_STATE scope{&programState};
    // Only the module is passed, so the object joins the library list of the current state. That
    // is why scope, which makes programState current, has to come before it.
    CDynLinkLibrary chained{&modules.library};
};

TEST_F(ResourceLookup, StringsComeFromCurrentModuleThenChainThenFramework)
{
    struct Case {
        UINT id;
        const char* expected;
        BOOL found;
    } cases[] = {
        {128, "nomralib", TRUE},                                   // the program's own wins
        {32788, "Свернуть все дерево\nСвернуть дерево", TRUE},     // only in the chained library
        {ID_FILE_PRINT, "Печать отчета\nПечать отчета", TRUE},     // the program overrides the framework
        {AFX_IDP_FAILED_TO_CREATE_DOC, "Failed to create empty document.", TRUE},
        {4242, "", FALSE},
    };
    for (const Case& c : cases) {
        // The string starts non-empty so that a failed lookup is seen to clear it: 4242 must give
        // FALSE and "", not leave "junk".
        CString s("junk");
        EXPECT_EQ(AfxLoadString(c.id, s), c.found) << c.id;
        EXPECT_STREQ(s, c.expected) << c.id;
    }
}

TEST_F(ResourceLookup, SwitchingModuleStateChangesWhichModuleAnswers)
{
    AFX_MODULE_STATE pluginState("plugin", &modules.library);
    {
        // The switch lasts until the end of this block; the lookup of 128 after it is answered by
        // the program again.
        AFX_MANAGE_STATE(&pluginState);
        EXPECT_STREQ(AfxGetResourceString(128), "library's own 128");
        // The plug-in state has no chain: the program's strings are out of reach.
        EXPECT_STREQ(AfxGetResourceString(AFX_IDS_APP_TITLE), "");
    }
    EXPECT_STREQ(AfxGetResourceString(128), "nomralib");
}

TEST_F(ResourceLookup, ChainEndsWithTheLibraryObject)
{
    {
        CResourceModule extra("extra");
        // Declared after extra, so it is destroyed first and leaves the chain while its module is
        // still alive. The list size then falls back to 1.
        CDynLinkLibrary link(&extra);
        EXPECT_EQ(AfxFindResourceHandle(AFX_RES_TOOLBAR, 103), &modules.library);
    }
    EXPECT_EQ(programState.m_libraries.size(), 1u);
    EXPECT_EQ(AfxFindResourceHandle(AFX_RES_MENU, 128), &modules.program);
    EXPECT_EQ(AfxFindResourceHandle(AFX_RES_MENU, 129), nullptr);
}

TEST_F(ResourceLookup, TablesAreFoundByKindAndId)
{
    const AFX_TOOLBAR_RES* tb = AfxFindToolBarResource(103);
    ASSERT_NE(tb, nullptr);
    EXPECT_EQ(tb->nCount, 5);
    EXPECT_EQ(tb->pButtons[3], UINT(ID_SEPARATOR));
    const AFX_MENU_RES* menu = AfxFindMenuResource(128);
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu->pItems[1].lpszText, "&Открыть...\tCtrl+O");
    // The toolbar has id 103 too, but the kind is part of the key, so a dialog lookup does not
    // find it.
    EXPECT_EQ(AfxFindDialogResource(103), nullptr);
    // The module is registered as "test-library"; names match without regard to case.
    EXPECT_EQ(CResourceModule::FromName("TEST-LIBRARY"), &modules.library);
}

TEST_F(ResourceLookup, FormatStringsReplaceNumberedArguments)
{
    CString s;
    AfxFormatString2(s, 300, "a.nomra", "/tmp");
    EXPECT_STREQ(s, "Файл a.nomra не найден в /tmp");
    AfxFormatString1(s, AFX_IDP_ASK_TO_SAVE, "Geology");
    EXPECT_STREQ(s, "Save changes to Geology?");
    LPCSTR args[] = {"x"};
    // With one argument, %2 has no value and adds nothing, %1 gives "x", and %% stays as two
    // characters.
    AfxFormatStrings(s, "%2%1%%", args, 1);
    EXPECT_STREQ(s, "x%%");
}

TEST(ExtractSubString, FieldsOfTheDocumentString)
{
    // Seven line breaks make eight fields, 0 to 7. The first and last are empty but exist, so they
    // answer TRUE, while 8 and -1 answer FALSE.
    const char* full = "\nNomralib\nNomralib\nNomralib Files (*.nomra)\n.nomra\nNomralib.Document\nNomralib Document\n";
    struct Case {
        int index;
        const char* expected;
        BOOL ok;
    } cases[] = {{0, "", TRUE}, {1, "Nomralib", TRUE}, {3, "Nomralib Files (*.nomra)", TRUE},
                 {4, ".nomra", TRUE}, {6, "Nomralib Document", TRUE}, {7, "", TRUE}, {8, "", FALSE}, {-1, "", FALSE}};
    for (const Case& c : cases) {
        CString s("junk");
        EXPECT_EQ(AfxExtractSubString(s, full, c.index), c.ok) << c.index;
        EXPECT_STREQ(s, c.expected) << c.index;
    }
}

TEST(LoadStringBuffer, TruncatesToTheBuffer)
{
    char buf[5];
    // Five bytes hold four characters and the terminator; the result counts only the characters.
    EXPECT_EQ(LoadString(CResourceModule::Framework(), AFX_IDS_UNTITLED, buf, 5), 4);
    EXPECT_STREQ(buf, "Unti");
    EXPECT_EQ(LoadString(CResourceModule::Framework(), 1, buf, 5), 0);
    EXPECT_STREQ(buf, "");
}

} // namespace
