// The reference comparison catches the faults a loose one let through: every
// reference picture moved by one pixel diagonally, or with every stroke one
// pixel thicker, no longer matches.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "testsupport/Colors.h"
#include "testsupport/ReferencePictures.h"

using namespace testsupport;

namespace {

Picture Shifted(const Picture& p, int dx, int dy)
{
    Picture s{p.width, p.height, std::vector<COLORREF>(p.pixels.size(), kWhite)};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const int u = x - dx, v = y - dy;
            if (u >= 0 && v >= 0 && u < p.width && v < p.height)
                s.pixels[size_t(y) * size_t(p.width) + size_t(x)] = p.At(u, v);
        }
    return s;
}

// Each white pixel takes the colour of an inked neighbour to its left or above.
Picture Thickened(const Picture& p)
{
    Picture t = p;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            if (p.At(x, y) != kWhite)
                continue;
            COLORREF& c = t.pixels[size_t(y) * size_t(p.width) + size_t(x)];
            if (x > 0 && p.At(x - 1, y) != kWhite)
                c = p.At(x - 1, y);
            else if (y > 0 && p.At(x, y - 1) != kWhite)
                c = p.At(x, y - 1);
        }
    return t;
}

TEST(PictureCompare, EveryReferenceMovedOrThickenedIsADifference)
{
    const struct {
        const char* name;
        std::function<Picture(const Picture&)> change;
    } changes[] = {
        {"moved one pixel diagonally", [](const Picture& p) { return Shifted(p, 1, 1); }},
        {"strokes one pixel thicker", Thickened},
    };
    int references = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ReferenceDir())) {
        if (entry.path().extension() != ".png")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        const Picture ref = ReadPng(entry.path().string());
        ASSERT_GT(ref.width, 0);
        EXPECT_EQ(CountDifferences(ref, ref, nullptr), 0);
        for (const auto& c : changes) {
            const Picture changed = c.change(ref);
            if (changed.pixels == ref.pixels)
                continue; // a uniform fill has no stroke to thicken
            // More pixels than any budget a picture test states.
            EXPECT_GT(CountDifferences(changed, ref, nullptr), 10) << c.name;
        }
        ++references;
    }
    EXPECT_GE(references, 15);
}

TEST(PictureCompare, ASingleChangedPixelAndAnotherSizeAreDifferences)
{
    Picture a{3, 2, std::vector<COLORREF>(6, kWhite)};
    Picture b = a;
    b.pixels[4] = RGB(254, 255, 255);
    EXPECT_EQ(CountDifferences(a, b, nullptr), 1);
    Picture wider{4, 2, std::vector<COLORREF>(8, kWhite)};
    EXPECT_GT(CountDifferences(wider, a, nullptr), 8);
}

} // namespace
