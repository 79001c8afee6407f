// The framework's exceptions and their messages.
#include "framework/Exception.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "framework/MessageBox.h"

// Defines the framework's exception classes, the text each one reports and the helpers that throw
// them. The helpers throw pointers to heap objects, so a handler catches a pointer and ends with
// Delete. System errors enter through ThrowErrno, which maps an errno value to a portable cause
// and keeps the raw number beside it. Both GetErrorMessage forms and ReportError take their words
// from MessageText, which for file and archive errors is chosen by cause and completed with the
// file name.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {

// "%1" in the message names the file; an unnamed one is "an unnamed file".
CString WithFileName(const char* pattern, const CString& fileName)
{
    CString text(pattern);
    // With the name "a.txt" the pattern "%1 was not found." gives "a.txt was not found."; with an
    // empty name it gives "an unnamed file was not found."
    text.Replace("%1", fileName.IsEmpty() ? "an unnamed file" : fileName.GetString());
    return text;
}

} // namespace

// Frees the object only when m_bAutoDelete is set, so the same handler code also works for an
// exception that is not to be deleted. The object must not be touched after this call.
void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

CString CException::MessageText() const
{
    return "An unknown error has occurred.";
}

CString CException::GetErrorMessage() const
{
    return MessageText();
}

// Copies the message into the caller's buffer, cut to fit and always terminated when TRUE is
// returned. On FALSE the buffer is left untouched.
BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    // The help context is set before the buffer is checked, so the caller gets 0 there even when
    // the call returns FALSE.
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0)
        return FALSE;
    CString text = MessageText();
    // One place is kept for the terminator: with nMaxError 10 at most 9 characters are copied. The
    // zero check above keeps nMaxError - 1 from wrapping around to a huge unsigned number.
    size_t n = std::min<size_t>(size_t(text.GetLength()), nMaxError - 1);
    std::memcpy(lpszError, text.GetString(), n);
    lpszError[n] = '\0';
    return TRUE;
}

int CException::ReportError(UINT nType, UINT nMessageID)
{
    (void)nMessageID;
    return AfxMessageBox(MessageText(), nType);
}

CString CMemoryException::MessageText() const
{
    return "Out of memory.";
}

CString CNotSupportedException::MessageText() const
{
    return "The operation is not supported.";
}

CString CInvalidArgException::MessageText() const
{
    return "An invalid argument was encountered.";
}

// Folds many errno values into the few causes that callers and MessageText switch on. The mapping
// loses detail, for example EEXIST and EACCES both become accessDenied, so callers that need the
// exact reason must look at m_lOsError.
int CFileException::ErrnoToException(int err)
{
    switch (err) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST:
    // CFile::Open also reports a directory it managed to open as accessDenied with EISDIR, so both
    // ways of hitting a directory look the same to the caller.
    case EISDIR:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EBUSY:
    case ETXTBSY:
        return sharingViolation;
    case EAGAIN:
        return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    case EINVAL:
    case ESPIPE:
    case EOVERFLOW:
        return badSeek;
    case EIO:
        return hardIO;
    // An errno without a case of its own still yields an exception with a cause, and its number is
    // not lost because ThrowErrno stores it separately.
    default:
        return genericException;
    }
}

// Takes the error as an argument instead of reading errno itself, so the caller must pass errno
// before another library call can change it.
void CFileException::ThrowErrno(int err, LPCTSTR lpszFileName)
{
    throw new CFileException(ErrnoToException(err), LONG(err), lpszFileName);
}

CString CFileException::MessageText() const
{
    switch (m_cause) {
    case none:
        return WithFileName("No error occurred while accessing %1.", m_strFileName);
    case fileNotFound:
        return WithFileName("%1 was not found.", m_strFileName);
    case badPath:
        return WithFileName("%1 contains an invalid path.", m_strFileName);
    case tooManyOpenFiles:
        return WithFileName("%1 could not be opened because there are too many open files.", m_strFileName);
    case accessDenied:
        return WithFileName("Access to %1 was denied.", m_strFileName);
    case invalidFile:
        return WithFileName("An invalid file handle was associated with %1.", m_strFileName);
    case removeCurrentDir:
        return WithFileName("%1 could not be removed because it is the current directory.", m_strFileName);
    case directoryFull:
        return WithFileName("%1 could not be created because the directory is full.", m_strFileName);
    case badSeek:
        return WithFileName("Seek failed on %1.", m_strFileName);
    case hardIO:
        return WithFileName("A hardware I/O error was reported while accessing %1.", m_strFileName);
    case sharingViolation:
        return WithFileName("A sharing violation occurred while accessing %1.", m_strFileName);
    case lockViolation:
        return WithFileName("A locking violation occurred while accessing %1.", m_strFileName);
    case diskFull:
        return WithFileName("Disk full while accessing %1.", m_strFileName);
    case endOfFile:
        return WithFileName("An attempt was made to access %1 past its end.", m_strFileName);
    // Covers genericException and any cause without its own sentence, so a newly added cause still
    // produces a readable message.
    default:
        return WithFileName("An unexpected error occurred while accessing %1.", m_strFileName);
    }
}

// Uses the archive's own set of causes. Names such as none and endOfFile also occur in
// CFileException, but the two switches are separate and their wording differs.
CString CArchiveException::MessageText() const
{
    switch (m_cause) {
    case none:
        return WithFileName("No error occurred while accessing %1.", m_strFileName);
    case readOnly:
        return WithFileName("An attempt was made to write to %1 while it was being read.", m_strFileName);
    case endOfFile:
        return WithFileName("An attempt was made to read %1 past its end.", m_strFileName);
    case writeOnly:
        return WithFileName("An attempt was made to read from %1 while it was being written.", m_strFileName);
    case badIndex:
        return WithFileName("%1 has a bad format.", m_strFileName);
    case badClass:
        return WithFileName("%1 contains an unexpected object.", m_strFileName);
    case badSchema:
        return WithFileName("%1 contains an incorrect schema.", m_strFileName);
    default:
        return WithFileName("An unexpected error occurred while reading %1.", m_strFileName);
    }
}

void AfxThrowMemoryException()
{
    throw new CMemoryException;
}

void AfxThrowNotSupportedException()
{
    throw new CNotSupportedException;
}

void AfxThrowInvalidArgException()
{
    throw new CInvalidArgException;
}

void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}
