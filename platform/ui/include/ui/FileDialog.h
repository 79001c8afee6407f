// CFileDialog: the open and save-as dialogs. DoModal goes through the file-dialog
// hook (UiHooks.h): the windowing layer shows a real dialog, a test answers, and
// headless without a hook the dialog is cancelled.
#pragma once

#include <utility>
#include <vector>

#include "framework/CString.h"
#include "ui/Wnd.h"

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_EXPLORER 0x00080000
#define OFN_ENABLESIZING 0x00800000

struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    LPCSTR lpstrFilter;     // pairs of NUL-terminated texts, ending with an empty one
    DWORD nFilterIndex;     // 1-based
    LPSTR lpstrFile;
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    LPCSTR lpstrDefExt;
};

class CFileDialog : public CWnd {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // lpszFilter: "Name|pattern|Name|pattern||" as the framework writes filters.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);
    ~CFileDialog() override;

    virtual INT_PTR DoModal();

    CString GetPathName() const { return m_strPath; }
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;

    // For the dialog hook: the filters as (name, pattern) pairs, and the answer.
    std::vector<std::pair<CString, CString>> GetFilters() const;
    void SetChosenPath(LPCSTR lpszPath);

    OPENFILENAME m_ofn;
    BOOL m_bOpenFileDialog;
    CWnd* m_pParentWnd;

private:
    CString m_strDefExt;
    CString m_strFilter; // with NULs in place of "|"
    CString m_strPath;
    char m_szFileName[4096];
    char m_szFileTitle[1024];
};
