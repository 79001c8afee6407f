// CRecentFileList: the most recently used files, newest first, kept in the
// application's profile as numbered entries of one section.
#pragma once

#include <vector>

#include "framework/CString.h"
#include "ui/WinDefs.h"

class CCmdUI;

#define AFX_ABBREV_FILENAME_LEN 30

class CRecentFileList {
public:
    CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize,
                    int nMaxDispLen = AFX_ABBREV_FILENAME_LEN);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return m_nSize; }
    CString& operator[](int nIndex) { return m_arrNames[size_t(nIndex)]; }
    const CString& operator[](int nIndex) const { return m_arrNames[size_t(nIndex)]; }

    virtual void Remove(int nIndex);
    // Puts the path first; an entry already there moves up, the oldest drops off.
    virtual void Add(LPCSTR lpszPathName);
    // The text of entry nIndex for a menu: the file name when it lies in lpszCurDir,
    // else the path shortened to the display length. FALSE for an empty entry.
    virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCSTR lpszCurDir, int nCurDir,
                                BOOL bAtLeastName = TRUE) const;
    virtual void UpdateMenu(CCmdUI* pCmdUI);
    virtual void ReadList();
    virtual void WriteList();

    std::vector<CString> m_arrNames;
    CString m_strSectionName;
    CString m_strEntryFormat;
    UINT m_nStart;
    int m_nSize;
    int m_nMaxDisplayLength;
    CString m_strOriginal;
};
