#include "com/BStr.h"

#include <cstdlib>
#include <cstring>

namespace {

// Largest byte length a BSTR may hold: prefix and terminator must fit in 32 bits.
constexpr UINT kMaxBytes = 0x7FFFFFF0u;

// The block of a BSTR: a 4-byte length, the bytes, then a two-byte NUL (and one
// more byte so that an odd length still ends in a whole NUL unit).
BSTR AllocBytes(const void* src, UINT len)
{
    if (len > kMaxBytes)
        return nullptr;
    BYTE* block = static_cast<BYTE*>(std::malloc(size_t(len) + 4 + 3));
    if (!block)
        return nullptr;
    std::memcpy(block, &len, 4);
    if (src)
        std::memcpy(block + 4, src, len);
    else
        std::memset(block + 4, 0, len);
    std::memset(block + 4 + len, 0, 3);
    return reinterpret_cast<BSTR>(block + 4);
}

BYTE* BlockOf(BSTR bstr)
{
    return reinterpret_cast<BYTE*>(bstr) - 4;
}

size_t UnitLength(const OLECHAR* psz)
{
    size_t n = 0;
    while (psz[n])
        ++n;
    return n;
}

} // namespace

BSTR SysAllocString(const OLECHAR* psz)
{
    if (!psz)
        return nullptr;
    const size_t n = UnitLength(psz);
    if (n > kMaxBytes / 2)
        return nullptr;
    return AllocBytes(psz, UINT(n * 2));
}

BSTR SysAllocStringLen(const OLECHAR* pch, UINT cch)
{
    if (cch > kMaxBytes / 2)
        return nullptr;
    return AllocBytes(pch, cch * 2);
}

BSTR SysAllocStringByteLen(const char* psz, UINT len)
{
    return AllocBytes(psz, len);
}

void SysFreeString(BSTR bstr)
{
    if (bstr)
        std::free(BlockOf(bstr));
}

UINT SysStringByteLen(BSTR bstr)
{
    if (!bstr)
        return 0;
    UINT len;
    std::memcpy(&len, BlockOf(bstr), 4);
    return len;
}

UINT SysStringLen(BSTR bstr)
{
    return SysStringByteLen(bstr) / 2;
}

INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT cch)
{
    if (!pbstr)
        return FALSE;
    // The source may lie inside the old string: copy before freeing.
    BSTR fresh = SysAllocStringLen(psz, cch);
    if (!fresh)
        return FALSE;
    SysFreeString(*pbstr);
    *pbstr = fresh;
    return TRUE;
}

INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz)
{
    if (!pbstr)
        return FALSE;
    if (!psz) {
        SysFreeString(*pbstr);
        *pbstr = nullptr;
        return TRUE;
    }
    const size_t n = UnitLength(psz);
    if (n > kMaxBytes / 2)
        return FALSE;
    return SysReAllocStringLen(pbstr, psz, UINT(n));
}
