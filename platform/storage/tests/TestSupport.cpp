/*
 * Makes test data, checksums and readable text for the storage tests, and moves whole streams in
 * and out of a Storage. PutStream and GetStream open the stream exclusively and release it on
 * return, so one can follow the other on the same name. Their failures go to gtest, with names and
 * codes made printable by Utf8 and Describe.
 */
#include "TestSupport.h"

#include <stdio.h>

using namespace storage;

namespace storagetest {

// The table is built on the first call and kept. The register starts inverted and is inverted
// again at the end, so empty input gives 0 and the ASCII bytes "123456789" give 0xCBF43926.
uint32_t Crc32(const Bytes& bytes)
{
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t b : bytes)
        crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

Bytes Pattern(size_t size, uint32_t seed)
{
    Bytes out(size);
    // The added constant keeps seed 0 from starting the shifts and xors below at zero, a state
    // they could never leave.
    uint32_t x = seed * 2654435761u + 12345u;
    for (size_t i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        out[i] = uint8_t(x);
    }
    return out;
}

std::string Utf8(const std::u16string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t c = s[i];
        // Joins a surrogate pair: D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600. A high
        // surrogate in last place has no partner and takes the three-byte branch.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            // U+00E9, for example, becomes C3 A9.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string Utf16Number(int n)
{
    std::string d = std::to_string(n);
    return std::u16string(d.begin(), d.end());
}

void PutStream(Storage& stg, const std::u16string& name, const Bytes& bytes)
{
    std::unique_ptr<Stream> s;
    // ASSERT_EQ leaves only this function; the calling test runs on with the failure recorded.
    ASSERT_EQ(S_OK, stg.CreateStream(name, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, s))
        << Utf8(name);
    ULONG written = 0;
    ASSERT_EQ(S_OK, s->Write(bytes.data(), ULONG(bytes.size()), &written));
    ASSERT_EQ(bytes.size(), written);
}

Bytes GetStream(Storage& stg, const std::u16string& name)
{
    std::unique_ptr<Stream> s;
    HRESULT hr = stg.OpenStream(name, STGM_READ | STGM_SHARE_EXCLUSIVE, s);
    // EXPECT_EQ is used because ASSERT_EQ cannot return from a function that has a result; the
    // null check below does the early exit.
    EXPECT_EQ(S_OK, hr) << Utf8(name) << ": " << Describe(hr);
    if (!s)
        return {};
    ULONGLONG size = 0;
    EXPECT_EQ(S_OK, s->GetSize(&size));
    Bytes out(static_cast<size_t>(size));
    ULONG got = 0;
    EXPECT_EQ(S_OK, s->Read(out.data(), ULONG(out.size()), &got));
    EXPECT_EQ(out.size(), got);
    return out;
}

std::string Describe(HRESULT hr)
{
    char buf[32];
    snprintf(buf, sizeof buf, "0x%08X", unsigned(hr));
    return std::string(buf) + " (" + ErrorText(hr) + ")";
}

} // namespace storagetest
