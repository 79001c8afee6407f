/*
 * Checks the BSTR allocation functions through the memory they hand back: a byte count in front of
 * the text, a terminator behind it, and lengths read from that count. Each string a test allocates
 * is released again with SysFreeString or by reallocating to null.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "com/BStr.h"

TEST(BStr, LengthPrefixAndTerminator)
{
    BSTR b = SysAllocString(u"Abc");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SysStringLen(b), 3u);
    EXPECT_EQ(SysStringByteLen(b), 6u);
    DWORD prefix;
    // The prefix sits in the four bytes before the text and counts bytes without the terminator: 3
    // units make 6.
    std::memcpy(&prefix, reinterpret_cast<BYTE*>(b) - 4, 4);
    EXPECT_EQ(prefix, 6u);
    EXPECT_EQ(b[3], u'\0');
    SysFreeString(b);
}

TEST(BStr, NullAndEmpty)
{
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(SysStringByteLen(nullptr), 0u);
    SysFreeString(nullptr);
    BSTR e = SysAllocString(u"");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(SysStringLen(e), 0u);
    SysFreeString(e);
}

TEST(BStr, LengthForms)
{
    BSTR z = SysAllocStringLen(nullptr, 4);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(SysStringLen(z), 4u);
    // The loop runs to index 4 to include the terminator after the four zeroed units.
    for (int i = 0; i <= 4; ++i)
        EXPECT_EQ(z[i], 0);
    SysFreeString(z);

    // An embedded NUL is part of the string.
    BSTR n = SysAllocStringLen(u"a\0b", 3);
    EXPECT_EQ(SysStringLen(n), 3u);
    EXPECT_EQ(n[2], u'b');
    SysFreeString(n);

    // An odd byte length counts whole units only, and stays terminated.
    BSTR odd = SysAllocStringByteLen("abc", 3);
    EXPECT_EQ(SysStringByteLen(odd), 3u);
    EXPECT_EQ(SysStringLen(odd), 1u);
    // After three data bytes, bytes 3 and 4 are both zero.
    EXPECT_EQ(reinterpret_cast<const char*>(odd)[3], 0);
    EXPECT_EQ(reinterpret_cast<const char*>(odd)[4], 0);
    SysFreeString(odd);
}

TEST(BStr, HugeLengthsFailInsteadOfWrapping)
{
    EXPECT_EQ(SysAllocStringLen(nullptr, 0xFFFFFFFFu), nullptr);
    EXPECT_EQ(SysAllocStringByteLen(nullptr, 0xFFFFFFFFu), nullptr);
    // Adding just a four-byte prefix to 0xFFFFFFFC would wrap a 32-bit size to 0.
    EXPECT_EQ(SysAllocStringByteLen(nullptr, 0xFFFFFFFCu), nullptr);
}

TEST(BStr, ReAlloc)
{
    BSTR b = SysAllocString(u"hello");
    ASSERT_TRUE(SysReAllocString(&b, u"hi"));
    EXPECT_EQ(std::u16string(b), u"hi");
    // The source may be the old string itself.
    ASSERT_TRUE(SysReAllocStringLen(&b, b, 1));
    EXPECT_EQ(std::u16string(b), u"h");
    ASSERT_TRUE(SysReAllocString(&b, nullptr));
    EXPECT_EQ(b, nullptr);
    EXPECT_FALSE(SysReAllocString(nullptr, u"x"));
}
