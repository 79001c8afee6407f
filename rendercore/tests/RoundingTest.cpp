// Rounding of the drawing contexts: nearest integer, exact halves toward zero.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "Rounding.h"

namespace {

struct RoundCase {
    double x;
    int expected;
};

TEST(Rounding, HalvesGoTowardZero)
{
    // Halves lose their fraction on both sides of zero: 1.5 gives 1 and -1.5 gives -1, where
    // std::round gives 2 and -2.
    const RoundCase cases[] = {
        {0.5, 0},  {0.7, 1},   {1.5, 1},   {-0.5, 0}, {-0.7, -1}, {-1.5, -1},
        {0.0, 0},  {2.5, 2},   {-2.5, -2}, {2.51, 3}, {-2.51, -3}, {0.49, 0},
    };
    for (const RoundCase& c : cases)
        EXPECT_EQ(RenderCore::RoundHalfTowardZero(c.x), c.expected) << c.x;
}

TEST(Rounding, OutOfRangeIsClampedNotUndefined)
{
    // Converting a double outside the int range is undefined in C++, so the limits are returned
    // instead. NaN has no nearest integer and gives 0.
    EXPECT_EQ(RenderCore::RoundHalfTowardZero(1e300), INT_MAX);
    EXPECT_EQ(RenderCore::RoundHalfTowardZero(-1e300), INT_MIN);
    EXPECT_EQ(RenderCore::RoundHalfTowardZero(std::nan("")), 0);
}

} // namespace
