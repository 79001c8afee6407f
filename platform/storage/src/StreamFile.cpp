/*
 * Presents a storage stream through the CFile interface, turning result codes into CFileException.
 * Calls that need the stream fetch it through Live, which throws once the file is closed, and pass
 * the result to Check. Close and Abort both just drop the stream.
 */
#include "storage/StreamFile.h"

IMPLEMENT_DYNAMIC(COleStreamFile, CFile)

namespace {

using namespace storage;

// Several results share one cause, so the code itself is passed along with it in Check. Results
// not listed become genericException.
int FileCause(HRESULT hr)
{
    switch (hr) {
    case STG_E_ACCESSDENIED:
        return CFileException::accessDenied;
    case STG_E_MEDIUMFULL:
    case STG_E_INSUFFICIENTMEMORY:
        return CFileException::diskFull;
    case STG_E_INVALIDFUNCTION:
    case STG_E_INVALIDPARAMETER:
        return CFileException::badSeek;
    case STG_E_SHAREVIOLATION:
        return CFileException::sharingViolation;
    case STG_E_LOCKVIOLATION:
        return CFileException::lockViolation;
    case STG_E_REVERTED:
        return CFileException::invalidFile;
    default:
        return CFileException::genericException;
    }
}

void Check(HRESULT hr)
{
    if (Failed(hr))
        AfxThrowFileException(FileCause(hr), hr);
}

} // namespace

COleStreamFile::COleStreamFile(std::unique_ptr<storage::Stream> stream) : m_stream(std::move(stream))
{
}

COleStreamFile::~COleStreamFile() = default;

storage::Stream& COleStreamFile::Live() const
{
    if (!m_stream)
        AfxThrowFileException(CFileException::invalidFile);
    return *m_stream;
}

ULONGLONG COleStreamFile::GetPosition() const
{
    ULONGLONG position = 0;
    // A move of 0 from the current position reports it without changing it.
    Check(Live().Seek(0, STREAM_SEEK_CUR, &position));
    return position;
}

ULONGLONG COleStreamFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // An nFrom other than current or end counts as the beginning.
    const DWORD origin = nFrom == CFile::current ? STREAM_SEEK_CUR : nFrom == CFile::end ? STREAM_SEEK_END : STREAM_SEEK_SET;
    ULONGLONG position = 0;
    Check(Live().Seek(lOff, origin, &position));
    return position;
}

void COleStreamFile::SetLength(ULONGLONG dwNewLen)
{
    Check(Live().SetSize(dwNewLen));
}

ULONGLONG COleStreamFile::GetLength() const
{
    ULONGLONG size = 0;
    Check(Live().GetSize(&size));
    return size;
}

UINT COleStreamFile::Read(void* lpBuf, UINT nCount)
{
    ULONG read = 0;
    Check(Live().Read(lpBuf, nCount, &read));
    return read;
}

void COleStreamFile::Write(const void* lpBuf, UINT nCount)
{
    ULONG written = 0;
    Check(Live().Write(lpBuf, nCount, &written));
    // A short write that still reports success is raised as a full disk, since CFile::Write
    // returns no count.
    if (written != nCount)
        AfxThrowFileException(CFileException::diskFull);
}

void COleStreamFile::Close()
{
    // Destroying the stream clears the node's open flag. A second Close finds a null pointer and
    // does nothing.
    m_stream.reset();
}

void COleStreamFile::Abort()
{
    m_stream.reset();
}
