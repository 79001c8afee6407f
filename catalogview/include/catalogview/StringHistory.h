// CStringHistory: a fixed number of recent strings, most recent first, kept as
// the values of one profile section (value names from a printf-style format
// given the 1-based entry number).
#pragma once

#include <vector>

#include "catalogview/CatalogviewExport.h"
#include "framework/CString.h"
#include "framework/Object.h"

class CATALOGVIEW_API CStringHistory : public CObject {
public:
    // The first argument has no effect.
    CStringHistory(int nUnused, const char* lpszSection, const char* lpszFormat, int nCount);
    ~CStringHistory() override;

    // Empties entry i; the later entries move up one place.
    virtual void Remove(int i);
    // Puts s first: a repeated string moves to the front, a new one pushes the oldest out.
    virtual void Add(const char* s);
    virtual void Load();
    // Rewrites the whole section with the non-empty entries.
    virtual void Save();

    int GetCount() const { return m_nCount; }
    const CString& GetAt(int i) const { return m_entries[size_t(i)]; }

protected:
    CString ValueName(int i) const;

    int m_nCount;
    std::vector<CString> m_entries;
    CString m_strSection;
    CString m_strFormat;
};
