// CMemFile: a CFile in memory, either growing in its own buffer or over a
// buffer the caller attaches.
#pragma once

#include "framework/File.h"

class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    // An empty file in its own buffer, growing in steps of nGrowBytes.
    explicit CMemFile(UINT nGrowBytes = 1024);
    // A file over the caller's buffer (see Attach).
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;

    // Uses the caller's buffer, which stays the caller's. With nGrowBytes 0 the
    // file has the buffer's size and cannot grow past it (a write past it throws
    // CMemoryException*); otherwise the file starts empty and, when it has to
    // grow, moves into a buffer of its own (allocated with malloc).
    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    // Gives the current buffer to the caller and leaves the file empty and closed.
    // A buffer the file allocated itself is freed by the caller with free().
    BYTE* Detach();

    // The bytes of the file (valid until the next write).
    const BYTE* GetData() const { return m_lpBuffer; }

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    ULONGLONG GetPosition() const override { return m_nPosition; }
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG GetLength() const override { return m_nFileSize; }
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    void Flush() override {}
    void Close() override;
    void Abort() override;

private:
    void Grow(size_t newSize);
    void FreeOwned();

    BYTE* m_lpBuffer = nullptr;
    size_t m_nBufferSize = 0;
    size_t m_nFileSize = 0;
    size_t m_nPosition = 0;
    UINT m_nGrowBytes;
    bool m_bOwned = true;
};
