// Code-page conversion: glibc iconv is the oracle wherever a byte has the same
// character in both code pages; the look-alike rows are checked one by one.
#include <gtest/gtest.h>
#include <iconv.h>

#include <set>
#include <string>

#include "dbfaccess/Encoder.h"

namespace {

// One byte through iconv, or -1 when the target code page lacks the character.
int IconvByte(const char* to, const char* from, int b)
{
    // A converter that iconv lacks gets its own code, -2, so that the tests can assert on it and
    // not take it for a character without a counterpart.
    iconv_t cd = iconv_open(to, from);
    if (cd == (iconv_t)-1)
        return -2;
    char in = char(b), out[8];
    char* src = &in;
    char* dst = out;
    size_t left = 1, room = sizeof out;
    size_t r = iconv(cd, &src, &left, &dst, &room);
    iconv_close(cd);
    // `room` starts at 8, so exactly one output byte leaves 7. A failed conversion or any other
    // output length gives -1, with `cd` already closed.
    if (r == size_t(-1) || room != sizeof out - 1)
        return -1;
    return (unsigned char)out[0];
}

// Encode works in place on a one-byte buffer. The cast to unsigned char keeps results of 0x80 and
// above positive, so they compare equal to values such as 0xCF.
int EncodeByte(unsigned page, int b)
{
    CEncoder e(page);
    char c = char(b);
    e.Encode(&c, 1);
    return (unsigned char)c;
}

int DecodeByte(unsigned page, int b)
{
    CEncoder e(page);
    char c = char(b);
    e.Decode(&c, 1);
    return (unsigned char)c;
}

std::string Bytes(std::initializer_list<int> list)
{
    std::string s;
    for (int b : list)
        s += char(b);
    return s;
}

// File bytes of code page 866 whose character Windows-1251 also has.
std::set<int> SameCharacter866()
{
    // 48 + 25 + 4 gives 77 bytes. The other 51 of the upper half belong to the look-alike rows,
    // and the tests for page 866 depend on this split.
    std::set<int> s;
    for (int b = 0x80; b <= 0xAF; ++b)
        s.insert(b);
    for (int b = 0xE0; b <= 0xF8; ++b)
        s.insert(b);
    for (int b : {0xFA, 0xFC, 0xFD, 0xFF})
        s.insert(b);
    return s;
}

TEST(Encoder, Page866MatchesIconvForSharedCharacters)
{
    const std::set<int> same = SameCharacter866();
    for (int b = 0x80; b < 0x100; ++b) {
        int oracle = IconvByte("CP1251", "CP866", b);
        ASSERT_NE(oracle, -2) << "iconv lacks CP866";
        // iconv finds a Windows-1251 byte exactly for the bytes the table keeps.
        EXPECT_EQ(oracle >= 0, same.count(b) == 1) << std::hex << b;
        if (oracle >= 0) {
            EXPECT_EQ(EncodeByte(1, b), oracle) << std::hex << b;
            EXPECT_EQ(DecodeByte(1, oracle), b) << std::hex << b;
        }
    }
}

TEST(Encoder, Page866LookAlikes)
{
    // `from` and `to` are both included, so {0xB0, 0xB2, 0x2D} checks three file bytes.
    struct Row {
        int from, to, windows;
    };
    const Row rows[] = {
        {0xB0, 0xB2, 0x2D}, {0xB3, 0xB3, 0xA6}, {0xB4, 0xB4, 0x2B}, {0xB5, 0xB6, 0xA6},
        {0xB7, 0xB8, 0xAC}, {0xB9, 0xBA, 0xA6}, {0xBB, 0xBB, 0xAC}, {0xBC, 0xBE, 0x2D},
        {0xBF, 0xBF, 0xAC}, {0xC0, 0xC0, 0x4C}, {0xC1, 0xC1, 0x2B}, {0xC2, 0xC2, 0x54},
        {0xC3, 0xC3, 0x2B}, {0xC4, 0xC4, 0x2D}, {0xC5, 0xC5, 0x2B}, {0xC6, 0xC7, 0xA6},
        {0xC8, 0xC8, 0x4C}, {0xC9, 0xC9, 0xE3}, {0xCA, 0xCA, 0xA6}, {0xCB, 0xCB, 0x54},
        {0xCC, 0xCC, 0xA6}, {0xCD, 0xCD, 0x3D}, {0xCE, 0xCE, 0x2B}, {0xCF, 0xD0, 0xA6},
        {0xD1, 0xD2, 0x54}, {0xD3, 0xD4, 0x4C}, {0xD5, 0xD5, 0x2D}, {0xD6, 0xD6, 0xE3},
        {0xD7, 0xD8, 0x2B}, {0xD9, 0xDC, 0x2D}, {0xDD, 0xDE, 0xA6}, {0xDF, 0xDF, 0x2D},
        {0xF9, 0xF9, 0x95}, {0xFB, 0xFB, 0x76}, {0xFE, 0xFE, 0xA6},
    };
    int covered = 0;
    for (const Row& r : rows)
        for (int b = r.from; b <= r.to; ++b, ++covered)
            EXPECT_EQ(EncodeByte(1, b), r.windows) << std::hex << b;
    // The rows hold 51 bytes: 0xB0 to 0xDF, then 0xF9, 0xFB and 0xFE. With the 77 shared ones this
    // makes 128, so dropping a row breaks the sum.
    EXPECT_EQ(covered + int(SameCharacter866().size()), 128);
}

TEST(Encoder, Page866DecodeTakesTheFirstFileByte)
{
    // Shared look-alikes go back to the lowest file byte; the bullet and the
    // no-break space have their own.
    const std::pair<int, int> rows[] = {{0xA6, 0xB3}, {0xAC, 0xB7}, {0xE3, 0xA3}, {0x95, 0xF9}, {0xA0, 0xFF}};
    for (auto r : rows)
        EXPECT_EQ(DecodeByte(1, r.first), r.second) << std::hex << r.first;

    // Windows-1251 bytes that no file byte of page 866 encodes to. 0x95 is skipped between the
    // first two ranges because it decodes to 0xF9.
    std::set<int> missing;
    for (int b = 0x80; b <= 0x94; ++b)
        missing.insert(b);
    for (int b = 0x96; b <= 0x9F; ++b)
        missing.insert(b);
    for (int b : {0xA3, 0xA5, 0xA7, 0xA9, 0xAB, 0xAD, 0xAE})
        missing.insert(b);
    for (int b = 0xB1; b <= 0xB6; ++b)
        missing.insert(b);
    for (int b = 0xBB; b <= 0xBE; ++b)
        missing.insert(b);
    // A byte absent from the set fails as surely as one listed wrongly, so the set has to be
    // exact.
    for (int b = 0x80; b < 0x100; ++b) {
        if (missing.count(b))
            EXPECT_EQ(DecodeByte(1, b), '?') << std::hex << b;
        else
            EXPECT_NE(DecodeByte(1, b), '?') << std::hex << b;
    }
}

TEST(Encoder, Page8859_5LettersMatchIconvAndTheRestIsQuestionMark)
{
    for (int b = 0x80; b < 0x100; ++b) {
        // These are 65 file bytes. 0xA1 is not among them and must become a question mark.
        bool letter = (b >= 0xB0 && b <= 0xEF) || b == 0xF1;
        if (letter) {
            int oracle = IconvByte("CP1251", "ISO-8859-5", b);
            ASSERT_GE(oracle, 0) << std::hex << b;
            EXPECT_EQ(EncodeByte(3, b), oracle) << std::hex << b;
            EXPECT_EQ(DecodeByte(3, oracle), b) << std::hex << b;
        } else {
            EXPECT_EQ(EncodeByte(3, b), '?') << std::hex << b;
        }
    }
    for (int b = 0x80; b < 0x100; ++b) {
        // The 65 Windows-1251 values that the letters above encode to, 0xB8 being the partner of
        // 0xF1. A negative result from iconv would fail the comparison, as DecodeByte returns 0 to
        // 255.
        bool kept = b >= 0xC0 || b == 0xB8;
        if (kept)
            EXPECT_EQ(DecodeByte(3, b), IconvByte("ISO-8859-5", "CP1251", b)) << std::hex << b;
        else
            EXPECT_EQ(DecodeByte(3, b), '?') << std::hex << b;
    }
}

TEST(Encoder, WordsAndSingleBytes)
{
    struct Case {
        unsigned page;
        std::string file, windows;
    };
    const Case cases[] = {
        {1, Bytes({0x8F, 0xE0, 0xA8}), Bytes({0xCF, 0xF0, 0xE8})}, // П р и
        {3, Bytes({0xBF, 0xE0, 0xD8}), Bytes({0xCF, 0xF0, 0xE8})},
    };
    for (const Case& c : cases) {
        std::string s = c.file;
        CEncoder(c.page).Encode(&s[0], int(s.size()));
        EXPECT_EQ(s, c.windows) << c.page;
        CEncoder(c.page).Decode(&s[0], int(s.size()));
        EXPECT_EQ(s, c.file) << c.page;
    }
    // Look-alikes do not survive a round trip: 0xC9 encodes to 0xE3, which decodes to 0xA3, the
    // lowest file byte that shares it.
    EXPECT_EQ(EncodeByte(1, 0xC9), 0xE3);
    EXPECT_EQ(DecodeByte(1, 0xE3), 0xA3);
    EXPECT_EQ(DecodeByte(3, 0xA8), '?');
    EXPECT_EQ(EncodeByte(3, 0xA1), '?');
}

TEST(Encoder, PagesWithoutTablesAndLowBytes)
{
    // Without a table a page passes all 256 values through unchanged, whereas pages 1 and 3 must
    // do so for the lower half.
    for (unsigned page : {0u, 2u, 4u, 1251u}) {
        for (int b = 0; b < 0x100; ++b) {
            EXPECT_EQ(EncodeByte(page, b), b) << page << " " << b;
            EXPECT_EQ(DecodeByte(page, b), b) << page << " " << b;
        }
    }
    for (unsigned page : {1u, 3u})
        for (int b = 0; b < 0x80; ++b) {
            EXPECT_EQ(EncodeByte(page, b), b);
            EXPECT_EQ(DecodeByte(page, b), b);
        }
}

TEST(Encoder, CopiesAndSetPageCarryThePage)
{
    CEncoder dos(1);
    CEncoder copy(dos);
    CEncoder assigned;
    assigned = dos;
    char a = char(0x8F), b = char(0x8F);
    copy.Encode(&a, 1);
    assigned.Encode(&b, 1);
    EXPECT_EQ((unsigned char)a, 0xCF);
    EXPECT_EQ((unsigned char)b, 0xCF);
    assigned.SetPage(0);
    // The earlier Encode overwrote `b`, so it is loaded again. With page 0 it must stay 0x8F,
    // which shows that SetPage replaced the page taken from `dos`.
    b = char(0x8F);
    assigned.Encode(&b, 1);
    EXPECT_EQ((unsigned char)b, 0x8F);
}

} // namespace
