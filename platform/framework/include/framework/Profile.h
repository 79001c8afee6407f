// The profile store that stands in for the per-user registry: values under
// a key word and a profile name, one INI-like file per profile:
//     $XDG_CONFIG_HOME/<key word>/<profile name>.ini   (~/.config without it)
// Sections and entries are found case-insensitively, as registry keys are;
// the empty section holds the values of the profile key itself; a section
// name may contain "\" (a subkey such as "DockState\Mainframe").
// The file is UTF-8 in the layout of registry export files:
//     [Section]
//     "Text"="value"
//     "Number"=dword:00000064
//     "Data"=hex:01,02,ff
// Every write rereads the file, changes it and replaces it atomically
// (temporary file + rename) under a lock file.
#pragma once

#include <string>
#include <vector>

#include "framework/CString.h"
#include "framework/Types.h"

class CProfileStore {
public:
    // keyWord: the registry key word ("Ostrel"); profileName: the
    // application's profile name ("Nomralib"). Both are cp1251.
    CProfileStore(LPCTSTR keyWord, LPCTSTR profileName);

    // The file, as a UTF-8 file-system path.
    std::string GetFilePath() const;

    // The value, or the default when absent. A number reads as its decimal text.
    CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr) const;
    // The value, or the default when absent; a text reads as its decimal number
    // (the default when it is none).
    UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) const;
    // A copy of binary data; FALSE when absent. The framework form allocates
    // *ppData with new[]; the caller deletes it with delete[].
    BOOL GetProfileBinary(LPCTSTR section, LPCTSTR entry, BYTE** ppData, UINT* pBytes) const;
    bool GetProfileBinary(LPCTSTR section, LPCTSTR entry, std::vector<BYTE>& data) const;

    // A null entry deletes the section; a null value deletes the entry.
    BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);
    BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);
    BOOL WriteProfileBinary(LPCTSTR section, LPCTSTR entry, const BYTE* pData, UINT nBytes);

    // Keys as the registry has them: every section name in file order, a
    // section made present without values, and a section removed together
    // with all its subkeys ("A" also removes "A\B" and "A\B\C").
    std::vector<CString> GetSectionNames() const;
    BOOL CreateSection(LPCTSTR section);
    BOOL DeleteSectionTree(LPCTSTR section);

private:
    CString m_keyWord;
    CString m_profileName;
};
