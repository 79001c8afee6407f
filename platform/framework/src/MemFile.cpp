// CMemFile: a growable byte buffer behind the CFile interface.
#include "framework/MemFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Keeps a file's contents in one memory block, with separate values for capacity, file length and
// position. Write and SetLength obtain room through Grow, while Read stops at the file length.
// m_bOwned tells whether the block came from the C allocator and must be freed here, or was lent
// through Attach. Close and Abort discard the contents, so Detach must come first if the block is
// to be kept.
IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes ? nGrowBytes : 1024) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : m_nGrowBytes(0)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    FreeOwned();
}

void CMemFile::FreeOwned()
{
    if (m_bOwned)
        std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bOwned = true;
}

// With nGrowBytes 0 the buffer is a fixed-size file whose existing bytes are its contents. With
// any other value it is only starting room for an empty file. The caller keeps ownership in both
// cases.
void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    FreeOwned();
    m_lpBuffer = lpBuffer;
    m_nBufferSize = lpBuffer ? nBufferSize : 0;
    m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
    m_nGrowBytes = nGrowBytes;
    m_bOwned = false;
}

BYTE* CMemFile::Detach()
{
    BYTE* buffer = m_lpBuffer;
    // The pointer is cleared first so that FreeOwned resets the sizes without releasing the block
    // being handed out. A block that was allocated here must be released by the receiver with
    // free.
    m_lpBuffer = nullptr;
    m_bOwned = true;
    FreeOwned();
    return buffer;
}

BOOL CMemFile::Open(LPCTSTR, UINT, CFileException* pError)
{
    // A memory file has no path to open.
    if (pError)
        pError->m_cause = CFileException::genericException;
    return FALSE;
}

void CMemFile::Grow(size_t newSize)
{
    if (newSize <= m_nBufferSize)
        return;
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();
    // Rounds up to a multiple of the step: 1500 bytes with a step of 1024 give 2048.
    size_t capacity = ((newSize + m_nGrowBytes - 1) / m_nGrowBytes) * m_nGrowBytes;
    if (capacity < m_nBufferSize * 2)
        capacity = m_nBufferSize * 2; // doubling keeps many small writes linear
    BYTE* bigger = nullptr;
    if (m_bOwned) {
        bigger = static_cast<BYTE*>(std::realloc(m_lpBuffer, capacity));
    } else {
        // A lent block must not be passed to realloc, so its used bytes are copied to a new one
        // and the lent block is left as it is.
        bigger = static_cast<BYTE*>(std::malloc(capacity));
        if (bigger && m_nFileSize)
            std::memcpy(bigger, m_lpBuffer, m_nFileSize);
    }
    if (!bigger)
        AfxThrowMemoryException();
    // The fields change only after the allocation succeeded, so a failure leaves the old block and
    // its contents usable.
    m_lpBuffer = bigger;
    m_nBufferSize = capacity;
    m_bOwned = true;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG base = nFrom == current ? LONGLONG(m_nPosition) : nFrom == end ? LONGLONG(m_nFileSize) : 0;
    LONGLONG pos = base + lOff;
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
    // A position past the end is accepted without growing anything; a later Write fills the gap.
    m_nPosition = size_t(pos);
    return ULONGLONG(pos);
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    if (dwNewLen > m_nBufferSize)
        Grow(size_t(dwNewLen));
    // Clears the added range, since spare capacity can still hold bytes from before an earlier
    // shrink.
    if (dwNewLen > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, size_t(dwNewLen) - m_nFileSize);
    m_nFileSize = size_t(dwNewLen);
    if (m_nPosition > m_nFileSize)
        m_nPosition = m_nFileSize;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    if (m_nPosition >= m_nFileSize || nCount == 0)
        return 0;
    size_t n = std::min<size_t>(nCount, m_nFileSize - m_nPosition);
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return UINT(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    size_t end = m_nPosition + nCount;
    Grow(end);
    // With a length of 10 and a position of 15, bytes 10 to 14 are zeroed, so a 5-byte write
    // leaves a length of 20.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = end;
    if (end > m_nFileSize)
        m_nFileSize = end;
}

void CMemFile::Close()
{
    FreeOwned();
}

void CMemFile::Abort()
{
    FreeOwned();
}
