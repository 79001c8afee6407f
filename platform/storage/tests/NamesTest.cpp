// Element names: validity and the format's order (length first, then the
// upper-cased UTF-16 units).
#include <gtest/gtest.h>

#include "storage/StorageTypes.h"

using namespace storage;

namespace {

TEST(Names, OrderIsLengthFirstThenFoldedUnits)
{
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int expected;
    } cases[] = {
        {u"Main", u"MAIN", 0},
        {u"main", u"mAiN", 0},
        {u"Карта", u"КАРТА", 0},
        {u"ёлка", u"ЁЛКА", 0},
        {u"ѓїў", u"ЃЇЎ", 0},
        {u"é", u"É", 0},
        {u"Z", u"aa", -1},       // shorter first, whatever the letters
        {u"zz", u"A", 1},
        {u"abc", u"abd", -1},
        {u"a_", u"A^", 1},        // '_' (0x5F) after '^' (0x5E)
        {u"b", u"Я", -1},         // 0x42 < 0x42F
        {u"info_", u"attr_", 1},
    };
    for (const Case& c : cases) {
        int r = CompareNames(c.a, c.b);
        EXPECT_EQ(c.expected, r < 0 ? -1 : r > 0 ? 1 : 0);
        EXPECT_EQ(-c.expected, [&] { int s = CompareNames(c.b, c.a); return s < 0 ? -1 : s > 0 ? 1 : 0; }());
    }
}

TEST(Names, UpcaseCoversCyrillicAndLatin)
{
    for (char16_t c = 0x430; c <= 0x44F; ++c)
        EXPECT_EQ(char16_t(c - 0x20), UpcaseUnit(c));
    struct Pair {
        char16_t lower, upper;
    } pairs[] = {
        {0x451, 0x401}, // ё Ё
        {0x491, 0x490}, // ґ Ґ
        {0x45E, 0x40E}, // ў Ў
        {0xFF, 0x178},  // ÿ Ÿ
        {0xF7, 0xF7},   // ÷ has no case
        {0x142, 0x141}, // ł Ł
        {0x3C2, 0x3A3}, // final sigma
        {0x4CF, 0x4C0}, // palochka
        {0xFF41, 0xFF21},
    };
    for (const Pair& p : pairs)
        EXPECT_EQ(unsigned(p.upper), unsigned(UpcaseUnit(p.lower))) << std::hex << unsigned(p.lower);
    EXPECT_EQ(u'1', UpcaseUnit(u'1'));
}

TEST(Names, Validity)
{
    EXPECT_TRUE(IsValidName(u"info_"));
    EXPECT_TRUE(IsValidName(std::u16string(31, u"ж"[0])));
    EXPECT_TRUE(IsValidName(u"\x05SummaryInformation"));
    EXPECT_FALSE(IsValidName(std::u16string(32, u"ж"[0])));
    EXPECT_FALSE(IsValidName(u""));
    for (const char16_t* bad : {u"a/b", u"a\\b", u"a:b", u"a!b"})
        EXPECT_FALSE(IsValidName(bad));
}

} // namespace
