/*
 * Reads little-endian fields out of a metafile held in memory, checking ranges before touching the
 * bytes. The constructor validates the header and settles where the record stream ends; Next then
 * hands out one record at a time as a view into the caller's buffer, so that buffer must outlive
 * the reader and its records. Field getters report a bad offset by returning false instead of
 * reading past the record. EmfCheckDib applies the same care to a bitmap header before its pixels
 * are used.
 */
#include "gdi/EmfReader.h"

#include <cstring>

namespace {

// Assembled byte by byte, so neither the alignment of p nor the host's byte order matters.
DWORD Le32(const BYTE* p)
{
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

WORD Le16(const BYTE* p)
{
    return WORD(p[0] | p[1] << 8);
}

} // namespace

DWORD CEmfRecord::Get32(size_t off) const
{
    // An offset outside the record reads as 0, which a caller can't tell from a stored 0; U32
    // reports the difference.
    return Has(off, 4) ? Le32(m_p + off) : 0;
}

bool CEmfRecord::U32(size_t off, DWORD& v) const
{
    if (!Has(off, 4)) return false;
    v = Le32(m_p + off);
    return true;
}

bool CEmfRecord::I32(size_t off, LONG& v) const
{
    DWORD d;
    if (!U32(off, d)) return false;
    v = LONG(d);
    return true;
}

bool CEmfRecord::F32(size_t off, float& v) const
{
    DWORD d;
    if (!U32(off, d)) return false;
    // The four bytes are the bit pattern of the float, so they are copied and not converted as a
    // number.
    std::memcpy(&v, &d, 4);
    return true;
}

bool CEmfRecord::Point(size_t off, POINT& p) const
{
    return I32(off, p.x) && I32(off + 4, p.y);
}

bool CEmfRecord::Rect(size_t off, RECTL& r) const
{
    // Reading stops at the first field out of range, so on false the earlier members of r may
    // already be overwritten.
    return I32(off, r.left) && I32(off + 4, r.top) && I32(off + 8, r.right) && I32(off + 12, r.bottom);
}

bool CEmfRecord::Points(size_t off, DWORD count, bool small, std::vector<POINT>& out) const
{
    const size_t each = small ? 4 : 8;
    // Dividing the space left avoids the overflow that count * each could have, and testing off
    // first keeps the subtraction from wrapping. With 12 bytes left, at most 3 small points or 1
    // large one pass. The resize comes after this test, so a false count can't force a huge
    // allocation.
    if (off > m_size || count > (m_size - off) / each) return false;
    out.resize(count);
    const BYTE* p = m_p + off;
    for (DWORD i = 0; i < count; ++i, p += each) {
        if (small) {
            // The cast to SHORT restores the sign: 0xFFFF becomes -1, not 65535.
            out[i].x = SHORT(Le16(p));
            out[i].y = SHORT(Le16(p + 2));
        } else {
            out[i].x = LONG(Le32(p));
            out[i].y = LONG(Le32(p + 4));
        }
    }
    return true;
}

bool CEmfRecord::Block(DWORD off, DWORD len, const BYTE*& p) const
{
    // An empty block succeeds with a null pointer whatever its offset, so callers must look at len
    // before using p.
    if (len == 0) {
        p = nullptr;
        return true;
    }
    // Offsets below 8 would point into the record's own type and size fields.
    if (!Has(off, len) || off < 8) return false;
    p = m_p + off;
    return true;
}

CEmfReader::CEmfReader(const BYTE* data, size_t size) : m_data(data), m_size(data ? size : 0)
{
    m_valid = ReadHeader();
    Rewind();
}

bool CEmfReader::ReadHeader()
{
    if (m_size < emf::kHeaderSizeBase) return false;
    // This view spans the whole buffer because nSize is not yet verified; it is checked against
    // m_size below.
    CEmfRecord r(m_data, DWORD(m_size < 0xFFFFFFFFu ? m_size : 0xFFFFFFFFu));
    ENHMETAHEADER& h = m_header;
    DWORD handles = 0;
    bool ok = r.U32(0, h.iType) && r.U32(4, h.nSize) && r.Rect(8, h.rclBounds) &&
              r.Rect(24, h.rclFrame) && r.U32(40, h.dSignature) && r.U32(44, h.nVersion) &&
              r.U32(48, h.nBytes) && r.U32(52, h.nRecords) && r.U32(56, handles) &&
              r.U32(60, h.nDescription) && r.U32(64, h.offDescription) &&
              r.U32(68, h.nPalEntries) && r.I32(72, h.szlDevice.cx) && r.I32(76, h.szlDevice.cy) &&
              r.I32(80, h.szlMillimeters.cx) && r.I32(84, h.szlMillimeters.cy);
    if (!ok || h.iType != EMR_HEADER || h.dSignature != ENHMETA_SIGNATURE) return false;
    h.nHandles = WORD(handles);
    h.sReserved = WORD(handles >> 16);
    if (h.nSize < emf::kHeaderSizeBase || h.nSize % 4 || h.nSize > m_size) return false;
    // The extensions count only when the header is long enough and the description
    // does not start inside them.
    const DWORD descStart = h.nDescription ? h.offDescription : h.nSize;
    if (h.nSize >= emf::kHeaderSizeExt1 && descStart >= emf::kHeaderSizeExt1) {
        r.U32(88, h.cbPixelFormat);
        r.U32(92, h.offPixelFormat);
        r.U32(96, h.bOpenGL);
    }
    if (h.nSize >= emf::kHeaderSizeExt2 && descStart >= emf::kHeaderSizeExt2) {
        r.I32(100, h.szlMicrometers.cx);
        r.I32(104, h.szlMicrometers.cy);
    }
    // A file longer than it says ends where it says; a shorter one is played as far as it goes.
    m_end = (h.nBytes >= h.nSize && h.nBytes <= m_size) ? h.nBytes : m_size;
    return true;
}

std::u16string CEmfReader::Description() const
{
    std::u16string s;
    if (!m_valid || m_header.nDescription == 0) return s;
    CEmfRecord r(m_data, m_header.nSize);
    const BYTE* p;
    // The length counts 16-bit units. Limiting it to half the header size first keeps the doubling
    // below from wrapping around 32 bits.
    if (m_header.nDescription > m_header.nSize / 2 ||
        !r.Block(m_header.offDescription, m_header.nDescription * 2, p))
        return s;
    for (DWORD i = 0; i < m_header.nDescription; ++i) s.push_back(char16_t(Le16(p + 2 * i)));
    return s;
}

bool CEmfReader::Next(CEmfRecord& rec)
{
    if (!m_valid || m_pos >= m_end) return false;
    if (m_end - m_pos < 8) {
        m_malformed = true;
        m_pos = m_end;
        return false;
    }
    const DWORD type = Le32(m_data + m_pos);
    const DWORD size = Le32(m_data + m_pos + 4);
    // A size of at least 8 guarantees that the walk advances. Any bad size ends it for good, since
    // the start of the next record can't be found.
    if (size < 8 || size % 4 || size > m_end - m_pos) {
        m_malformed = true;
        m_pos = m_end;
        return false;
    }
    rec = CEmfRecord(m_data + m_pos, size);
    m_pos += size;
    // The end record is stored in rec but reported as false, and moving m_pos to the end makes
    // later calls return false too. m_malformed stays untouched here.
    if (type == EMR_EOF) {
        m_pos = m_end;
        return false;
    }
    return true;
}

bool EmfCheckDib(const BYTE* info, DWORD infoSize, DWORD bitsSize, EmfDibInfo& out)
{
    if (!info || infoSize < 40) return false;
    const DWORD headerSize = Le32(info);
    if (headerSize < 40 || headerSize > infoSize) return false;
    EmfDibInfo d;
    d.width = LONG(Le32(info + 4));
    d.height = LONG(Le32(info + 8));
    const WORD planes = Le16(info + 12);
    d.bitCount = Le16(info + 14);
    d.compression = Le32(info + 16);
    const DWORD used = Le32(info + 32);
    // A negative height means rows stored top-down. The lowest LONG is refused because it has no
    // positive counterpart in 32 bits.
    if (planes != 1 || d.width <= 0 || d.height == 0 || d.height == LONG(0x80000000)) return false;
    switch (d.bitCount) {
    case 1: case 4: case 8: case 24:
        if (d.compression != 0) return false;
        break;
    case 16: case 32:
        if (d.compression != 0 && d.compression != 3) return false;
        break;
    default:
        return false;
    }
    const DWORD maxColors = d.bitCount <= 8 ? (1u << d.bitCount) : 0;
    // Zero means a full table for indexed depths: 8 bits give 256 colours. Deeper formats may
    // carry an optional table of up to 256 entries.
    d.colors = used ? used : maxColors;
    if (d.bitCount <= 8 && d.colors > maxColors) return false;
    if (d.bitCount > 8 && d.colors > 256) return false;
    // Bit-field masks follow a 40-byte header.
    const DWORD masks = (d.compression == 3 && headerSize == 40) ? 12 : 0;
    // The first test keeps the second subtraction from wrapping. An 8-bit image with a 40-byte
    // header and a full table needs 40 + 256 * 4 = 1064 bytes.
    if (infoSize - headerSize < masks || d.colors > (infoSize - headerSize - masks) / 4) return false;
    const uint64_t rows = uint64_t(d.height < 0 ? -int64_t(d.height) : d.height);
    if (uint64_t(d.width) * rows > kEmfMaxDibPixels) return false;
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, which round up to 12 bytes.
    // Since stride * rows must not exceed the 32-bit bitsSize, the stride fits a DWORD afterwards.
    const uint64_t stride = (uint64_t(d.width) * d.bitCount + 31) / 32 * 4;
    if (stride * rows > bitsSize) return false;
    d.stride = DWORD(stride);
    out = d;
    return true;
}
