// CEmfReader: walks the records of enhanced-metafile bytes without trusting them.
// Every size, count and offset is checked against the bytes that are really there;
// a malformed record ends the walk (the records before it stay usable).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "framework/Types.h"
#include "gdi/EmfRecords.h"

// A view of one record's bytes (header included); reads outside it fail.
class CEmfRecord {
public:
    CEmfRecord() = default;
    CEmfRecord(const BYTE* p, DWORD size) : m_p(p), m_size(size) {}

    DWORD Type() const { return Get32(0); }
    DWORD Size() const { return m_size; }
    const BYTE* Data() const { return m_p; }

    bool Has(size_t off, size_t len) const { return off <= m_size && len <= m_size - off; }
    bool U32(size_t off, DWORD& v) const;
    bool I32(size_t off, LONG& v) const;
    bool F32(size_t off, float& v) const;
    bool Point(size_t off, POINT& p) const;
    bool Rect(size_t off, RECTL& r) const;
    // count points from off, 16-bit (POINTS) or 32-bit (POINTL) pairs; the count is
    // checked against the record before anything is allocated.
    bool Points(size_t off, DWORD count, bool small, std::vector<POINT>& out) const;
    // A block given by an offset and a length inside the record (a zero length is
    // valid anywhere and gives nullptr).
    bool Block(DWORD off, DWORD len, const BYTE*& p) const;

private:
    DWORD Get32(size_t off) const;
    const BYTE* m_p = nullptr;
    DWORD m_size = 0;
};

class CEmfReader {
public:
    CEmfReader(const BYTE* data, size_t size);

    // The header was found and is sane (type, signature, sizes).
    bool IsValid() const { return m_valid; }
    const ENHMETAHEADER& Header() const { return m_header; }
    std::u16string Description() const;

    // The next record after the header; false at EMR_EOF, at the end of the bytes,
    // or at a record whose size does not fit (then Malformed() is true).
    bool Next(CEmfRecord& rec);
    bool Malformed() const { return m_malformed; }
    void Rewind() { m_pos = m_valid ? m_header.nSize : m_end; m_malformed = false; }

    // The bytes of the whole metafile as far as they are valid (nBytes when the data holds them).
    size_t End() const { return m_end; }

private:
    bool ReadHeader();

    const BYTE* m_data;
    size_t m_size;
    size_t m_end = 0;
    size_t m_pos = 0;
    bool m_valid = false;
    bool m_malformed = false;
    ENHMETAHEADER m_header{};
};

// A device-independent bitmap found inside a record, checked for consistency:
// header, colour table and pixel rows all lie within the given blocks.
struct EmfDibInfo {
    LONG width = 0;
    LONG height = 0;        // negative: rows top-down
    WORD bitCount = 0;
    DWORD compression = 0;  // BI_RGB 0 or BI_BITFIELDS 3
    DWORD colors = 0;       // colour table entries
    DWORD stride = 0;       // bytes of one row
};

// Largest bitmap the reader accepts, in pixels; larger ones are treated as malformed.
constexpr DWORD kEmfMaxDibPixels = 1u << 26;

bool EmfCheckDib(const BYTE* info, DWORD infoSize, DWORD bitsSize, EmfDibInfo& out);
