/*
 * Prepares the file dialog's parameter structure, leaves the choice itself to a user interface
 * hook and derives name, extension and title from the chosen path. The structure points into the
 * object's own strings and buffers, so it is valid just as long as the dialog object. Filters
 * arrive separated by bars and are kept as zero-separated pairs, which GetFilters turns back into
 * a list.
 */
#include "ui/FileDialog.h"

#include <cstring>

#include "ui/UiHooks.h"

IMPLEMENT_DYNAMIC(CFileDialog, CWnd)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                         LPCSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog), m_pParentWnd(pParentWnd), m_strDefExt(lpszDefExt)
{
    std::memset(&m_ofn, 0, sizeof(m_ofn));
    std::memset(m_szFileName, 0, sizeof(m_szFileName));
    std::memset(m_szFileTitle, 0, sizeof(m_szFileTitle));
    // The buffer is zeroed above and its last byte is not written, so an overlong name is cut but
    // stays terminated.
    if (lpszFileName)
        std::strncpy(m_szFileName, lpszFileName, sizeof(m_szFileName) - 1);
    m_strFilter = lpszFilter;
    // "Text|*.txt|" becomes "Text" and "*.txt", each ended by a zero; the string's own terminator
    // closes the list.
    m_strFilter.Replace('|', '\0');
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.hwndOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    m_ofn.lpstrFilter = lpszFilter ? m_strFilter.GetString() : nullptr;
    m_ofn.nFilterIndex = lpszFilter ? 1 : 0;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof(m_szFileName);
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof(m_szFileTitle);
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
    m_ofn.lpstrDefExt = lpszDefExt ? m_strDefExt.GetString() : nullptr;
}

CFileDialog::~CFileDialog() = default;

std::vector<std::pair<CString, CString>> CFileDialog::GetFilters() const
{
    std::vector<std::pair<CString, CString>> filters;
    const char* p = m_ofn.lpstrFilter;
    // The end comes from the stored length, as the text contains zeros. This requires lpstrFilter
    // to point still at m_strFilter.
    const char* end = p ? m_strFilter.GetString() + m_strFilter.GetLength() : nullptr;
    while (p && p < end && *p) {
        CString name(p);
        p += name.GetLength() + 1;
        // A name without a pattern after it is dropped.
        if (p >= end)
            break;
        CString pattern(p);
        p += pattern.GetLength() + 1;
        filters.emplace_back(name, pattern);
    }
    return filters;
}

void CFileDialog::SetChosenPath(LPCSTR lpszPath)
{
    m_strPath = lpszPath;
    std::strncpy(m_szFileName, m_strPath, sizeof(m_szFileName) - 1);
}

INT_PTR CFileDialog::DoModal()
{
    INT_PTR result = AfxGetUiHooks().FileDialog(*this);
    if (result != IDOK)
        return result;
    // A name typed without an extension gets the default one.
    if (m_ofn.lpstrDefExt && *m_ofn.lpstrDefExt && GetFileExt().IsEmpty() && !m_strPath.IsEmpty())
        SetChosenPath(m_strPath + "." + m_ofn.lpstrDefExt);
    // The title buffer is filled last, so it includes an extension added above.
    std::strncpy(m_szFileTitle, GetFileName(), sizeof(m_szFileTitle) - 1);
    return IDOK;
}

CString CFileDialog::GetFileName() const
{
    int slash = m_strPath.ReverseFind('/');
    return m_strPath.Mid(slash + 1);
}

CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    // The last extension goes, so "a.tar.gz" gives "a.tar", while ".profile" is returned whole.
    return dot <= 0 ? name : name.Left(dot);
}
