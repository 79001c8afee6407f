#include <gtest/gtest.h>
TEST(SampleLibrary, Placeholder) {}
