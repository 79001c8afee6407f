#include <array>

#include "gisutil/Gisutil.h"

namespace {

// The reflected CRC-32 table of polynomial 0xEDB88320.
constexpr std::array<uint32_t, 256> MakeTable()
{
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();

// One block: the 4 bytes at p in address order, then the inversion.
uint32_t Block(const void* p, uint32_t c)
{
    if (!p)
        return c;
    const auto* b = static_cast<const unsigned char*>(p);
    for (int i = 0; i < 4; ++i)
        c = (c >> 8) ^ kTable[(c ^ b[i]) & 0xFF];
    return ~c;
}

} // namespace

extern "C" uint32_t oguPointCRC32(const void* x, const void* y, uint32_t crc)
{
    return Block(y, Block(x, crc));
}
