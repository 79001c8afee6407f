// CFile on POSIX descriptors.
#include "framework/File.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/Codepage.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {

// Paths are held in cp1251 and converted to UTF-8 just before the system call.
std::string FsPath(LPCTSTR path)
{
    return cp1251::ToUtf8(path ? path : "");
}

int OpenFlagsToPosix(UINT nOpenFlags)
{
    // O_CLOEXEC keeps the descriptor from leaking into programs started with exec.
    int flags = O_CLOEXEC;
    // The low two bits choose the access mode, and a value matching neither write case opens
    // read-only. Bits not tested in this function have no effect.
    switch (nOpenFlags & 3) {
    case CFile::modeWrite:
        flags |= O_WRONLY;
        break;
    case CFile::modeReadWrite:
        flags |= O_RDWR;
        break;
    default:
        flags |= O_RDONLY;
        break;
    }
    if (nOpenFlags & CFile::modeCreate) {
        flags |= O_CREAT;
        if (!(nOpenFlags & CFile::modeNoTruncate))
            flags |= O_TRUNC;
    }
    return flags;
}

} // namespace

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(false) {}

// Delegating to the default constructor sets the handle to hFileNull before Open tests it.
CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : CFile()
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

// Abort is used rather than Close because it ignores errors, and a destructor must not throw.
CFile::~CFile()
{
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

// Opening an object that is already open drops the old descriptor first. After a failure the
// handle stays hFileNull, but m_strFileName already holds the new name.
BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    if (m_hFile != hFileNull)
        Abort();
    m_strFileName = lpszFileName;
    int fd = ::open(FsPath(lpszFileName).c_str(), OpenFlagsToPosix(nOpenFlags), 0666);
    if (fd < 0) {
        // errno is saved at once, since the calls that follow could overwrite it.
        int err = errno;
        if (pError) {
            pError->m_cause = CFileException::ErrnoToException(err);
            pError->m_lOsError = err;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    // A read-only open() succeeds on a directory, so that case is caught here and reported as
    // accessDenied with EISDIR.
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        if (pError) {
            pError->m_cause = CFileException::accessDenied;
            pError->m_lOsError = EISDIR;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_hFile = fd;
    m_bCloseOnDelete = true;
    return TRUE;
}

CString CFile::GetFileName() const
{
    CString path = GetFilePath();
    // With no separator both searches give -1, and Mid(0) returns the whole path. "dir/a.txt" has
    // its slash at 3, so Mid(4) gives "a.txt".
    int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return path.Mid(slash + 1);
}

CString CFile::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    // Requiring a dot past position 0 keeps ".profile" whole, while "a.tar.gz" becomes "a.tar".
    return dot > 0 ? name.Left(dot) : name;
}

ULONGLONG CFile::GetPosition() const
{
    off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
    if (pos < 0)
        CFileException::ThrowErrno(errno, m_strFileName);
    return ULONGLONG(pos);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // Values other than current and end count from the beginning.
    int whence = nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : SEEK_SET;
    off_t pos = ::lseek(m_hFile, off_t(lOff), whence);
    if (pos < 0)
        CFileException::ThrowErrno(errno, m_strFileName);
    return ULONGLONG(pos);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    if (::ftruncate(m_hFile, off_t(dwNewLen)) != 0)
        CFileException::ThrowErrno(errno, m_strFileName);
}

ULONGLONG CFile::GetLength() const
{
    struct stat st;
    if (::fstat(m_hFile, &st) != 0)
        CFileException::ThrowErrno(errno, m_strFileName);
    return ULONGLONG(st.st_size);
}

// Loops over short reads, so a result below nCount means end of file. An error throws even if part
// of the buffer has been filled.
UINT CFile::Read(void* lpBuf, UINT nCount)
{
    BYTE* dst = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        ssize_t n = ::read(m_hFile, dst + done, nCount - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            CFileException::ThrowErrno(errno, m_strFileName);
        }
        if (n == 0)
            break;
        done += UINT(n);
    }
    return done;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    const BYTE* src = static_cast<const BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        ssize_t n = ::write(m_hFile, src + done, nCount - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            CFileException::ThrowErrno(errno, m_strFileName);
        }
        // A write that makes no progress is reported as a full disk, which also stops the loop
        // from spinning.
        if (n == 0)
            AfxThrowFileException(CFileException::diskFull, ENOSPC, m_strFileName);
        done += UINT(n);
    }
}

void CFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    // fsync gives EINVAL or EROFS for descriptors that cannot be synchronised, such as pipes;
    // these count as flushed.
    if (::fsync(m_hFile) != 0 && errno != EINVAL && errno != EROFS)
        CFileException::ThrowErrno(errno, m_strFileName);
}

void CFile::Close()
{
    // The members are cleared before close(), so if it fails and throws, the object is already
    // closed and the destructor will not close the same descriptor number again.
    int fd = m_hFile;
    m_hFile = hFileNull;
    m_bCloseOnDelete = false;
    if (fd != hFileNull && ::close(fd) != 0)
        CFileException::ThrowErrno(errno, m_strFileName);
}

void CFile::Abort()
{
    if (m_hFile != hFileNull)
        ::close(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = false;
}
