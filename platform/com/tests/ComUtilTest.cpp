/*
 * Exercises the wrapper classes _bstr_t and _variant_t: narrow text goes to UTF-16 and back, and a
 * failed conversion surfaces as a _com_error carrying the HRESULT instead of a return code.
 */
#include <gtest/gtest.h>

#include "com/ComUtil.h"

TEST(BstrT, CodePageRoundTrip)
{
    _bstr_t b("Привет");
    // Length counts UTF-16 units, not the bytes of the narrow literal.
    EXPECT_EQ(b.length(), 6u);
    EXPECT_EQ(b.GetBSTR()[0], u'\u041F');
    EXPECT_STREQ(static_cast<const char*>(b), "Привет");
    _bstr_t empty;
    EXPECT_STREQ(static_cast<const char*>(empty), "");
    EXPECT_EQ(empty.length(), 0u);
    EXPECT_TRUE(_bstr_t("x") == _bstr_t(u"x"));
}

TEST(VariantT, ConversionsThrowComError)
{
    _variant_t s("12");
    EXPECT_EQ(LONG(s), 12);
    EXPECT_EQ(double(s), 12.0);
    _variant_t bad("abc");
    try {
        (void)LONG(bad);
        FAIL() << "no error";
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), DISP_E_TYPEMISMATCH);
    }
    // 1e10 is above the LONG maximum of 2147483647.
    _variant_t big(1e10);
    EXPECT_THROW((void)LONG(big), _com_error);
}

TEST(VariantT, ToText)
{
    EXPECT_STREQ(static_cast<const char*>(_bstr_t(_variant_t(LONG(5)))), "5");
    EXPECT_STREQ(static_cast<const char*>(_bstr_t(_variant_t(0.25))), "0.25");
    EXPECT_STREQ(static_cast<const char*>(_bstr_t(_variant_t("Текст"))), "Текст");
    EXPECT_STREQ(static_cast<const char*>(_bstr_t(_variant_t())), "");
}

TEST(VariantT, ChangeTypeAndCopies)
{
    _variant_t v("7");
    v.ChangeType(VT_I4);
    EXPECT_EQ(v.vt, VT_I4);
    EXPECT_EQ(v.lVal, 7);
    _variant_t copy(v);
    copy.ChangeType(VT_BSTR);
    EXPECT_EQ(v.vt, VT_I4);
    _variant_t assigned;
    assigned = copy;
    // Different pointers show that assignment duplicated the string, so each variant can free its
    // own.
    EXPECT_NE(assigned.bstrVal, copy.bstrVal);
    _variant_t n;
    n.vt = VT_NULL;
    EXPECT_THROW(n.ChangeType(VT_I4), _com_error);
    // A failed in-place change must leave the old type standing.
    EXPECT_EQ(n.vt, VT_NULL);
}
