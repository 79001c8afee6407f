/*
 * Keeps a fixed number of strings, the latest added first. Add and Remove change only memory; Load
 * and Save exchange the slots with numbered values in one profile section. The vector keeps
 * m_nCount entries throughout.
 */
#include "catalogview/StringHistory.h"

#include <algorithm>

#include "ui/WinApp.h"

CStringHistory::CStringHistory(int, const char* lpszSection, const char* lpszFormat, int nCount)
    : m_nCount(std::max(nCount, 0)), m_entries(size_t(m_nCount)), m_strSection(lpszSection),
      m_strFormat(lpszFormat)
{
}

CStringHistory::~CStringHistory() = default;

CString CStringHistory::ValueName(int i) const
{
    CString name;
    name.Format(m_strFormat, i);
    return name;
}

void CStringHistory::Remove(int i)
{
    if (i < 0 || i >= m_nCount)
        return;
    m_entries.erase(m_entries.begin() + i);
    m_entries.emplace_back();
}

void CStringHistory::Add(const char* s)
{
    if (m_nCount == 0)
        return;
    const CString text = s ? s : "";
    // Without a match the last slot gives way: adding e to a, b, c, d makes e, a, b, c, while
    // adding c makes c, a, b, d.
    int p = m_nCount - 1;
    for (int i = 0; i < m_nCount - 1; ++i)
        if (m_entries[size_t(i)] == text) {
            p = i;
            break;
        }
    for (int i = p; i > 0; --i)
        m_entries[size_t(i)] = m_entries[size_t(i - 1)];
    m_entries[0] = text;
}

void CStringHistory::Load()
{
    CWinApp* pApp = AfxGetApp();
    for (int i = 1; i <= m_nCount; ++i)
        m_entries[size_t(i - 1)] = pApp ? pApp->GetProfileString(m_strSection, ValueName(i), "") : CString();
}

void CStringHistory::Save()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    // A null entry name deletes the whole section, so values of removed strings do not return at
    // the next Load.
    pApp->WriteProfileString(m_strSection, nullptr, nullptr);
    for (int i = 1; i <= m_nCount; ++i)
        if (!m_entries[size_t(i - 1)].IsEmpty())
            pApp->WriteProfileString(m_strSection, ValueName(i), m_entries[size_t(i - 1)]);
}
