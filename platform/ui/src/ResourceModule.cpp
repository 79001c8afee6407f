/*
 * Stores the resources of each module as pointers to tables supplied by the caller, and finds
 * entries in them by id. Each module enters itself in a process-wide registry for as long as it
 * lives, so it can be looked up by name. A built-in framework module supplies default strings. The
 * mutex guards only the registry; the tables of a module have no lock, so they should be filled
 * before other threads search them.
 */
#include "ui/ResourceModule.h"

#include <algorithm>
#include <mutex>

#include "ui/AfxRes.h"

namespace {

// The mutex and the list are created on first use, so modules that are global objects in other
// source files can register during start-up, whatever the initialization order. For static modules
// they also outlive the module, whose destructor needs them.
std::mutex& RegistryMutex()
{
    static std::mutex m;
    return m;
}

std::vector<CResourceModule*>& Registry()
{
    static std::vector<CResourceModule*> modules;
    return modules;
}

// A linear search in which the first match wins, so of two entries with the same id the one added
// earlier is found. Entries are not null, since the Add methods take references.
template <class T>
const T* FindById(const std::vector<const T*>& list, UINT nID)
{
    for (const T* p : list)
        if (p->nID == nID)
            return p;
    return nullptr;
}

// The framework's own texts, in its own (English) words.
const AFX_STRING_ENTRY kFrameworkStrings[] = {
    {AFX_IDS_OPENFILE, "Open"},
    {AFX_IDS_SAVEFILE, "Save As"},
    {AFX_IDS_ALLFILTER, "All Files (*.*)"},
    {AFX_IDS_UNTITLED, "Untitled"},
    {AFX_IDS_IDLEMESSAGE, "Ready"},
    {AFX_IDP_INVALID_FILENAME, "Invalid filename."},
    {AFX_IDP_FAILED_TO_OPEN_DOC, "Failed to open document."},
    {AFX_IDP_FAILED_TO_SAVE_DOC, "Failed to save document."},
    {AFX_IDP_ASK_TO_SAVE, "Save changes to %1?"},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "Failed to create empty document."},
    {AFX_IDP_FILE_TOO_LARGE, "The file is too large to open."},
    {AFX_IDP_FAILED_TO_START_PRINT, "Could not start print job."},
    {AFX_IDP_FAILED_TO_LAUNCH_HELP, "Failed to launch help."},
    {AFX_IDP_INTERNAL_FAILURE, "Internal application error."},
    {AFX_IDP_COMMAND_FAILURE, "Command failed."},
    {AFX_IDP_FAILED_MEMORY_ALLOC, "Insufficient memory to perform operation."},
    {AFX_IDP_NO_DOC_TEMPLATE, "No document template is registered for this kind of file."},
    {AFX_IDP_FILE_NOT_FOUND, "%1 was not found."},
    {AFX_IDP_FILE_ACCESS_DENIED, "%1 cannot be opened: access denied."},
    {AFX_IDP_FILE_SHARING, "%1 is in use by another process."},
    {AFX_IDP_FAILED_TO_OPEN_DOC_FORMAT, "Unexpected file format."},
    {ID_FILE_NEW, "Create a new document\nNew"},
    {ID_FILE_OPEN, "Open an existing document\nOpen"},
    {ID_FILE_CLOSE, "Close the active document\nClose"},
    {ID_FILE_SAVE, "Save the active document\nSave"},
    {ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As"},
    {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
    {ID_FILE_PRINT, "Print the active document\nPrint"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
    {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
    {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
    {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
    {ID_EDIT_UNDO, "Undo the last action\nUndo"},
    {ID_WINDOW_NEW, "Open another window for the active document\nNew Window"},
    {ID_WINDOW_ARRANGE, "Arrange icons at the bottom of the window\nArrange Icons"},
    {ID_WINDOW_CASCADE, "Arrange windows so they overlap\nCascade Windows"},
    {ID_WINDOW_TILE_HORZ, "Arrange windows as non-overlapping tiles\nTile Windows"},
    {ID_NEXT_PANE, "Switch to the next window pane\nNext Pane"},
    {ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane"},
    {ID_HELP_INDEX, "Opens Help\nHelp Topics"},
    {ID_HELP, "Display help for current task or command\nHelp"},
    {ID_INDICATOR_EXT, "EXT"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {ID_INDICATOR_OVR, "OVR"},
    {ID_INDICATOR_REC, "REC"},
};

} // namespace

// The registry holds a plain pointer and does not own the module; the destructor takes it out
// again.
CResourceModule::CResourceModule(LPCSTR lpszName) : m_strName(lpszName)
{
    std::lock_guard<std::mutex> lock(RegistryMutex());
    Registry().push_back(this);
}

CResourceModule::~CResourceModule()
{
    std::lock_guard<std::mutex> lock(RegistryMutex());
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

// The table is not copied, so it must outlive the module. Its length goes into a second vector at
// the same index, and the two must grow together. Returning *this lets calls be chained.
CResourceModule& CResourceModule::AddStrings(const AFX_STRING_ENTRY* pEntries, size_t nCount)
{
    m_strings.push_back(pEntries);
    m_stringCounts.push_back(nCount);
    return *this;
}

// Keeps the address of the argument, as the other Add methods below do, so a temporary must not be
// passed.
CResourceModule& CResourceModule::AddMenu(const AFX_MENU_RES& menu)
{
    m_menus.push_back(&menu);
    return *this;
}

CResourceModule& CResourceModule::AddToolBar(const AFX_TOOLBAR_RES& toolBar)
{
    m_toolBars.push_back(&toolBar);
    return *this;
}

CResourceModule& CResourceModule::AddAccelerators(const AFX_ACCEL_RES& accel)
{
    m_accels.push_back(&accel);
    return *this;
}

CResourceModule& CResourceModule::AddDialog(const AFX_DLGTEMPLATE& dialog)
{
    m_dialogs.push_back(&dialog);
    return *this;
}

CResourceModule& CResourceModule::AddBinary(const AFX_BINARY_RES& data)
{
    m_binaries.push_back(&data);
    return *this;
}

// Tables are searched in the order they were added, so an earlier table hides the same id in a
// later one. The returned text belongs to the table.
LPCSTR CResourceModule::FindString(UINT nID) const
{
    for (size_t t = 0; t < m_strings.size(); ++t)
        for (size_t i = 0; i < m_stringCounts[t]; ++i)
            if (m_strings[t][i].nID == nID)
                return m_strings[t][i].lpszText;
    return nullptr;
}

const AFX_MENU_RES* CResourceModule::FindMenu(UINT nID) const { return FindById(m_menus, nID); }
const AFX_TOOLBAR_RES* CResourceModule::FindToolBar(UINT nID) const { return FindById(m_toolBars, nID); }
const AFX_ACCEL_RES* CResourceModule::FindAccelerators(UINT nID) const { return FindById(m_accels, nID); }
const AFX_DLGTEMPLATE* CResourceModule::FindDialog(UINT nID) const { return FindById(m_dialogs, nID); }

const AFX_BINARY_RES* CResourceModule::FindBinary(AFX_RESOURCE_KIND nKind, UINT nID) const
{
    // Binary resources of different kinds share one list, so both kind and id must match; the same
    // id may be used once for each kind.
    for (const AFX_BINARY_RES* p : m_binaries)
        if (p->nKind == nKind && p->nID == nID)
            return p;
    return nullptr;
}

// Has runs the same search as the Find methods, so a positive answer means that the lookup that
// follows will succeed. A string entry whose text is null counts as missing.
bool CResourceModule::Has(AFX_RESOURCE_KIND nKind, UINT nID) const
{
    switch (nKind) {
    case AFX_RES_STRING: return FindString(nID) != nullptr;
    case AFX_RES_MENU: return FindMenu(nID) != nullptr;
    case AFX_RES_TOOLBAR: return FindToolBar(nID) != nullptr;
    case AFX_RES_ACCELERATOR: return FindAccelerators(nID) != nullptr;
    case AFX_RES_DIALOG: return FindDialog(nID) != nullptr;
    // Kinds without a list of their own are looked up among the binary resources.
    default: return FindBinary(nKind, nID) != nullptr;
    }
}

// Ignores case and returns the earliest registered module of that name, or null. The lock is
// released on return, so the caller must make sure that the module stays alive while it is used.
CResourceModule* CResourceModule::FromName(LPCSTR lpszName)
{
    std::lock_guard<std::mutex> lock(RegistryMutex());
    for (CResourceModule* p : Registry())
        if (p->m_strName.CompareNoCase(lpszName) == 0)
            return p;
    return nullptr;
}

// The module is built on the first call, and the language guarantees that this happens once even
// with several threads. Adding the strings inside the initializer means that no caller can receive
// the module before its strings are in place. Its constructor registers it like the others, so
// FromName finds it too.
CResourceModule* CResourceModule::Framework()
{
    static CResourceModule* module = [] {
        static CResourceModule m("<framework>");
        m.AddStrings(kFrameworkStrings);
        return &m;
    }();
    return module;
}
