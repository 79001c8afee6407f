/*
 * Keeps a fixed number of recent paths, newest first, with empty strings in the unused slots.
 * ReadList and WriteList exchange the slots with the application's profile, and UpdateMenu shows
 * them as menu items. The array length always equals m_nSize, which the index checks rely on.
 */
#include "ui/RecentFileList.h"

#include "ui/CmdUI.h"
#include "ui/WinApp.h"

// A negative size is treated as 0, which gives a list that ignores Add.
CRecentFileList::CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_arrNames(size_t(nSize > 0 ? nSize : 0)),
      m_strSectionName(lpszSection),
      m_strEntryFormat(lpszEntryFormat),
      m_nStart(nStart),
      m_nSize(nSize > 0 ? nSize : 0),
      m_nMaxDisplayLength(nMaxDispLen)
{
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    m_arrNames.erase(m_arrNames.begin() + nIndex);
    // An empty slot is added at the end, so the length stays m_nSize.
    m_arrNames.push_back(CString());
}

void CRecentFileList::Add(LPCSTR lpszPathName)
{
    if (m_nSize == 0 || !lpszPathName || !*lpszPathName)
        return;
    CString path(lpszPathName);
    // Paths are case-sensitive here: only the same spelling is the same file.
    int iMRU = 0;
    // The search stops at the last slot even without a match, so that slot is the one overwritten.
    // Adding b to a, b, c stops at 1 and gives b, a, c; adding d stops at 2 and gives d, a, b.
    for (; iMRU < m_nSize - 1; ++iMRU)
        if (m_arrNames[size_t(iMRU)] == path)
            break;
    for (; iMRU > 0; --iMRU)
        m_arrNames[size_t(iMRU)] = m_arrNames[size_t(iMRU - 1)];
    m_arrNames[0] = path;
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const
{
    strName.Empty();
    if (nIndex < 0 || nIndex >= m_nSize || m_arrNames[size_t(nIndex)].IsEmpty())
        return FALSE;
    const CString& path = m_arrNames[size_t(nIndex)];
    // Without a slash the index is -1, so the directory is empty and the name is the whole path.
    int slash = path.ReverseFind('/');
    CString dir = path.Left(slash + 1);
    CString name = path.Mid(slash + 1);
    CString cur = lpszCurDir ? CString(lpszCurDir, nCurDir) : CString();
    if (!cur.IsEmpty() && cur[cur.GetLength() - 1] != '/')
        cur += '/';
    if (bAtLeastName && !cur.IsEmpty() && dir == cur) {
        strName = name;
        return TRUE;
    }
    strName = path;
    if (m_nMaxDisplayLength > 0 && strName.GetLength() > m_nMaxDisplayLength) {
        // Keep the name and as much of the start as fits: "/home/.../name".
        int keep = m_nMaxDisplayLength - name.GetLength() - 4;
        // With a limit of 20, "/home/user/docs/notes.txt" keeps 20 - 9 - 4 = 7 characters and
        // becomes "/home/u.../notes.txt". When nothing of the start fits, the name stands alone,
        // even if it is longer than the limit.
        strName = keep > 0 ? path.Left(keep) + ".../" + name : name;
    }
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    // Menu ids run on from m_nStart, so the id gives the slot directly.
    int nIndex = int(pCmdUI->m_nID) - int(m_nStart);
    CString name;
    if (!GetDisplayName(name, nIndex, nullptr, 0)) {
        // An empty list still shows its first item, as a greyed placeholder. Items for other empty
        // slots are left untouched.
        if (nIndex == 0) {
            pCmdUI->SetText(m_strOriginal.IsEmpty() ? "Recent File" : m_strOriginal.GetString());
            pCmdUI->Enable(FALSE);
        }
        return;
    }
    CString text;
    text.Format("&%d %s", nIndex + 1, name.GetString());
    pCmdUI->SetText(text);
    pCmdUI->Enable(TRUE);
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    for (int i = 0; i < m_nSize; ++i) {
        CString entry;
        // Profile entries are numbered from 1, so slot 0 is stored as entry 1.
        entry.Format(m_strEntryFormat, i + 1);
        m_arrNames[size_t(i)] = pApp->GetProfileString(m_strSectionName, entry);
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    // A null entry removes the whole section, so entries for slots that are now empty do not
    // survive from an earlier save.
    pApp->WriteProfileString(m_strSectionName, nullptr, nullptr);
    for (int i = 0; i < m_nSize; ++i) {
        if (m_arrNames[size_t(i)].IsEmpty())
            continue;
        CString entry;
        entry.Format(m_strEntryFormat, i + 1);
        pApp->WriteProfileString(m_strSectionName, entry, m_arrNames[size_t(i)]);
    }
}
