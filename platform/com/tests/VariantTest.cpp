/*
 * Checks the variant functions against the platform's rules for layout, ownership and error codes.
 * Each test builds its variants by hand, setting the type tag and then the matching union member,
 * and passes them to VariantClear, VariantCopy or VariantCopyInd. Ownership shows in two ways:
 * strings and arrays are read from the copy after the source is cleared, and interface pointers go
 * through a counting stub whose total must come back to zero.
 */
#include <cstddef>
#include <cstring>

#include <gtest/gtest.h>

#include "com/SafeArray.h"
#include "com/Variant.h"

namespace {

// Counts references, to see copies and clears add and drop them.
struct Counted : IUnknown {
    // Starts at 1 for the reference that a variant takes over when the pointer is simply assigned
    // to it.
    ULONG refs = 1;
    HRESULT QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    // Only counts and never deletes, so the object can live on the stack and be inspected after
    // its last release.
    ULONG Release() override { return --refs; }
};

} // namespace

TEST(Variant, LayoutMatchesThePlatform)
{
    EXPECT_EQ(sizeof(VARIANT), 16u);
    EXPECT_EQ(offsetof(VARIANT, vt), 0u);
    EXPECT_EQ(offsetof(VARIANT, wReserved1), 2u);
    EXPECT_EQ(offsetof(VARIANT, lVal), 8u);
    EXPECT_EQ(offsetof(VARIANT, dblVal), 8u);
    EXPECT_EQ(offsetof(DECIMAL, scale), 2u);
    EXPECT_EQ(offsetof(DECIMAL, sign), 3u);
    EXPECT_EQ(offsetof(DECIMAL, Hi32), 4u);
    EXPECT_EQ(offsetof(DECIMAL, Lo64), 8u);
    EXPECT_EQ(offsetof(DECIMAL, Mid32), 12u);
    // The decimal's reserved word is the variant's type.
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DECIMAL;
    // Written through vt and read back through the decimal: both names cover the same two bytes at
    // offset 0.
    EXPECT_EQ(v.decVal.wReserved, VT_DECIMAL);
}

TEST(Variant, ClearFreesAndEmpties)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(u"x");
    EXPECT_EQ(VariantClear(&v), S_OK);
    EXPECT_EQ(v.vt, VT_EMPTY);

    Counted c;
    v.vt = VT_UNKNOWN;
    // No AddRef here: the variant takes over the initial reference, so one clear brings the count
    // from 1 to 0.
    v.punkVal = &c;
    EXPECT_EQ(VariantClear(&v), S_OK);
    EXPECT_EQ(c.refs, 0u);

    v.vt = 15;  // no such type
    EXPECT_EQ(VariantClear(&v), DISP_E_BADVARTYPE);
    // A refused clear must leave the type as it was instead of marking the variant empty.
    EXPECT_EQ(v.vt, 15);
}

TEST(Variant, CopyIsDeep)
{
    VARIANT a, b;
    VariantInit(&a);
    VariantInit(&b);
    a.vt = VT_BSTR;
    a.bstrVal = SysAllocString(u"text");
    ASSERT_EQ(VariantCopy(&b, &a), S_OK);
    EXPECT_NE(a.bstrVal, b.bstrVal);
    EXPECT_EQ(std::u16string(b.bstrVal), u"text");
    // The source goes first: if the copy shared its buffer, the next read would touch freed
    // memory.
    VariantClear(&a);
    EXPECT_EQ(std::u16string(b.bstrVal), u"text");
    VariantClear(&b);

    Counted c;
    a.vt = VT_UNKNOWN;
    a.punkVal = &c;
    ASSERT_EQ(VariantCopy(&b, &a), S_OK);
    // The initial reference plus one added by the copy; the two clears below drop both.
    EXPECT_EQ(c.refs, 2u);
    VariantClear(&b);
    VariantClear(&a);
    EXPECT_EQ(c.refs, 0u);
}

TEST(Variant, CopyKeepsAllSixteenBytesOfADecimal)
{
    VARIANT a, b;
    VariantInit(&a);
    VariantInit(&b);
    a.decVal.Hi32 = 7;
    a.decVal.Lo64 = 0x1122334455667788ull;
    a.decVal.signscale = 0x0203;
    a.vt = VT_DECIMAL;
    ASSERT_EQ(VariantCopy(&b, &a), S_OK);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof(VARIANT)), 0);
}

TEST(Variant, CopyOfArray)
{
    VARIANT a, b;
    VariantInit(&a);
    VariantInit(&b);
    a.vt = VT_ARRAY | VT_BSTR;
    a.parray = SafeArrayCreateVector(VT_BSTR, 0, 2);
    // The vector has elements 0 and 1, so this fills the last one and leaves element 0 a null
    // string.
    LONG i = 1;
    BSTR s = SysAllocString(u"two");
    ASSERT_EQ(SafeArrayPutElement(a.parray, &i, s), S_OK);
    // The array stored its own copy of the string, so the local one still has to be freed.
    SysFreeString(s);
    ASSERT_EQ(VariantCopy(&b, &a), S_OK);
    EXPECT_NE(a.parray, b.parray);
    VariantClear(&a);
    // SafeArrayGetElement hands out a fresh copy of the string, which the caller frees.
    BSTR got = nullptr;
    ASSERT_EQ(SafeArrayGetElement(b.parray, &i, &got), S_OK);
    EXPECT_EQ(std::u16string(got), u"two");
    SysFreeString(got);
    VariantClear(&b);
}

TEST(Variant, CopyIndFollowsReferences)
{
    LONG n = 42;
    VARIANT r, out;
    VariantInit(&r);
    VariantInit(&out);
    r.vt = VT_I4 | VT_BYREF;
    r.plVal = &n;
    ASSERT_EQ(VariantCopy(&out, &r), S_OK);
    // A plain copy keeps the reference and still points at n; only the indirect copy below fetches
    // the value 42.
    EXPECT_EQ(out.vt, VT_I4 | VT_BYREF);
    ASSERT_EQ(VariantCopyInd(&out, &r), S_OK);
    EXPECT_EQ(out.vt, VT_I4);
    EXPECT_EQ(out.lVal, 42);

    VARIANT inner;
    VariantInit(&inner);
    inner.vt = VT_BSTR;
    inner.bstrVal = SysAllocString(u"in");
    r.vt = VT_VARIANT | VT_BYREF;
    r.pvarVal = &inner;
    ASSERT_EQ(VariantCopyInd(&out, &r), S_OK);
    EXPECT_EQ(out.vt, VT_BSTR);
    // Following the reference also duplicates the string, so out and inner are each cleared. r
    // owns nothing and needs no clear.
    EXPECT_NE(out.bstrVal, inner.bstrVal);
    VariantClear(&out);
    VariantClear(&inner);
}
