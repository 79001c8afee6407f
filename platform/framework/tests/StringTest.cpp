// Code page 1251 conversions (checked against glibc iconv), case folding and CString.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>

#include "framework/CString.h"
#include "framework/Codepage.h"

namespace {

// Compares the cp1251 conversions with what iconv gives, then checks case folding, CString editing
// and the rounding of MulDiv. This helper converts a whole string and returns a marker text when
// iconv is unavailable or refuses the input, so a failure shows as a mismatch instead of an empty
// result. The remaining tests use fixed examples with known answers.
std::string Iconv(const char* to, const char* from, const std::string& in)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == (iconv_t)-1)
        return "<no iconv>";
    // Four bytes for each input byte is more than enough, since cp1251 characters take at most
    // three in UTF-8.
    std::string out(in.size() * 4 + 4, '\0');
    char* src = const_cast<char*>(in.data());
    size_t left = in.size(), room = out.size();
    char* dst = &out[0];
    size_t r = iconv(cd, &src, &left, &dst, &room);
    iconv_close(cd);
    if (r == size_t(-1))
        return "<error>";
    // iconv lowers room by what it wrote, so the difference is the length of the result.
    out.resize(out.size() - room);
    return out;
}

TEST(Cp1251, EveryByteMatchesIconvBothWays)
{
    for (int b = 1; b < 256; ++b) {
        if (b == 0x98)
            continue; // unassigned in cp1251; iconv refuses it
        std::string one(1, char(b));
        std::string utf8 = Iconv("UTF-8", "CP1251", one);
        EXPECT_EQ(cp1251::ToUtf8(one), utf8) << "byte " << b;
        EXPECT_EQ(cp1251::FromUtf8(utf8), one) << "byte " << b;
    }
}

TEST(Cp1251, Utf16RoundTripAndFallback)
{
    std::string text = "Ошибка чтения файла ЁёЇї";
    std::u16string wide = cp1251::ToUtf16(text);
    // Each cp1251 byte becomes exactly one UTF-16 unit, so the lengths agree.
    EXPECT_EQ(wide.size(), text.size());
    EXPECT_EQ(cp1251::FromUtf16(wide), text);
    EXPECT_EQ(cp1251::FromUtf16(u"\u4E2D"), "?");
    // The three bytes form one character that cp1251 lacks, so they give one question mark, not
    // three.
    EXPECT_EQ(cp1251::FromUtf8("\xE4\xB8\xAD"), "?");
    EXPECT_EQ(cp1251::FromUtf8("\xD0"), "?"); // truncated sequence
}

TEST(Cp1251, CaseFoldingTable)
{
    // Case pairs do not share one distance: 0xE0 and 0xC0 differ by 0x20, 0xB8 and 0xA8 by 0x10,
    // 0xB3 and 0xB2 by 1. A fixed offset would therefore fail outside the main alphabet.
    struct Case { BYTE lower, upper; } cases[] = {
        {'a', 'A'}, {'z', 'Z'}, {0xE0, 0xC0} /* а А */, {0xFF, 0xDF} /* я Я */,
        {0xB8, 0xA8} /* ё Ё */, {0xBF, 0xAF} /* ї Ї */, {0xB3, 0xB2} /* і І */, {0x90, 0x80} /* ђ Ђ */,
    };
    for (auto c : cases) {
        EXPECT_EQ(cp1251::ToUpper(c.lower), c.upper);
        EXPECT_EQ(cp1251::ToLower(c.upper), c.lower);
    }
    EXPECT_EQ(cp1251::ToUpper('1'), '1');
    EXPECT_EQ(cp1251::ToUpper(0xB9), 0xB9); // № has no case
}

TEST(CStringTest, CompareNoCaseFoldsCyrillicAndYo)
{
    EXPECT_EQ(CString("Ёлка").CompareNoCase("ёЛКА"), 0);
    EXPECT_EQ(CString("Main").CompareNoCase("MAIN"), 0);
    // Folding changes case only; Ё and Е remain different letters.
    EXPECT_NE(CString("Ёлка").CompareNoCase("Елка"), 0);
    CString s("Юрский");
    s.MakeUpper();
    EXPECT_EQ(s, "ЮРСКИЙ");
}

TEST(CStringTest, EditingAndSearching)
{
    CString s("  J_2bt  ");
    s.Trim();
    EXPECT_EQ(s, "J_2bt");
    EXPECT_EQ(s.Find('_'), 1);
    EXPECT_EQ(s.Find("bt"), 3);
    EXPECT_EQ(s.Mid(2), "2bt");
    // A start past the end gives an empty string, not an error.
    EXPECT_EQ(s.Mid(10), "");
    EXPECT_EQ(s.Left(1) + s.Right(2), "Jbt");
    EXPECT_EQ(s.ReverseFind('t'), 4);
    CString r("%a%%a%");
    // The new text contains the searched text. A count of 2 shows that the search goes on after
    // each insertion and does not scan it again.
    EXPECT_EQ(r.Replace("%a%", "x%a%"), 2);
    EXPECT_EQ(r, "x%a%x%a%");
    CString f;
    f.Format("REF[%06d] %s", 42, "Юра");
    EXPECT_EQ(f, "REF[000042] Юра");
    int pos = 0;
    CString list("a;;b");
    EXPECT_EQ(list.Tokenize(";", pos), "a");
    // The empty piece between the two semicolons is skipped. pos carries the place between calls
    // and becomes -1 once no token is left.
    EXPECT_EQ(list.Tokenize(";", pos), "b");
    EXPECT_EQ(list.Tokenize(";", pos), "");
    EXPECT_EQ(pos, -1);
}

TEST(CStringTest, BufferAccess)
{
    CString s;
    char* p = s.GetBuffer(10);
    std::strcpy(p, "abc");
    // Called without a length, it takes the text up to the terminator, so the buffer must be
    // terminated first.
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_EQ(s, "abc");
}

TEST(MulDivTest, RoundsHalfAwayFromZero)
{
    // 3*1/2 = 1.5 gives 2 and -1.5 gives -2; 100*254/96 = 264.58 gives 265. A zero divisor and a
    // result too large for an int both return -1.
    struct Case { int a, b, c, want; } cases[] = {
        {3, 1, 2, 2}, {-3, 1, 2, -2}, {5, 2, 4, 3}, {1, 1, 3, 0}, {2, 1, 3, 1},
        {100, 254, 96, 265}, {1, 1, 0, -1}, {INT32_MAX, 2, 1, -1}, {-7, 1, -2, 4},
    };
    for (auto c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.want) << c.a << "*" << c.b << "/" << c.c;
}

} // namespace
