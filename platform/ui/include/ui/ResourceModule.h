// CResourceModule: one deliverable's named set of resource tables. A deliverable
// builds one at load time from its static tables and makes it findable through the
// module state (ModuleState.h); a resource handle (HINSTANCE) points at it.
#pragma once

#include <vector>

#include "framework/CString.h"
#include "ui/ResourceTables.h"

class CResourceModule {
public:
    explicit CResourceModule(LPCSTR lpszName);
    CResourceModule(const CResourceModule&) = delete;
    CResourceModule& operator=(const CResourceModule&) = delete;
    ~CResourceModule();

    const CString& GetName() const { return m_strName; }

    // Adding tables: each keeps a pointer to the caller's static array.
    CResourceModule& AddStrings(const AFX_STRING_ENTRY* pEntries, size_t nCount);
    CResourceModule& AddMenu(const AFX_MENU_RES& menu);
    CResourceModule& AddToolBar(const AFX_TOOLBAR_RES& toolBar);
    CResourceModule& AddAccelerators(const AFX_ACCEL_RES& accel);
    CResourceModule& AddDialog(const AFX_DLGTEMPLATE& dialog);
    CResourceModule& AddBinary(const AFX_BINARY_RES& data);
    template <size_t N>
    CResourceModule& AddStrings(const AFX_STRING_ENTRY (&entries)[N]) { return AddStrings(entries, N); }

    // Lookups; NULL when this module has no resource of that id.
    LPCSTR FindString(UINT nID) const;
    const AFX_MENU_RES* FindMenu(UINT nID) const;
    const AFX_TOOLBAR_RES* FindToolBar(UINT nID) const;
    const AFX_ACCEL_RES* FindAccelerators(UINT nID) const;
    const AFX_DLGTEMPLATE* FindDialog(UINT nID) const;
    const AFX_BINARY_RES* FindBinary(AFX_RESOURCE_KIND nKind, UINT nID) const;
    bool Has(AFX_RESOURCE_KIND nKind, UINT nID) const;

    // The process-wide list of modules, by name (compared case-insensitively).
    static CResourceModule* FromName(LPCSTR lpszName);
    // The framework's own module: its standard strings (AFX_IDS_*, AFX_IDP_*).
    static CResourceModule* Framework();

private:
    CString m_strName;
    std::vector<const AFX_STRING_ENTRY*> m_strings;
    std::vector<size_t> m_stringCounts;
    std::vector<const AFX_MENU_RES*> m_menus;
    std::vector<const AFX_TOOLBAR_RES*> m_toolBars;
    std::vector<const AFX_ACCEL_RES*> m_accels;
    std::vector<const AFX_DLGTEMPLATE*> m_dialogs;
    std::vector<const AFX_BINARY_RES*> m_binaries;
};
