/*
 * Converts text between single-byte cp1251 and UTF-8 or UTF-16, and folds case in cp1251. Each
 * conversion goes through a Unicode value: ToUnicode looks a byte up in kHigh, and FromUnicode
 * searches the same table backwards, so both directions agree. Characters without a cp1251 byte
 * become the caller's fallback. Case folding uses two 256-entry tables that are built once.
 */
#include "framework/Codepage.h"

#include <array>

namespace cp1251 {
namespace {

// Indexed by the byte minus 0x80: 0xC0 is entry 64, which holds 0x0410. Byte 0x98 maps to the same
// number in Unicode, so it too survives a round trip.
const char16_t kHigh[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

// Pairs (lower, upper) of 0x80..0xBF that fold into each other.
const BYTE kSlavicPairs[][2] = {{0x83, 0x81}, {0x90, 0x80}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9D, 0x8D},
                                {0x9E, 0x8E}, {0x9F, 0x8F}, {0xA2, 0xA1}, {0xB3, 0xB2}, {0xB4, 0xA5},
                                {0xB8, 0xA8}, {0xBA, 0xAA}, {0xBC, 0xA3}, {0xBE, 0xBD}, {0xBF, 0xAF}};

struct Tables {
    std::array<BYTE, 256> upper{};
    std::array<BYTE, 256> lower{};
    Tables()
    {
        // Every byte starts as its own upper and lower case, so those not touched below pass
        // through unchanged.
        for (int i = 0; i < 256; ++i)
            upper[i] = lower[i] = BYTE(i);
        for (int c = 'a'; c <= 'z'; ++c) {
            upper[c] = BYTE(c - 32);
            lower[c - 32] = BYTE(c);
        }
        // The lower-case letters 0xE0..0xFF sit exactly 32 above their capitals at 0xC0..0xDF. The
        // letters in kSlavicPairs have no such fixed distance and are listed one by one.
        for (int c = 0xE0; c <= 0xFF; ++c) {
            upper[c] = BYTE(c - 32);
            lower[c - 32] = BYTE(c);
        }
        for (const auto& p : kSlavicPairs) {
            upper[p[0]] = p[1];
            lower[p[1]] = p[0];
        }
    }
};

const Tables& tables()
{
    // Built on first use, so case folding also works while other files' static objects are still
    // being constructed.
    static const Tables t;
    return t;
}

void AppendUtf8(std::string& out, char32_t u)
{
    if (u < 0x80) {
        out += char(u);
    } else if (u < 0x800) {
        // Six bits go into each following byte: 0x0410 becomes 0xD0, 0x90.
        out += char(0xC0 | (u >> 6));
        out += char(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += char(0xE0 | (u >> 12));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    } else {
        out += char(0xF0 | (u >> 18));
        out += char(0x80 | ((u >> 12) & 0x3F));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    }
}

} // namespace

char16_t ToUnicode(BYTE b)
{
    return b < 0x80 ? char16_t(b) : kHigh[b - 0x80];
}

// Values below 0x80 are the same in both sets. 0x2116 is found at entry 57 and gives 0xB9.
BYTE FromUnicode(char32_t u, BYTE fallback)
{
    if (u < 0x80)
        return BYTE(u);
    // The table is small; a linear scan keeps it in one place.
    for (int i = 0; i < 128; ++i)
        if (kHigh[i] == u)
            return BYTE(0x80 + i);
    return fallback;
}

std::string ToUtf8(const std::string& s)
{
    std::string out;
    // Only an estimate: a Cyrillic letter takes two bytes in UTF-8, but 0x20AC takes three.
    out.reserve(s.size() * 2);
    for (unsigned char c : s)
        AppendUtf8(out, ToUnicode(c));
    return out;
}

std::u16string ToUtf16(const std::string& s)
{
    std::u16string out;
    out.reserve(s.size());
    for (unsigned char c : s)
        out += ToUnicode(c);
    return out;
}

std::string FromUtf8(const std::string& s, char fallback)
{
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = s[i];
        char32_t u = 0;
        size_t n = 0;
        if (c < 0x80) { u = c; n = 1; }
        else if ((c & 0xE0) == 0xC0) { u = c & 0x1F; n = 2; }
        else if ((c & 0xF0) == 0xE0) { u = c & 0x0F; n = 3; }
        else if ((c & 0xF8) == 0xF0) { u = c & 0x07; n = 4; }
        else { out += fallback; ++i; continue; }
        // A sequence cut off by the end of the text gives a single fallback, and the remaining
        // bytes are dropped.
        if (i + n > s.size()) { out += fallback; break; }
        bool ok = true;
        for (size_t k = 1; k < n; ++k) {
            unsigned char cc = s[i + k];
            if ((cc & 0xC0) != 0x80) { ok = false; break; }
            u = (u << 6) | (cc & 0x3F);
        }
        // Steps over the lead byte alone, so the byte that broke the sequence is read again: 0xD0
        // followed by 'A' gives the fallback and then 'A'.
        if (!ok) { out += fallback; ++i; continue; }
        out += char(FromUnicode(u, BYTE(fallback)));
        i += n;
    }
    return out;
}

std::string FromUtf16(const std::u16string& s, char fallback)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t u = s[i];
        // The pair is consumed as one character and gives one fallback, not two. A lone surrogate
        // is not in the table and ends up as the fallback as well.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < s.size()) {
            // Surrogate pairs have no cp1251 byte.
            ++i;
            out += fallback;
            continue;
        }
        out += char(FromUnicode(u, BYTE(fallback)));
    }
    return out;
}

BYTE ToUpper(BYTE b) { return tables().upper[b]; }
BYTE ToLower(BYTE b) { return tables().lower[b]; }

} // namespace cp1251
