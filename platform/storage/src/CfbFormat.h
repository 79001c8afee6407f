// Constants and little-endian helpers of the compound-file format.
#pragma once

#include <cstdint>
#include <cstring>

namespace storage {
namespace cfb {

// The reader caps its sector count at this value, so a single test of an index against the count
// also rejects the chain markers below.
constexpr uint32_t MAXREGSECT = 0xFFFFFFFA;
constexpr uint32_t DIFSECT = 0xFFFFFFFC;
constexpr uint32_t FATSECT = 0xFFFFFFFD;
constexpr uint32_t ENDOFCHAIN = 0xFFFFFFFE;
constexpr uint32_t FREESECT = 0xFFFFFFFF;
// Same bits as FREESECT, but used for directory entry numbers: no sibling or no child.
constexpr uint32_t NOSTREAM = 0xFFFFFFFF;

constexpr uint32_t kHeaderSize = 512;
constexpr uint32_t kDirEntrySize = 128;
constexpr uint32_t kMiniSectorSize = 64;
// Streams shorter than this lie in mini sectors: 4095 bytes take 64 mini sectors, while 4096 bytes
// take 8 regular sectors of 512.
constexpr uint32_t kMiniStreamCutoff = 4096;
// The 4-byte slots start at kOffDifat and fill the header exactly: 76 + 109 * 4 = 512.
constexpr uint32_t kHeaderDifatCount = 109;

constexpr uint8_t kTypeEmpty = 0;
constexpr uint8_t kTypeStorage = 1;
constexpr uint8_t kTypeStream = 2;
constexpr uint8_t kTypeRoot = 5;
constexpr uint8_t kRed = 0;
constexpr uint8_t kBlack = 1;

constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// Header field offsets.
constexpr size_t kOffMinorVersion = 0x18;
constexpr size_t kOffMajorVersion = 0x1A;
constexpr size_t kOffByteOrder = 0x1C;
constexpr size_t kOffSectorShift = 0x1E;
constexpr size_t kOffMiniSectorShift = 0x20;
constexpr size_t kOffDirSectorCount = 0x28;
constexpr size_t kOffFatSectorCount = 0x2C;
constexpr size_t kOffFirstDirSector = 0x30;
constexpr size_t kOffMiniCutoff = 0x38;
constexpr size_t kOffFirstMiniFatSector = 0x3C;
constexpr size_t kOffMiniFatSectorCount = 0x40;
constexpr size_t kOffFirstDifatSector = 0x44;
constexpr size_t kOffDifatSectorCount = 0x48;
constexpr size_t kOffDifat = 0x4C;

// Directory entry field offsets.
constexpr size_t kEntName = 0x00;
// Counted in bytes and including the closing NUL, so "Root Entry" is stored as 22.
constexpr size_t kEntNameLength = 0x40;
constexpr size_t kEntType = 0x42;
constexpr size_t kEntColor = 0x43;
constexpr size_t kEntLeft = 0x44;
constexpr size_t kEntRight = 0x48;
constexpr size_t kEntChild = 0x4C;
constexpr size_t kEntClsid = 0x50;
constexpr size_t kEntStateBits = 0x60;
constexpr size_t kEntCreated = 0x64;
constexpr size_t kEntModified = 0x6C;
constexpr size_t kEntStart = 0x74;
constexpr size_t kEntSize = 0x78;

// The Get and Put helpers work byte by byte, so p needs no alignment and the host's byte order
// does not matter.
inline uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t Get32(const uint8_t* p)
{
    // Each byte is widened before the shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint64_t Get64(const uint8_t* p) { return uint64_t(Get32(p)) | (uint64_t(Get32(p + 4)) << 32); }
inline void Put16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
inline void Put32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); p[2] = uint8_t(v >> 16); p[3] = uint8_t(v >> 24);
}
inline void Put64(uint8_t* p, uint64_t v) { Put32(p, uint32_t(v)); Put32(p + 4, uint32_t(v >> 32)); }

// Turns a buffer of little-endian 32-bit values into host order in place.
inline void LittleEndianInPlace(uint32_t* v, size_t n)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    for (size_t i = 0; i < n; ++i)
        v[i] = __builtin_bswap32(v[i]);
#else
    (void)v;
    (void)n;
#endif
}

} // namespace cfb
} // namespace storage
