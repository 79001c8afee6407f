/*
 * Drives the SAFEARRAY functions from creation through element access to destruction, mostly on
 * one-dimensional vectors and once on a two-dimensional array. Elements go in and out by copy,
 * addressed by indices that start at the array's own lower bound. The tests also pin down the
 * error codes for bad indices and wrong lock order, and the null result for arrays that cannot be
 * made.
 */
#include <gtest/gtest.h>

#include "com/SafeArray.h"

TEST(SafeArray, VectorBoundsAndElements)
{
    SAFEARRAY* psa = SafeArrayCreateVector(VT_I4, 5, 3);
    ASSERT_NE(psa, nullptr);
    EXPECT_EQ(SafeArrayGetDim(psa), 1u);
    EXPECT_EQ(SafeArrayGetElemsize(psa), 4u);
    VARTYPE vt = 0;
    ASSERT_EQ(SafeArrayGetVartype(psa, &vt), S_OK);
    EXPECT_EQ(vt, VT_I4);
    LONG lo = 0, hi = 0;
    ASSERT_EQ(SafeArrayGetLBound(psa, 1, &lo), S_OK);
    ASSERT_EQ(SafeArrayGetUBound(psa, 1, &hi), S_OK);
    EXPECT_EQ(lo, 5);
    // Upper bound is inclusive: 5 + 3 - 1 = 7.
    EXPECT_EQ(hi, 7);
    // Dimensions are numbered from 1, so 2 does not exist in a vector.
    EXPECT_EQ(SafeArrayGetLBound(psa, 2, &lo), DISP_E_BADINDEX);

    for (LONG i = 5; i <= 7; ++i) {
        const LONG value = i * 10;
        ASSERT_EQ(SafeArrayPutElement(psa, &i, &value), S_OK);
    }
    LONG i = 6, got = 0;
    ASSERT_EQ(SafeArrayGetElement(psa, &i, &got), S_OK);
    EXPECT_EQ(got, 60);
    // The nearest indices outside 5..7 on either side.
    for (LONG bad : {4, 8}) {
        EXPECT_EQ(SafeArrayGetElement(psa, &bad, &got), DISP_E_BADINDEX);
        EXPECT_EQ(SafeArrayPutElement(psa, &bad, &got), DISP_E_BADINDEX);
    }
    EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
}

TEST(SafeArray, EmptyVector)
{
    SAFEARRAY* psa = SafeArrayCreateVector(VT_VARIANT, 0, 0);
    ASSERT_NE(psa, nullptr);
    LONG lo = 1, hi = 1;
    SafeArrayGetLBound(psa, 1, &lo);
    SafeArrayGetUBound(psa, 1, &hi);
    EXPECT_EQ(lo, 0);
    // With no elements the upper bound falls one below the lower: 0 + 0 - 1 = -1.
    EXPECT_EQ(hi, -1);
    LONG i = 0;
    VARIANT v;
    VariantInit(&v);
    EXPECT_EQ(SafeArrayGetElement(psa, &i, &v), DISP_E_BADINDEX);
    SafeArrayDestroy(psa);
}

TEST(SafeArray, VariantElementsAreCopies)
{
    SAFEARRAY* psa = SafeArrayCreateVector(VT_VARIANT, 0, 2);
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(u"abc");
    LONG i = 1;
    ASSERT_EQ(SafeArrayPutElement(psa, &i, &v), S_OK);
    VariantClear(&v);
    // Putting again frees the old element (the sanitizer sees a leak otherwise).
    VARIANT w;
    VariantInit(&w);
    w.vt = VT_BSTR;
    w.bstrVal = SysAllocString(u"def");
    ASSERT_EQ(SafeArrayPutElement(psa, &i, &w), S_OK);
    // The caller's string is gone before the element is read back, so the "def" found below must
    // be the array's own copy.
    VariantClear(&w);
    VARIANT out;
    VariantInit(&out);
    ASSERT_EQ(SafeArrayGetElement(psa, &i, &out), S_OK);
    EXPECT_EQ(out.vt, VT_BSTR);
    EXPECT_EQ(std::u16string(out.bstrVal), u"def");
    VariantClear(&out);
    SafeArrayDestroy(psa);
}

TEST(SafeArray, LockedArrayIsNotDestroyed)
{
    SAFEARRAY* psa = SafeArrayCreateVector(VT_R8, 0, 1);
    void* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(psa, &data), S_OK);
    static_cast<double*>(data)[0] = 1.5;
    // SafeArrayAccessData holds a lock until the matching SafeArrayUnaccessData, and destroying
    // fails while it is held.
    EXPECT_EQ(SafeArrayDestroy(psa), DISP_E_ARRAYISLOCKED);
    ASSERT_EQ(SafeArrayUnaccessData(psa), S_OK);
    // The lock count is already back at zero, so one more unlock is an error.
    EXPECT_EQ(SafeArrayUnlock(psa), E_UNEXPECTED);
    EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
}

TEST(SafeArray, TwoDimensionsFirstIndexFastest)
{
    SAFEARRAYBOUND b[2] = {{2, 0}, {3, 1}};  // leftmost: 2 elements from 0; then 3 from 1
    SAFEARRAY* psa = SafeArrayCreate(VT_I2, 2, b);
    ASSERT_NE(psa, nullptr);
    LONG lo = 0, hi = 0;
    SafeArrayGetLBound(psa, 2, &lo);
    SafeArrayGetUBound(psa, 2, &hi);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 3);
    // rgIndices[0] pairs with the rightmost dimension.
    LONG idx[2] = {2, 1};
    const SHORT value = 9;
    ASSERT_EQ(SafeArrayPutElement(psa, idx, &value), S_OK);
    // Lower bounds are subtracted first: (2 - 1) + (1 - 0) * 3 gives offset 4, where 3 is the size
    // of the rightmost dimension.
    EXPECT_EQ(static_cast<SHORT*>(psa->pvData)[1 + 1 * 3], 9);
    // 0 lies below the rightmost dimension's lower bound of 1.
    LONG bad[2] = {0, 1};
    EXPECT_EQ(SafeArrayPutElement(psa, bad, &value), DISP_E_BADINDEX);
    SafeArrayDestroy(psa);
}

TEST(SafeArray, RefusesWhatItCannotHold)
{
    EXPECT_EQ(SafeArrayCreateVector(VT_EMPTY, 0, 1), nullptr);
    EXPECT_EQ(SafeArrayCreateVector(VT_I4, 0, 0xFFFFFFFFu), nullptr);
    // 0x10000 * 0x10000 is 2^32 elements, which a 32-bit product would turn into 0.
    SAFEARRAYBOUND b[2] = {{0x10000, 0}, {0x10000, 0}};
    EXPECT_EQ(SafeArrayCreate(VT_VARIANT, 2, b), nullptr);
}
