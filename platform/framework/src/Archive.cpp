// CArchive: buffered values, counts, strings and object references.
#include "framework/Archive.h"

#include <algorithm>
#include <climits>

#include "framework/Codepage.h"

namespace {

// Moves values between a CFile and one memory buffer, and turns graphs of objects into tagged
// streams and back. When storing, m_cur to m_lim is the free room; when loading, it is the data
// read ahead, so the file's own position runs beyond the archive's. Classes and objects share one
// sequence of indexes that is counted on both sides but not stored with each item, so reading has
// to register items in exactly the order writing did. A null m_pFile marks a closed archive, and
// bad input is reported by throwing a CArchiveException.
const DWORD kClassBit = 0x80000000u;
// Announces a class description in the stream. As a plain tag it would mean class index 0x7FFF,
// which is why WriteIndexTag switches to the long form at that index.
const WORD kNewClassTag = 0xFFFF;
const WORD kLongTag = 0x7FFF;
// Keeps indexes below bit 31, which marks a class in a 32-bit tag.
const DWORD kMaxIndex = 0x7FFFFFFEu;
const size_t kMaxClassName = 64; // names of 64 bytes or more are refused

} // namespace

// A free function, so that the operator>> made by DECLARE_SERIAL can call it where CArchive is
// only declared. That operator casts the result statically and relies on the class check in
// ReadObject.
CObject* AfxReadObject(CArchive& ar, const CRuntimeClass* expected)
{
    return ar.ReadObject(expected);
}

// The caller's buffer is ignored; the archive allocates its own of at least 256 bytes.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* /*lpBuf*/)
    : m_pFile(pFile), m_nMode(nMode), m_buf(size_t(std::max(nBufSize, 256)))
{
    m_strFileName = pFile ? pFile->GetFilePath() : CString();
    m_cur = m_buf.data();
    // Loading starts with nothing buffered, storing with the whole buffer free.
    m_lim = IsLoading() ? m_cur : m_cur + m_buf.size();
    // Occupies index 0, since tag 0 stands for a null reference; real entries start at 1.
    m_load.push_back(LoadEntry{nullptr, nullptr, 0});
}

// Closes an archive left open, or drops its buffered bytes when bNoFlushOnDelete is set. The CFile
// itself is neither closed nor deleted.
CArchive::~CArchive()
{
    if (!m_pFile)
        return;
    if (m_nMode & bNoFlushOnDelete) {
        Abort();
        return;
    }
    try {
        Close();
    } catch (CException* e) {
        // A framework exception must not leave a destructor, so a failed last write goes
        // unreported here; call Close() first to learn of it.
        e->Delete();
        m_pFile = nullptr;
    }
}

void CArchive::Fail(int cause) const
{
    AfxThrowArchiveException(cause, m_strFileName);
}

void CArchive::CheckLoading() const
{
    if (!m_pFile)
        Fail(CArchiveException::genericException);
    if (!IsLoading())
        Fail(CArchiveException::writeOnly);
}

void CArchive::CheckStoring() const
{
    if (!m_pFile)
        Fail(CArchiveException::genericException);
    if (IsLoading())
        Fail(CArchiveException::readOnly);
}

// Hands out the schema once: a second call during the same Serialize gets UINT(-1).
UINT CArchive::GetObjectSchema()
{
    UINT schema = m_nObjectSchema;
    m_nObjectSchema = UINT(-1);
    return schema;
}

// ---- raw bytes ----

void CArchive::FillBuffer(UINT nNeeded)
{
    size_t have = size_t(m_lim - m_cur);
    if (have && m_cur != m_buf.data())
        std::memmove(m_buf.data(), m_cur, have);
    m_cur = m_buf.data();
    m_lim = m_cur + have;
    while (have < nNeeded && have < m_buf.size()) {
        UINT got = m_pFile->Read(m_lim, UINT(m_buf.size() - have));
        if (got == 0)
            break;
        have += got;
        m_lim += got;
    }
}

// Returns fewer bytes than asked only at the end of the file; ReadExact turns that into an
// exception.
UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    BYTE* dst = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        if (m_cur == m_lim) {
            UINT rest = nMax - done;
            // Reached only with an empty buffer, so going round it cannot put bytes out of order.
            if (rest >= m_buf.size()) {
                // Large reads go straight to the file.
                UINT got = m_pFile->Read(dst + done, rest);
                if (got == 0)
                    break;
                done += got;
                continue;
            }
            FillBuffer(rest);
            if (m_cur == m_lim)
                break;
        }
        UINT n = UINT(std::min<size_t>(size_t(m_lim - m_cur), nMax - done));
        std::memcpy(dst + done, m_cur, n);
        m_cur += n;
        done += n;
    }
    return done;
}

void CArchive::ReadExact(void* lpBuf, UINT n)
{
    if (Read(lpBuf, n) != n)
        Fail(CArchiveException::endOfFile);
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckStoring();
    const BYTE* src = static_cast<const BYTE*>(lpBuf);
    if (size_t(m_lim - m_cur) < nMax) {
        // Earlier bytes must reach the file first, or a large block written directly would
        // overtake them.
        FlushBuffer();
        if (nMax >= m_buf.size()) {
            m_pFile->Write(src, nMax);
            return;
        }
    }
    std::memcpy(m_cur, src, nMax);
    m_cur += nMax;
}

void CArchive::FlushBuffer()
{
    size_t n = size_t(m_cur - m_buf.data());
    // Reset before the write, so that if the write throws, a later Close() does not send the same
    // bytes again.
    m_cur = m_buf.data();
    if (n)
        m_pFile->Write(m_buf.data(), UINT(n));
}

void CArchive::Flush()
{
    if (!m_pFile)
        return;
    if (IsStoring()) {
        FlushBuffer();
        m_pFile->Flush();
        return;
    }
    // Give back what was read ahead, so the file stands at the next value.
    size_t unread = size_t(m_lim - m_cur);
    // With 4096 bytes read ahead and 100 used, the file is moved back by 3996.
    m_cur = m_lim = m_buf.data();
    if (unread)
        m_pFile->Seek(-LONGLONG(unread), CFile::current);
}

void CArchive::Close()
{
    if (!m_pFile)
        return;
    Flush();
    Abort();
}

// Detaches from the file and discards what is buffered. Later reads and writes then fail in
// CheckLoading or CheckStoring.
void CArchive::Abort()
{
    m_pFile = nullptr;
    m_cur = m_lim = m_buf.data();
}

ULONGLONG CArchive::GetBytesLeft() const
{
    if (!m_pFile || !IsLoading())
        return 0;
    ULONGLONG length = m_pFile->GetLength();
    ULONGLONG position = m_pFile->GetPosition();
    // The comparison keeps the unsigned difference from wrapping when the position lies past the
    // end.
    return ULONGLONG(m_lim - m_cur) + (length > position ? length - position : 0);
}

// Refuses a count that the remaining input cannot hold, before a caller allocates memory for it.
// Dividing instead of multiplying avoids overflow with huge counts. The buffered bytes are tried
// first, which spares asking the file.
void CArchive::CheckAvailable(ULONGLONG count, ULONGLONG bytesEach) const
{
    if (bytesEach == 0 || count == 0)
        return;
    ULONGLONG buffered = ULONGLONG(m_lim - m_cur);
    if (count <= buffered / bytesEach)
        return;
    if (count > GetBytesLeft() / bytesEach)
        Fail(CArchiveException::endOfFile);
}

// ---- values ----

CArchive& CArchive::operator>>(bool& v)
{
    BYTE b;
    GetValue(b);
    v = b != 0;
    return *this;
}

DWORD_PTR CArchive::ReadCount()
{
    WORD w;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    DWORD d;
    *this >> d;
    return d;
}

// Counts below 0xFFFF take one WORD; others take the marker 0xFFFF and a DWORD. So 70000 is stored
// as 0xFFFF, 0x00011170, and 0xFFFF itself also needs the long form.
void CArchive::WriteCount(DWORD_PTR dwCount)
{
    if (dwCount < 0xFFFF) {
        *this << WORD(dwCount);
        return;
    }
    if (dwCount > 0xFFFFFFFFu)
        AfxThrowNotSupportedException();
    *this << WORD(0xFFFF) << DWORD(dwCount);
}

DWORD_PTR CArchive::ReadItemCount(ULONGLONG minBytesEach)
{
    DWORD_PTR n = ReadCount();
    CheckAvailable(n, minBytesEach);
    return n;
}

// ---- strings ----

CArchive& CArchive::operator<<(const CString& s)
{
    // A length of 200 takes one byte; 300 takes 0xFF and the WORD 0x012C. 0xFFFE already uses the
    // DWORD form, because as a WORD it is the UTF-16 marker.
    DWORD n = DWORD(s.GetLength());
    if (n < 0xFF) {
        *this << BYTE(n);
    } else if (n < 0xFFFE) {
        *this << BYTE(0xFF) << WORD(n);
    } else {
        *this << BYTE(0xFF) << WORD(0xFFFF) << n;
    }
    Write(s.GetString(), n);
    return *this;
}

// Reads a length prefix; the UTF-16 marker leaves bit 31 of the result set.
DWORD CArchive::ReadStringLength()
{
    BYTE b;
    *this >> b;
    if (b < 0xFF)
        return b;
    WORD w;
    *this >> w;
    DWORD wide = 0;
    if (w == 0xFFFE) {
        // After the marker a complete new prefix follows: 0xFF, 0xFFFE, 0x05 means five UTF-16
        // units and returns 0x80000005.
        wide = kClassBit;
        *this >> b;
        if (b < 0xFF)
            return wide | b;
        *this >> w;
    }
    if (w < 0xFFFF)
        return wide | w;
    DWORD d;
    *this >> d;
    // Bit 31 is needed for the UTF-16 flag, so a length that uses it cannot be returned.
    if (d & kClassBit)
        Fail(CArchiveException::endOfFile); // longer than any archive we can hold
    return wide | d;
}

CArchive& CArchive::operator>>(CString& s)
{
    CheckLoading();
    DWORD prefix = ReadStringLength();
    bool wide = (prefix & kClassBit) != 0;
    DWORD n = prefix & ~kClassBit;
    CheckAvailable(n, wide ? 2 : 1);
    // Keeps n * 2 below within 32 bits.
    if (n > DWORD(INT_MAX) / 2)
        Fail(CArchiveException::endOfFile);
    if (!wide) {
        std::string bytes(n, '\0');
        ReadExact(&bytes[0], n);
        // A stored zero byte ends the text; the prefix still counts the rest.
        bytes.resize(std::strlen(bytes.c_str()));
        s = CString(bytes);
        return *this;
    }
    std::string raw(size_t(n) * 2, '\0');
    ReadExact(&raw[0], n * 2);
    std::u16string units;
    units.reserve(n);
    for (DWORD i = 0; i < n; ++i) {
        // Units are stored low byte first; the BYTE casts prevent sign extension of bytes from
        // 0x80 up.
        char16_t u = char16_t(BYTE(raw[2 * i]) | (BYTE(raw[2 * i + 1]) << 8));
        if (u == 0)
            break;
        units += u;
    }
    s = CString(cp1251::FromUtf16(units));
    return *this;
}

// Returns the line without its ending. An empty line gives true with empty text; false means that
// the input was already at its end.
bool CArchive::ReadLine(CString& line)
{
    CheckLoading();
    std::string text;
    bool any = false;
    for (;;) {
        if (m_cur == m_lim) {
            FillBuffer(1);
            if (m_cur == m_lim)
                break;
        }
        BYTE c = *m_cur++;
        any = true;
        if (c == '\n')
            break;
        if (c == '\r') {
            if (m_cur == m_lim)
                FillBuffer(1);
            if (m_cur != m_lim)
                ++m_cur;
            break;
        }
        text += char(c);
    }
    line = CString(text);
    return any;
}

void CArchive::WriteString(LPCTSTR lpsz)
{
    if (lpsz)
        Write(lpsz, UINT(std::strlen(lpsz)));
}

// ---- object references ----

DWORD CArchive::NextIndex()
{
    if (IsLoading()) {
        if (m_load.size() > kMaxIndex)
            Fail(CArchiveException::badIndex);
        return DWORD(m_load.size());
    }
    if (m_nMapCount > kMaxIndex)
        Fail(CArchiveException::badIndex);
    return m_nMapCount++;
}

void CArchive::WriteIndexTag(DWORD index, bool isClass)
{
    // Class 5 is written as 0x8005 and object 5 as 0x0005. From 0x7FFF on, kLongTag precedes a
    // DWORD with the class mark in bit 31.
    if (index < kLongTag) {
        *this << WORD(isClass ? 0x8000u | index : index);
        return;
    }
    *this << kLongTag << DWORD(isClass ? kClassBit | index : index);
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    CheckStoring();
    if (!pClassRef || !pClassRef->IsSerializable())
        AfxThrowNotSupportedException();
    auto found = m_storedClasses.find(pClassRef);
    if (found != m_storedClasses.end()) {
        WriteIndexTag(found->second, true);
        return;
    }
    size_t length = std::strlen(pClassRef->m_lpszClassName);
    if (length >= kMaxClassName)
        Fail(CArchiveException::badClass);
    *this << kNewClassTag << pClassRef->GetStoredSchema() << WORD(length);
    Write(pClassRef->m_lpszClassName, UINT(length));
    // The index is taken after the description is written, as ReadNewClass does once it has read
    // it.
    m_storedClasses[pClassRef] = NextIndex();
}

// Writes a null tag, a reference to an object already written, or the class and then the object's
// contents. Objects are recognised by address, so they must stay alive until storing ends; a new
// object at a reused address would be stored as a reference to the old one.
void CArchive::WriteObject(const CObject* pOb)
{
    CheckStoring();
    if (!pOb) {
        *this << WORD(0);
        return;
    }
    auto found = m_storedObjects.find(pOb);
    if (found != m_storedObjects.end()) {
        WriteIndexTag(found->second, false);
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    // Registered before Serialize, so that an object reached again from its own contents becomes a
    // reference instead of endless recursion.
    m_storedObjects[pOb] = NextIndex();
    const_cast<CObject*>(pOb)->Serialize(*this);
}

// Gives an index to an object whose contents are not written through WriteObject. Storing and
// loading code must call it at the same point, or later indexes no longer match. Null takes no
// index on either side.
void CArchive::MapObject(const CObject* pOb)
{
    if (!pOb)
        return;
    if (IsStoring()) {
        if (!m_storedObjects.count(pOb))
            m_storedObjects[pOb] = NextIndex();
        return;
    }
    NextIndex();
    m_load.push_back(LoadEntry{const_cast<CObject*>(pOb), nullptr, 0});
}

// The tag as a DWORD: bit 31 marks a class, the rest is an index.
DWORD CArchive::ReadTag(WORD& w)
{
    *this >> w;
    if (w == kLongTag) {
        DWORD d;
        *this >> d;
        return d;
    }
    // Moves the class mark from bit 15 to bit 31, so 0x8005 becomes 0x80000005. The new-class tag
    // 0xFFFF becomes 0x80007FFF, the same as the long form of class 0x7FFF; only w tells them
    // apart.
    return (DWORD(w & 0x8000u) << 16) | (w & 0x7FFFu);
}

CArchive::LoadEntry CArchive::ReadNewClass()
{
    WORD schema, length;
    *this >> schema >> length;
    if (length >= kMaxClassName)
        Fail(CArchiveException::badClass);
    char name[kMaxClassName];
    ReadExact(name, length);
    // The name is not zero-terminated, so its length goes with it.
    const CRuntimeClass* c = CRuntimeClass::FromName(name, length);
    if (!c || !c->IsSerializable())
        Fail(CArchiveException::badClass);
    if (schema != c->GetStoredSchema() && !c->IsVersionable())
        Fail(CArchiveException::badSchema);
    // Keeps the schema from the stream, not the class's current one, for later objects of this
    // class too.
    LoadEntry entry{nullptr, c, schema};
    NextIndex();
    m_load.push_back(entry);
    return entry;
}

CArchive::LoadEntry CArchive::ClassAt(DWORD index) const
{
    // Entries of objects have no class, so a class tag that points at one is refused.
    if (index == 0 || index >= m_load.size() || !m_load[index].cls)
        Fail(CArchiveException::badIndex);
    return m_load[index];
}

CObject* CArchive::ReadNewObject(const LoadEntry& cls)
{
    CObject* p = cls.cls->CreateObject();
    if (!p)
        Fail(CArchiveException::badClass);
    DWORD index = NextIndex();
    // Entered before Serialize, so that references from inside the object back to it resolve. Its
    // class has index 1 if it is the first item loaded, and the object then gets 2.
    m_load.push_back(LoadEntry{p, nullptr, 0});
    // Serialize may read nested objects, each setting its own schema; the enclosing object's value
    // is put back afterwards.
    UINT saved = m_nObjectSchema;
    m_nObjectSchema = cls.schema;
    try {
        p->Serialize(*this);
    } catch (...) {
        // Nobody holds the half-read object yet: free it and retire its index.
        m_nObjectSchema = saved;
        // The entry is emptied, not removed, since nested items may already have later indexes. A
        // reference to it then fails with badIndex.
        m_load[index] = LoadEntry{nullptr, nullptr, 0};
        delete p;
        throw;
    }
    m_nObjectSchema = saved;
    return p;
}

// Reads what WriteObject wrote. A null pClassRefRequested accepts any class; otherwise the object
// must be of that class or derived from it. m_bLastWasBackRef is set when the result was already
// loaded earlier, so that it can be told from a newly created object.
CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    CheckLoading();
    WORD w;
    DWORD t = ReadTag(w);
    if (!(t & kClassBit)) {
        m_bLastWasBackRef = false;
        if (t == 0)
            return nullptr;
        if (t >= m_load.size() || !m_load[t].object)
            Fail(CArchiveException::badIndex);
        CObject* p = m_load[t].object;
        if (pClassRefRequested && !p->IsKindOf(pClassRefRequested))
            Fail(CArchiveException::badClass);
        m_bLastWasBackRef = true;
        return p;
    }
    LoadEntry cls = (w == kNewClassTag) ? ReadNewClass() : ClassAt(t & ~kClassBit);
    // Checked before the object is created, so a wrong class leaves nothing to free.
    if (pClassRefRequested && !cls.cls->IsDerivedFrom(pClassRefRequested))
        Fail(CArchiveException::badClass);
    CObject* p = ReadNewObject(cls);
    m_bLastWasBackRef = false;
    return p;
}
