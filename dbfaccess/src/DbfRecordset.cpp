/*
 * Reads and writes dBASE tables through a buffer that holds one record. For reading, Open checks
 * the header, builds the descriptors and loads record 1; the moves replace the buffer, and
 * GetFieldValue converts slices of it. For writing, the descriptors are set first, Create lays
 * them out and writes the header, PutRecord or PutFieldValue with FlushRecord stores records, and
 * Close writes the final count. Memo texts live in a second file, and a memo field holds just the
 * number of a text's first block. File access names explicit offsets, so copies with duplicated
 * descriptors do not disturb each other's position.
 */
#include "dbfaccess/DbfRecordset.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "framework/CString.h"
#include "framework/Codepage.h"

#include "DbfReadCache.h"

namespace {

// Offsets in the files are 32-bit signed values; nothing is read or written
// beyond them.
const int64_t kMaxOffset = 0x7FFFFFFF;
// Unit of the memo file: block n starts at byte n * 512.
const int kBlockSize = 512;
const int kHeaderSize = 32;
const int kDescriptorSize = 32;
// Applies to tables created here. A text field read from a file can be longer, because its length
// may take two bytes.
const int kMaxFieldLength = 255;
const int kMaxTableLength = 32767; // header and record lengths are signed 16-bit
const unsigned char kEndOfFile = 0x1A;
const unsigned char kHeaderEnd = 0x0D;

// The sum is formed in 64 bits, so an offset near the limit is refused instead of wrapping to a
// negative number.
bool InRange(int64_t offset, int64_t len)
{
    return offset >= 0 && len >= 0 && offset + len <= kMaxOffset;
}

// Repeats a positioned read or write (io) until all len bytes are moved;
// false on an error or at the end of the file.
template <class Byte, class Io>
bool TransferAt(Io io, int fd, int64_t offset, Byte* p, int len)
{
    // Also turns away the -1 of a file that is not open, so callers need no check of their own.
    if (fd < 0 || !InRange(offset, len))
        return false;
    int done = 0;
    while (done < len) {
        // pread and pwrite may move fewer bytes than asked, so each pass goes on from what is
        // done. A zero result means no progress and would otherwise loop forever.
        ssize_t r = io(fd, p + done, size_t(len - done), off_t(offset + done));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        done += int(r);
    }
    return true;
}

bool ReadAt(int fd, int64_t offset, void* buf, int len)
{
    return TransferAt(pread, fd, offset, static_cast<char*>(buf), len);
}

bool WriteAt(int fd, int64_t offset, const void* buf, int len)
{
    return TransferAt(pwrite, fd, offset, static_cast<const char*>(buf), len);
}

// Gives -1 on failure, which is below any header length or memo offset, so the comparisons made
// with it fail as they should.
int64_t FileSize(int fd)
{
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0)
        return -1;
    return int64_t(st.st_size);
}

// Written byte by byte, so the file's low-byte-first order does not depend on the machine. A
// header length of 353 (0x161) is stored by the 16-bit variant as 0x61, 0x01.
void PutLE32(unsigned char* p, uint32_t v)
{
    p[0] = (unsigned char)(v);
    p[1] = (unsigned char)(v >> 8);
    p[2] = (unsigned char)(v >> 16);
    p[3] = (unsigned char)(v >> 24);
}

void PutLE16(unsigned char* p, unsigned v)
{
    p[0] = (unsigned char)(v);
    p[1] = (unsigned char)(v >> 8);
}

int32_t GetLE32(const unsigned char* p)
{
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

// The cast keeps the sign: stored lengths above 32767 come out negative, and ReadHeader then
// rejects them.
int16_t GetLE16(const unsigned char* p)
{
    return int16_t(uint16_t(p[0] | p[1] << 8));
}

// The table path as a file-system path (texts are cp1251, file names UTF-8).
std::string FileName(const char* path)
{
    return cp1251::ToUtf8(path);
}

// The memo file belongs to the table: its path ends in a small t instead of
// the table path's last character.
std::string MemoFileName(const char* path)
{
    // The path must not be empty. The last character is replaced while the text is still one byte
    // per character; after the conversion to UTF-8 it could be several. "roads.dbf" gives
    // "roads.dbt".
    std::string memo(path);
    memo.back() = 't';
    return FileName(memo.c_str());
}

int OpenForReading(const std::string& name)
{
    return open(name.c_str(), O_RDONLY | O_CLOEXEC);
}

// A table is written anew: an older, longer file is cut to nothing first.
int OpenForWriting(const std::string& name)
{
    return open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

// The copy has a number of its own, so each object can close its descriptor without closing the
// other's.
int Duplicate(int fd)
{
    return fd < 0 ? -1 : fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

// Setting -1 makes a second call harmless and is what IsOpen tests.
void CloseHandle(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

// A base-10 integer as the C library's atol reads it (leading white space, a
// sign, digits), held to 32 bits.
LONG ParseLong(const char* s)
{
    while (*s == ' ' || (*s >= '\t' && *s <= '\r'))
        ++s;
    bool negative = *s == '-';
    if (*s == '-' || *s == '+')
        ++s;
    int64_t v = 0;
    for (; *s >= '0' && *s <= '9'; ++s) {
        v = v * 10 + (*s - '0');
        // The cap keeps v * 10 far from overflowing 64 bits however many digits follow, and it
        // still lies outside the 32-bit range. "99999999999" therefore ends as INT32_MAX, and with
        // a minus sign as INT32_MIN. A text without digits gives 0.
        if (v > int64_t(1) << 32)
            v = int64_t(1) << 32;
    }
    v = negative ? -v : v;
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return LONG(v);
}

// True when every one of the len characters is a digit, '-', a blank or,
// when allowed, '.'.
bool IsNumberText(const char* s, int len, bool point)
{
    // A NUL counts as a wrong character too, so a numeric field that was filled up with zeros does
    // not pass. An empty range does.
    for (int i = 0; i < len; ++i) {
        char c = s[i];
        if ((c < '0' || c > '9') && c != '-' && c != ' ' && !(point && c == '.'))
            return false;
    }
    return true;
}

// Formats into dst, writing at most len characters; dst is not terminated.
void FormatInto(char* dst, int len, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
void FormatInto(char* dst, int len, const char* fmt, ...)
{
    char small[512];
    va_list args;
    va_start(args, fmt);
    int need = std::vsnprintf(small, sizeof small, fmt, args);
    va_end(args);
    if (need <= 0)
        return;
    const char* text = small;
    std::vector<char> large;
    // The needed length excludes the NUL, so 512 characters no longer fit. The arguments were used
    // up by the first call and must be started again.
    if (need >= int(sizeof small)) {
        large.resize(size_t(need) + 1);
        va_start(args, fmt);
        std::vsnprintf(large.data(), large.size(), fmt, args);
        va_end(args);
        text = large.data();
    }
    // Bytes behind a shorter result keep what the caller put there, which is blanks in a record
    // buffer.
    std::memcpy(dst, text, size_t(need < len ? need : len));
}

// Copies the characters of a NUL-terminated text, at most len of them.
void CopyText(char* dst, int len, const char* text)
{
    // No NUL is added: the next byte belongs to the next field, and the rest of this one keeps its
    // blank padding.
    for (int i = 0; i < len && text[i]; ++i)
        dst[i] = text[i];
}

bool IsWhite(char c)
{
    // Compares characters directly, so Cyrillic bytes, negative where char is signed, never reach
    // a locale-dependent test.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

// Both descriptors start at -1, because 0 is a valid descriptor that CloseHandle would close.
CDbfRecordset::CDbfRecordset()
    : m_bReserved(0), m_nWriteMode(0), m_pFields(nullptr), m_nFieldsCount(0), m_hFile(-1),
      m_chVersion(0), m_szDate(), m_nRecordCount(0), m_nHeaderLength(0), m_nRecordLength(0),
      m_pRecord(nullptr), m_nCurrent(0), m_pEncoder(nullptr), m_hMemo(-1), m_nNextFreeBlock(0),
      m_pReadCache(nullptr)
{
}

// Starts from the empty state, since CopyFrom overwrites pointers and descriptors without
// releasing the old ones.
CDbfRecordset::CDbfRecordset(const CDbfRecordset& other) : CDbfRecordset()
{
    CopyFrom(other);
}

CDbfRecordset& CDbfRecordset::operator=(const CDbfRecordset& other)
{
    // Assigning an object to itself would free the very descriptors and record it is about to
    // copy.
    if (&other != this) {
        FreeFields();
        FreeRecord();
        CloseFiles();
        CopyFrom(other);
    }
    return *this;
}

// Releases resources but finishes nothing: the record count and end byte of a table being written
// are stored by Close, which has to be called first.
CDbfRecordset::~CDbfRecordset()
{
    FreeFields();
    FreeRecord();
    CloseFiles();
    delete m_pReadCache;
}

// Takes every value of other; descriptors, the record buffer and the file
// descriptors are duplicated so that each object frees and closes its own.
void CDbfRecordset::CopyFrom(const CDbfRecordset& other)
{
    m_bReserved = other.m_bReserved;
    m_nWriteMode = other.m_nWriteMode;
    m_chVersion = other.m_chVersion;
    std::memcpy(m_szDate, other.m_szDate, sizeof m_szDate);
    m_nRecordCount = other.m_nRecordCount;
    m_nHeaderLength = other.m_nHeaderLength;
    m_nRecordLength = other.m_nRecordLength;
    m_nCurrent = other.m_nCurrent;
    // The encoder is shared, not copied. Its owner has to keep it alive for as long as either
    // recordset uses it.
    m_pEncoder = other.m_pEncoder;
    m_nNextFreeBlock = other.m_nNextFreeBlock;
    if (other.m_pFields && other.m_nFieldsCount > 0) {
        SetFieldsCount(other.m_nFieldsCount);
        for (int i = 0; i < m_nFieldsCount; ++i)
            m_pFields[i] = other.m_pFields[i];
    }
    if (other.m_pRecord) {
        // The extra byte is the NUL behind the record. The read-ahead window is not copied; this
        // object makes its own on its first read.
        m_pRecord = new BYTE[size_t(m_nRecordLength) + 1];
        std::memcpy(m_pRecord, other.m_pRecord, size_t(m_nRecordLength) + 1);
    }
    m_hFile = Duplicate(other.m_hFile);
    m_hMemo = Duplicate(other.m_hMemo);
}

// ---------------------------------------------------------------- descriptors

void CDbfRecordset::FreeFields()
{
    delete[] m_pFields;
    m_pFields = nullptr;
    m_nFieldsCount = 0;
}

// Drops the descriptors set before. A count of zero or less, or a failed allocation, leaves the
// object with none and a count of 0, which the index checks elsewhere rely on.
void CDbfRecordset::SetFieldsCount(LONG n)
{
    FreeFields();
    if (n > 0) {
        m_pFields = new (std::nothrow) CDbfField[size_t(n)];
        if (m_pFields)
            m_nFieldsCount = n;
    }
}

// Stores a copy, so the caller may reuse field. Returns 0 when the index lies outside the count
// set before.
int CDbfRecordset::SetField(int index, CDbfField& field)
{
    if (!m_pFields || index < 0 || index >= m_nFieldsCount)
        return 0;
    m_pFields[index] = field;
    return 1;
}

void CDbfRecordset::GetField(int index, CDbfField& field)
{
    if (m_pFields && index >= 0 && index < m_nFieldsCount)
        field = m_pFields[index];
}

LONG CDbfRecordset::GetFieldsCount()
{
    return m_nFieldsCount;
}

unsigned char CDbfRecordset::GetFieldType(int index)
{
    if (!m_pFields || index < 0 || index >= m_nFieldsCount)
        return 0;
    return (unsigned char)m_pFields[index].m_chType;
}

unsigned char CDbfRecordset::GetFieldType(const char* name)
{
    int index = FindField(name);
    return index < 0 ? 0 : (unsigned char)m_pFields[index].m_chType;
}

int CDbfRecordset::GetFieldLength(short index)
{
    if (!m_pFields || index < 0 || index >= m_nFieldsCount)
        return 0;
    return m_pFields[index].m_nLength;
}

// The pointer leads into the descriptors and is valid until they are replaced or freed, which
// Close and Open do.
const char* CDbfRecordset::GetFieldName(LONG index)
{
    if (!m_pFields || index < 0 || index >= m_nFieldsCount)
        return nullptr;
    return m_pFields[index].m_szName;
}

void CDbfRecordset::GetFieldName(LONG index, char* dst, int len)
{
    const char* name = GetFieldName(index);
    // A dst of 12 bytes takes any field name with its NUL; strncpy fills the unused rest with
    // zeros.
    if (name && dst && len > 0)
        std::strncpy(dst, name, size_t(len));
}

int CDbfRecordset::FieldExists(const char* name)
{
    return FindField(name) >= 0 ? 1 : 0;
}

// The first field whose name equals name ignoring letter case, or -1.
int CDbfRecordset::FindField(const char* name)
{
    // Returning -1 without descriptors lets callers index m_pFields as soon as the result is not
    // negative.
    if (!name || !m_pFields)
        return -1;
    CString wanted(name);
    for (int i = 0; i < m_nFieldsCount; ++i)
        if (wanted.CompareNoCase(m_pFields[i].m_szName) == 0)
            return i;
    return -1;
}

// ---------------------------------------------------------------- open and close

bool CDbfRecordset::Open(const char* path, CEncoder* encoder)
{
    // A table being written is finished properly before its descriptors and buffer go. This
    // happens before the path is checked, so even an open with an empty path leaves the old table
    // closed.
    if (IsOpen())
        Close();
    CloseFiles();
    FreeRecord();
    FreeFields();
    m_pEncoder = encoder;
    if (!path || !*path)
        return false;
    m_hFile = OpenForReading(FileName(path));
    if (m_hFile < 0)
        return false;
    // A missing memo file is no error: the descriptor stays -1 and memo fields read as empty
    // texts.
    m_hMemo = OpenForReading(MemoFileName(path));
    if (!ReadHeader()) {
        FreeFields();
        CloseFiles();
        m_nRecordCount = m_nHeaderLength = m_nRecordLength = 0;
        return false;
    }
    m_nWriteMode = 0;
    m_nCurrent = 1;
    // The result is ignored on purpose of the return value: an empty table opens successfully and
    // just has no current record.
    ReadRecord(1);
    return true;
}

// Reads the header and the descriptors. Lengths are checked against the file:
// the header lies inside the file and every field inside the record.
bool CDbfRecordset::ReadHeader()
{
    unsigned char head[kHeaderSize];
    if (!ReadAt(m_hFile, 0, head, kHeaderSize))
        return false;
    m_chVersion = char(head[0]);
    int year = head[1] + 1900;
    // Out-of-range months and days become 0, which keeps each part at two digits, so the date text
    // is always eight digits long.
    int month = head[2] > 12 ? 0 : head[2];
    int day = head[3] >= 32 ? 0 : head[3];
    const int digits[8] = {year / 1000 % 10, year / 100 % 10, year / 10 % 10, year % 10,
                           month / 10, month % 10, day / 10, day % 10};
    for (int i = 0; i < 8; ++i)
        m_szDate[i] = char('0' + digits[i]);
    m_szDate[8] = '\0';
    m_nRecordCount = GetLE32(head + 4);
    m_nHeaderLength = GetLE16(head + 8);
    m_nRecordLength = GetLE16(head + 10);
    // A record has at least its leading byte, hence the minimum of 1. The header length is
    // compared with the real file size before it decides how much is allocated and read.
    if (m_nRecordCount < 0 || m_nHeaderLength < kHeaderSize || m_nRecordLength < 1
        || m_nHeaderLength > FileSize(m_hFile))
        return false;

    // The division drops the end-of-header byte: a header of 353 bytes gives 321 / 32 = 10 fields.
    // A header without descriptors is accepted and gives a table with no fields.
    int count = (m_nHeaderLength - kHeaderSize) / kDescriptorSize;
    if (count == 0)
        return true;
    std::vector<unsigned char> raw(size_t(count) * kDescriptorSize);
    if (!ReadAt(m_hFile, kHeaderSize, raw.data(), int(raw.size())))
        return false;
    SetFieldsCount(count);
    if (!m_pFields)
        return false;
    for (int i = 0; i < count; ++i)
        if (!ReadField(raw.data() + size_t(i) * kDescriptorSize, i))
            return false;
    return true;
}

// One descriptor; its offset follows the fields before it, and the field must
// end inside the record.
bool CDbfRecordset::ReadField(const unsigned char* raw, int index)
{
    char name[12] = {};
    // Eleven bytes at most are taken, so the twelfth stays NUL even when the file's name has no
    // end of its own.
    std::memcpy(name, raw, 11);
    for (int n = int(std::strlen(name)); n > 0 && name[n - 1] == ' '; --n)
        name[n - 1] = '\0';
    char type = char(raw[11]);
    // Byte 17 holds the decimals of a numeric field but the high byte of the length for the
    // others: 44 and 1 in a 'C' field mean 44 + 256 = 300 characters.
    int length = type == 'N' ? raw[16] : (raw[16] | raw[17] << 8);
    int decimals = type == 'N' ? raw[17] : 0;
    // Fields must be read in order, because each position comes from the one before; the position
    // stored in the file is not used. Lengths 20 and 9 put the first three fields at 1, 21 and 30.
    // Position 0 is the record's leading byte.
    int offset = index == 0 ? 1 : m_pFields[index - 1].m_nOffset + m_pFields[index - 1].m_nLength;
    if (offset + length > m_nRecordLength)
        return false;
    m_pFields[index].Set(name, type, length, decimals, offset);
    return true;
}

bool CDbfRecordset::Create(const char* path, CEncoder* encoder)
{
    if (IsOpen()) {
        // Finish the table that was open but keep the descriptors just set.
        CDbfField* fields = m_pFields;
        // Close frees the descriptors it finds, so they are detached for the call and put back
        // afterwards.
        int count = m_nFieldsCount;
        m_pFields = nullptr;
        m_nFieldsCount = 0;
        Close();
        m_pFields = fields;
        m_nFieldsCount = count;
    }
    FreeRecord();
    m_pEncoder = encoder;
    if (!m_pFields || m_nFieldsCount <= 0)
        return false;
    bool memo = false;
    int offset = 1;
    for (int i = 0; i < m_nFieldsCount; ++i) {
        CDbfField& f = m_pFields[i];
        // The whole layout is checked before the file is opened, because opening truncates it: a
        // refused field list or path leaves an existing table as it was.
        if (f.m_chType != 'C' && f.m_chType != 'L' && f.m_chType != 'M' && f.m_chType != 'N')
            return false;
        // A descriptor stores the length in one byte.
        if (f.m_nLength < 1 || f.m_nLength > kMaxFieldLength)
            return false;
        if (f.m_chType == 'N' && (f.m_nDecimals < 0 || f.m_nDecimals > kMaxFieldLength))
            return false;
        memo = memo || f.m_chType == 'M';
        // Replaces whatever offset the caller set. After the loop, offset equals the record
        // length, leading byte included.
        f.m_nOffset = offset;
        offset += f.m_nLength;
    }
    // With 32 bytes per descriptor and 33 around them, 1022 fields make a header of 32737 bytes
    // and still fit; 1023 would need 32769.
    if (offset > kMaxTableLength || int64_t(m_nFieldsCount) * kDescriptorSize + kHeaderSize + 1 > kMaxTableLength)
        return false;
    if (!path || !*path)
        return false;
    m_nRecordLength = offset;
    m_nHeaderLength = m_nFieldsCount * kDescriptorSize + kHeaderSize + 1;
    m_nRecordCount = 0;
    m_chVersion = 3;
    std::memcpy(m_szDate, "19990128", sizeof m_szDate);

    m_hFile = OpenForWriting(FileName(path));
    if (m_hFile < 0)
        return false;
    // Lets PutRecord work and tells Close to store the count and the end byte.
    m_nWriteMode = 1;
    if (!WriteHeader())
        return false;
    if (memo && !CreateMemo(path))
        return false;
    return true;
}

// Header, descriptors and the end-of-header byte, from offset 0.
bool CDbfRecordset::WriteHeader()
{
    // The zero fill pads the names and leaves 0 in the bytes not set below.
    std::vector<unsigned char> head(size_t(m_nHeaderLength), 0);
    head[0] = 3;
    // The same fixed date that Create puts in m_szDate, with the year counted from 1900 as
    // ReadHeader expects.
    head[1] = 99;
    head[2] = 1;
    head[3] = 28;
    PutLE32(&head[4], uint32_t(m_nRecordCount));
    PutLE16(&head[8], unsigned(m_nHeaderLength));
    PutLE16(&head[10], unsigned(m_nRecordLength));
    for (int i = 0; i < m_nFieldsCount; ++i) {
        const CDbfField& f = m_pFields[i];
        unsigned char* d = &head[size_t(kHeaderSize + i * kDescriptorSize)];
        // A name has at most 11 characters, so it ends before the type in byte 11.
        std::memcpy(d, f.m_szName, std::strlen(f.m_szName));
        d[11] = (unsigned char)f.m_chType;
        PutLE32(d + 12, uint32_t(f.m_nOffset));
        d[16] = (unsigned char)f.m_nLength;
        // Only a numeric field keeps decimals: a reader takes byte 17 of any
        // other field as the high byte of its length.
        d[17] = (unsigned char)(f.m_chType == 'N' ? f.m_nDecimals : 0);
    }
    head[size_t(m_nHeaderLength) - 1] = kHeaderEnd;
    return WriteAt(m_hFile, 0, head.data(), m_nHeaderLength);
}

bool CDbfRecordset::CreateMemo(const char* path)
{
    m_hMemo = OpenForWriting(MemoFileName(path));
    if (m_hMemo < 0)
        return false;
    unsigned char block[kBlockSize] = {};
    // Block 0 starts with the number of the next free block. Texts therefore begin at block 1,
    // which leaves 0 free to mean that a field has no memo.
    PutLE32(block, 1);
    if (!WriteAt(m_hMemo, 0, block, kBlockSize))
        return false;
    m_nNextFreeBlock = 1;
    return true;
}

void CDbfRecordset::Close()
{
    if (m_hFile >= 0) {
        if (m_nWriteMode) {
            // Cleared first, so the finishing writes are made once per created table.
            m_nWriteMode = 0;
            unsigned char count[4];
            PutLE32(count, uint32_t(m_nRecordCount));
            WriteAt(m_hFile, 4, count, 4);
            // The end byte follows the last record. With a header of 353 bytes and 200000 records
            // of 136, it goes to offset 27200353.
            int64_t end = m_nHeaderLength + int64_t(m_nRecordCount) * m_nRecordLength;
            WriteAt(m_hFile, end, &kEndOfFile, 1);
        }
        // The record count and the buffer stay, but without descriptors GetFieldValue gives
        // nothing after a close.
        FreeFields();
    }
    CloseFiles();
}

void CDbfRecordset::CloseFiles()
{
    // The window must go with the descriptor: the system may give the same number to the next file
    // opened.
    if (m_pReadCache)
        m_pReadCache->Reset();
    CloseHandle(m_hFile);
    CloseHandle(m_hMemo);
}

int CDbfRecordset::IsOpen()
{
    return m_hFile >= 0 ? 1 : 0;
}

// ---------------------------------------------------------------- moves

int CDbfRecordset::IsBOF()
{
    // True on the first record, not before it. After an empty table is opened the position is 1 as
    // well, though no record is loaded.
    return m_nCurrent == 1 ? 1 : 0;
}

int CDbfRecordset::IsEOF()
{
    // True on the last record, which can still be read, so a loop that stops here before reading
    // would miss it.
    return m_nCurrent == m_nRecordCount ? 1 : 0;
}

LONG CDbfRecordset::GetRecordCount()
{
    return m_nRecordCount;
}

void CDbfRecordset::FreeRecord()
{
    delete[] m_pRecord;
    m_pRecord = nullptr;
}

// A record buffer for writing: record length blanks and a NUL.
bool CDbfRecordset::MakeRecord()
{
    // The record length must be known already, so this works only after Create or Open.
    FreeRecord();
    if (m_nRecordLength < 1)
        return false;
    m_pRecord = new BYTE[size_t(m_nRecordLength) + 1];
    std::memset(m_pRecord, ' ', size_t(m_nRecordLength));
    m_pRecord[m_nRecordLength] = 0;
    return true;
}

bool CDbfRecordset::ReadRecord(LONG n)
{
    // The old record goes first, so after a failure there is no record at all and the previous one
    // cannot be mistaken for it.
    FreeRecord();
    if (n < 1 || n > m_nRecordCount || m_nRecordLength < 1 || m_hFile < 0)
        return false;
    m_pRecord = new BYTE[size_t(m_nRecordLength) + 1];
    m_pRecord[m_nRecordLength] = 0;
    // With a header of 353 bytes and records of 136, record 3 starts at 353 + 2 * 136 = 625.
    int64_t offset = m_nHeaderLength + int64_t(n - 1) * m_nRecordLength;
    if (!m_pReadCache)
        m_pReadCache = new CDbfReadCache;
    if (!m_pReadCache->Read(m_hFile, offset, m_pRecord, m_nRecordLength)) {
        FreeRecord();
        return false;
    }
    return true;
}

bool CDbfRecordset::WriteRecord(LONG n)
{
    if (n < 1 || !m_pRecord || m_nRecordLength < 1)
        return false;
    int64_t offset = m_nHeaderLength + int64_t(n - 1) * m_nRecordLength;
    // The window could hold the old bytes of this record.
    if (m_pReadCache)
        m_pReadCache->Reset();
    return WriteAt(m_hFile, offset, m_pRecord, m_nRecordLength);
}

void CDbfRecordset::Move(LONG n)
{
    FreeRecord();
    // A number past the end keeps the position but leaves no record loaded, so field reads return
    // 0 until the next successful move.
    if (n > m_nRecordCount)
        return;
    m_nCurrent = n;
    ReadRecord(n);
}

void CDbfRecordset::MoveFirst()
{
    FreeRecord();
    m_nCurrent = 1;
    ReadRecord(1);
}

void CDbfRecordset::MoveLast()
{
    FreeRecord();
    // In an empty table the position becomes 0 and nothing is loaded.
    m_nCurrent = m_nRecordCount;
    ReadRecord(m_nRecordCount);
}

void CDbfRecordset::MoveNext()
{
    FreeRecord();
    // On the last record the position stays where it is, but the buffer is already gone. MovePrev
    // does the same on the first.
    if (m_nCurrent < m_nRecordCount) {
        ++m_nCurrent;
        ReadRecord(m_nCurrent);
    }
}

void CDbfRecordset::MovePrev()
{
    FreeRecord();
    if (m_nCurrent > 1) {
        --m_nCurrent;
        ReadRecord(m_nCurrent);
    }
}

void CDbfRecordset::SetAbsolutePosition(LONG)
{
}

// ---------------------------------------------------------------- values

int CDbfRecordset::GetFieldValue(short index, CDBVariant& value)
{
    // Done before the checks, so a failed call leaves a null value, not the one from the previous
    // field.
    value.Clear();
    if (!m_pRecord || !m_pFields || index < 0 || index >= m_nFieldsCount)
        return 0;
    const CDbfField& f = m_pFields[index];
    if (f.m_nOffset < 1 || f.m_nLength < 0 || int64_t(f.m_nOffset) + f.m_nLength > m_nRecordLength)
        return 0;

    // The field's bytes up to a NUL, zero-filled to its length and terminated.
    const int len = f.m_nLength;
    char small[256];
    std::vector<char> large;
    char* text = small;
    // Lengths up to 255 fit the fixed buffer with their NUL; only longer text fields take heap
    // memory.
    if (len >= int(sizeof small)) {
        large.resize(size_t(len) + 1);
        text = large.data();
    }
    const char* src = reinterpret_cast<const char*>(m_pRecord) + f.m_nOffset;
    int used = 0;
    while (used < len && src[used])
        text[used] = src[used], ++used;
    // One byte more than the field, so the text ends in a NUL even when the field is full, and the
    // number parsers stop there.
    std::memset(text + used, 0, size_t(len - used) + 1);

    int result = 1;
    switch (f.m_chType) {
    case 'C': {
        if (m_pEncoder)
            m_pEncoder->Encode(text, len);
        // Trailing blanks are padding and are dropped; leading ones belong to the text.
        while (used > 0 && IsWhite(text[used - 1]))
            --used;
        value.m_pstring = new CString(text, used);
        value.m_dwType = DBVT_STRING;
        break;
    }
    case 'M': {
        // A blank field parses as block 0, for which ReadMemo returns an empty text.
        CString memo = ReadMemo(ParseLong(text));
        if (m_pEncoder && !memo.IsEmpty()) {
            m_pEncoder->Encode(memo.GetBuffer(memo.GetLength()), memo.GetLength());
            memo.ReleaseBuffer(memo.GetLength());
        }
        value.m_pstring = new CString(memo);
        value.m_dwType = DBVT_STRING;
        break;
    }
    case 'N':
        if (f.m_nDecimals == 0) {
            // A malformed number returns 0 but still delivers what could be parsed: "12A" gives
            // the value 12. An entirely blank field passes and gives 0.
            if (!IsNumberText(text, len, false))
                result = 0;
            value.m_lVal = ParseLong(text);
            value.m_dwType = DBVT_LONG;
        } else {
            if (!IsNumberText(text, len, true))
                result = 0;
            value.m_dblVal = std::strtod(text, nullptr);
            value.m_dwType = DBVT_DOUBLE;
        }
        break;
    // Other types, such as 'L' and 'D', succeed with a null value.
    default:
        break;
    }
    return result;
}

int CDbfRecordset::GetFieldValue(const char* name, CDBVariant& value)
{
    value.Clear();
    int index = FindField(name);
    if (index < 0)
        return 0;
    return GetFieldValue(short(index), value);
}

void CDbfRecordset::PutFieldValue(short index, CDBVariant& value)
{
    if (!m_pFields || index < 0 || index >= m_nFieldsCount)
        return;
    const CDbfField& f = m_pFields[index];
    if (f.m_nOffset < 1 || f.m_nLength < 0 || int64_t(f.m_nOffset) + f.m_nLength > m_nRecordLength)
        return;
    // The first value put without a record makes a blank one. An existing buffer is kept, so the
    // other fields hold their values.
    if (!m_pRecord && !MakeRecord())
        return;
    const int len = f.m_nLength;
    char* dst = reinterpret_cast<char*>(m_pRecord) + f.m_nOffset;
    // Blanks first, so a shorter text is padded and a variant of a kind not handled below empties
    // the field.
    std::memset(dst, ' ', size_t(len));

    // The variant's tag picks the format, not the field's type; only a string looks at the type,
    // to tell memo from plain text.
    switch (value.m_dwType) {
    case DBVT_LONG:
        FormatInto(dst, len, "%*d", len, int(value.m_lVal));
        break;
    case DBVT_DOUBLE:
        FormatInto(dst, len, "%*lf", len, value.m_dblVal);
        break;
    case DBVT_STRING: {
        // A string variant without a string is an empty text.
        CString text = value.m_pstring ? *value.m_pstring : CString();
        if (f.m_chType == 'M') {
            // Works on the local copy, so the caller's string keeps its encoding.
            if (m_pEncoder && !text.IsEmpty()) {
                m_pEncoder->Decode(text.GetBuffer(text.GetLength()), text.GetLength());
                text.ReleaseBuffer(text.GetLength());
            }
            // The memo text reaches its file right here, before the record is flushed. The field
            // receives the first block's number, or 0 for an empty text.
            FormatInto(dst, len, "%*d", len, int(WriteMemo(text)));
        } else {
            CopyText(dst, len, text);
            if (m_pEncoder)
                m_pEncoder->Decode(dst, len);
        }
        break;
    }
    default:
        break;
    }
}

int CDbfRecordset::FlushRecord(LONG n)
{
    // Record numbers start at 1: nothing is written over the header.
    if (!m_pRecord || n < 1 || !WriteRecord(n))
        return 0;
    // Only the count in memory grows; the header gets it in Close. Rewriting an existing record
    // leaves it alone.
    if (n > m_nRecordCount)
        m_nRecordCount = n;
    return 1;
}

int CDbfRecordset::PutRecord(LONG n, ...)
{
    // Only a table made by Create accepts this call, since Open clears the write mode.
    if (!m_nWriteMode || n < 1 || !m_pFields)
        return 0;
    m_nCurrent = n;
    if (!MakeRecord())
        return 0;
    // A blank in the leading byte marks a record that is not deleted.
    m_pRecord[0] = ' ';

    va_list args;
    va_start(args, n);
    for (int i = 0; i < m_nFieldsCount; ++i) {
        const CDbfField& f = m_pFields[i];
        // A field that does not fit gets length 0 and is not written, but its argument is still
        // taken below. Skipping it would shift every later argument to the wrong field.
        bool fits = f.m_nOffset >= 1 && f.m_nLength >= 0
            && int64_t(f.m_nOffset) + f.m_nLength <= m_nRecordLength;
        char* dst = reinterpret_cast<char*>(m_pRecord) + (fits ? f.m_nOffset : 0);
        const int len = fits ? f.m_nLength : 0;
        if (f.m_chType == 'C') {
            const char* s = va_arg(args, const char*);
            if (s && len > 0)
                CopyText(dst, len, s);
        } else if (f.m_chType == 'N' && f.m_nDecimals == 0) {
            int v = va_arg(args, int);
            if (len > 0)
                FormatInto(dst, len, "%*d", len, v);
        } else if (f.m_chType == 'N') {
            double v = va_arg(args, double);
            // Right-aligned with the field's own decimals: 0.375 at length 12 with 3 decimals is
            // stored as seven blanks and "0.375".
            if (len > 0)
                FormatInto(dst, len, "%*.*lf", len, f.m_nDecimals, v);
        }
    }
    va_end(args);

    if (!WriteRecord(n))
        return 0;
    if (n > m_nRecordCount)
        m_nRecordCount = n;
    return 1;
}

// ---------------------------------------------------------------- memo file

// The text of the memo that starts at block n: blocks are taken up to their
// first 0x1A or NUL; a block where 0x1A comes first is the last one. A last
// block cut short by the end of the file (other writers do not pad it) is
// read up to that end.
CString CDbfRecordset::ReadMemo(LONG block)
{
    CString text;
    if (block <= 0 || m_hMemo < 0)
        return text;
    int64_t offset = int64_t(block) * kBlockSize;
    const int64_t size = FileSize(m_hMemo);
    char buf[kBlockSize];
    while (offset < size) {
        // ReadAt fails unless all bytes are there, so a short last block has to be asked for at
        // its real length.
        const int length = int(std::min<int64_t>(kBlockSize, size - offset));
        if (!ReadAt(m_hMemo, offset, buf, length))
            break;
        int n = 0;
        while (n < length && buf[n] != char(kEndOfFile) && buf[n] != '\0')
            ++n;
        text.Append(buf, n);
        // A block that stops at a NUL, or is full, does not end the memo; reading goes on until a
        // 0x1A or the end of the file.
        if (n < length && buf[n] == char(kEndOfFile))
            break;
        offset += kBlockSize;
    }
    return text;
}

// Writes text (already in the file's code page) from the next free block: the
// text, 0x1A, zeros to the end of its last block. Returns the first block, or
// 0 when nothing was written.
LONG CDbfRecordset::WriteMemo(const CString& text)
{
    if (m_hMemo < 0 || text.IsEmpty() || m_nNextFreeBlock < 1)
        return 0;
    const int64_t len = text.GetLength();
    // Rounds up with room for the end mark: 511 characters need one block, but 512 need two, the
    // second for the 0x1A alone.
    const int64_t blocks = (len + 1 + kBlockSize - 1) / kBlockSize;
    const int64_t first = m_nNextFreeBlock;
    // Checked before allocating, and it also guarantees that the size below fits an int.
    if (!InRange(first * kBlockSize, blocks * kBlockSize))
        return 0;
    std::vector<char> data(size_t(blocks * kBlockSize), '\0');
    std::memcpy(data.data(), text.GetString(), size_t(len));
    data[size_t(len)] = char(kEndOfFile);
    if (!WriteAt(m_hMemo, first * kBlockSize, data.data(), int(data.size())))
        return 0;
    // Moved on only after the text is written, so a failed write leaves the blocks free for the
    // next memo. The number in block 0 is then brought up to date.
    m_nNextFreeBlock = int(first + blocks);
    unsigned char next[4];
    PutLE32(next, uint32_t(m_nNextFreeBlock));
    WriteAt(m_hMemo, 0, next, 4);
    return LONG(first);
}
