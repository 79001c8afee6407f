// CArchive: values, counts, strings and object references over a CFile, in
// the framework's archive encoding (little-endian, no padding).
//
// Counts: WORD n below 0xFFFF, else WORD 0xFFFF + DWORD n.
// Strings: BYTE n below 0xFF; else FF + WORD n below 0xFFFE; else FF FFFF +
//   DWORD n; then n bytes. FF FEFF starts the UTF-16 form (read only).
// Object references: WORD tag 0 null, 1..7FFE back reference, 7FFF long
//   form (+DWORD), 8001..FFFE object of a known class, FFFF new class
//   (descriptor WORD schema, WORD length, name). One index counter per
//   archive for classes and objects, starting at 1.
//
// Reading errors throw CArchiveException*; file errors CFileException*.
#pragma once

#include <cstring>
#include <unordered_map>
#include <vector>

#include "framework/CString.h"
#include "framework/Exception.h"
#include "framework/File.h"
#include "framework/Object.h"

class CDocument;

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    // lpBuf is accepted for compatibility; the archive keeps its own buffer.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    // Closes a storing archive (flushing it) unless bNoFlushOnDelete; errors
    // are swallowed here, so call Close() to see them.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return (m_nMode & load) != 0; }
    bool IsStoring() const { return (m_nMode & load) == 0; }
    CFile* GetFile() const { return m_pFile; }

    // Stored schema of the object whose record is being read; (UINT)-1 once
    // asked for (it can be asked once per record) and while storing.
    UINT GetObjectSchema();

    // Raw bytes. Read returns fewer bytes only at the end of the data.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // Writes out buffered bytes (storing) or puts the file back to the
    // position of the next unread byte (loading), so the file can be used
    // directly between archive calls.
    void Flush();
    void Close();
    void Abort();

    // Bytes left to read: buffered ones plus the rest of the file.
    ULONGLONG GetBytesLeft() const;
    // Throws endOfFile unless count items of at least bytesEach bytes can follow.
    void CheckAvailable(ULONGLONG count, ULONGLONG bytesEach = 1) const;

    DWORD_PTR ReadCount();
    void WriteCount(DWORD_PTR dwCount);
    // A count whose items take at least minBytesEach bytes each, checked
    // against the bytes left; use it before allocating count items.
    DWORD_PTR ReadItemCount(ULONGLONG minBytesEach = 1);

    // Text lines without length prefix: a line ends at "\n" or "\r" (the byte
    // after "\r" goes with it). Returns false when no byte was left.
    bool ReadLine(CString& line);
    void WriteString(LPCTSTR lpsz);

    // Object references.
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    void WriteObject(const CObject* pOb);
    // True when the last ReadObject answered with a back reference (an object
    // read before); owners of a reference use it to refuse shared children.
    bool LastObjectWasBackReference() const { return m_bLastWasBackRef; }

    // A class tag alone.
    void WriteClass(const CRuntimeClass* pClassRef);
    // Gives an object an index without writing or reading it.
    void MapObject(const CObject* pOb);

    // Values.
    CArchive& operator<<(BYTE v) { return PutValue(v); }
    CArchive& operator<<(char v) { return PutValue(v); }
    CArchive& operator<<(signed char v) { return PutValue(v); }
    CArchive& operator<<(bool v) { return PutValue(BYTE(v ? 1 : 0)); }
    CArchive& operator<<(WORD v) { return PutValue(v); }
    CArchive& operator<<(short v) { return PutValue(v); }
    CArchive& operator<<(DWORD v) { return PutValue(v); }
    CArchive& operator<<(int v) { return PutValue(v); }
    CArchive& operator<<(LONGLONG v) { return PutValue(v); }
    CArchive& operator<<(ULONGLONG v) { return PutValue(v); }
    CArchive& operator<<(float v) { return PutValue(v); }
    CArchive& operator<<(double v) { return PutValue(v); }

    CArchive& operator>>(BYTE& v) { return GetValue(v); }
    CArchive& operator>>(char& v) { return GetValue(v); }
    CArchive& operator>>(signed char& v) { return GetValue(v); }
    CArchive& operator>>(bool& v);
    CArchive& operator>>(WORD& v) { return GetValue(v); }
    CArchive& operator>>(short& v) { return GetValue(v); }
    CArchive& operator>>(DWORD& v) { return GetValue(v); }
    CArchive& operator>>(int& v) { return GetValue(v); }
    CArchive& operator>>(LONGLONG& v) { return GetValue(v); }
    CArchive& operator>>(ULONGLONG& v) { return GetValue(v); }
    CArchive& operator>>(float& v) { return GetValue(v); }
    CArchive& operator>>(double& v) { return GetValue(v); }

    CArchive& operator<<(const CString& s);
    // A plain C string is written as a string, never as a bool.
    CArchive& operator<<(const char* s) { return *this << CString(s); }
    CArchive& operator>>(CString& s);

    CArchive& operator<<(const POINT& p) { return *this << int(p.x) << int(p.y); }
    CArchive& operator<<(const SIZE& s) { return *this << int(s.cx) << int(s.cy); }
    CArchive& operator<<(const RECT& r)
    {
        return *this << int(r.left) << int(r.top) << int(r.right) << int(r.bottom);
    }
    CArchive& operator>>(POINT& p) { return *this >> p.x >> p.y; }
    CArchive& operator>>(SIZE& s) { return *this >> s.cx >> s.cy; }
    CArchive& operator>>(RECT& r) { return *this >> r.left >> r.top >> r.right >> r.bottom; }

    // The document the archive belongs to, for records that need it.
    CDocument* m_pDocument = nullptr;
    // Name used in error messages (the file's path).
    CString m_strFileName;

private:
    struct LoadEntry {
        CObject* object;            // null for a class entry
        const CRuntimeClass* cls;   // the class of a class entry
        UINT schema;                // the stored schema of a class entry
    };

    template <class T> CArchive& PutValue(T v)
    {
        if (size_t(m_lim - m_cur) >= sizeof(T) && !IsLoading()) {
            std::memcpy(m_cur, &v, sizeof(T));
            m_cur += sizeof(T);
            return *this;
        }
        Write(&v, sizeof(T));
        return *this;
    }
    template <class T> CArchive& GetValue(T& v)
    {
        if (size_t(m_lim - m_cur) >= sizeof(T) && IsLoading()) {
            std::memcpy(&v, m_cur, sizeof(T));
            m_cur += sizeof(T);
            return *this;
        }
        ReadExact(&v, sizeof(T));
        return *this;
    }

    void ReadExact(void* lpBuf, UINT n);
    void FillBuffer(UINT nNeeded);
    void FlushBuffer();
    void CheckLoading() const;
    void CheckStoring() const;
    [[noreturn]] void Fail(int cause) const;

    DWORD ReadStringLength();
    DWORD ReadTag(WORD& w);
    void WriteIndexTag(DWORD index, bool isClass);
    LoadEntry ReadNewClass();
    LoadEntry ClassAt(DWORD index) const;
    DWORD NextIndex();
    CObject* ReadNewObject(const LoadEntry& cls);

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buf;
    BYTE* m_cur = nullptr;
    BYTE* m_lim = nullptr;      // loading: end of valid data; storing: end of the buffer
    UINT m_nObjectSchema = UINT(-1);
    bool m_bLastWasBackRef = false;

    // Index 0 stands for null; loading keeps what each index was given to.
    std::vector<LoadEntry> m_load;
    std::unordered_map<const void*, DWORD> m_storedObjects;
    std::unordered_map<const void*, DWORD> m_storedClasses;
    DWORD m_nMapCount = 1;
};

inline CArchive& operator<<(CArchive& ar, const CObject* pOb)
{
    ar.WriteObject(pOb);
    return ar;
}
inline CArchive& operator>>(CArchive& ar, CObject*& pOb)
{
    pOb = ar.ReadObject(nullptr);
    return ar;
}
inline CArchive& operator>>(CArchive& ar, const CObject*& pOb)
{
    pOb = ar.ReadObject(nullptr);
    return ar;
}
