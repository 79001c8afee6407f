// Pictures as rows of pixels, read from and written to PNG files, and compared
// pixel for pixel. Drawing is not antialiased and is deterministic, so two
// pictures of the same drawing match exactly; a test may allow a small, stated
// number of differing pixels (a budget) where a glyph's edge pixels come from
// the font rasteriser.
#pragma once

#include <string>
#include <vector>

#include "framework/Types.h"

namespace testsupport {

struct Picture {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;  // rows from the top, 0x00BBGGRR
    COLORREF At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Empty picture when the file cannot be read.
Picture ReadPng(const std::string& path);
bool WritePng(const std::string& path, const Picture& picture);
// Each pixel as a zoom x zoom block, for people to look at.
Picture Zoom(const Picture& picture, int zoom);
// Pixels that differ (all of them, plus one, when the sizes differ); the
// difference image marks them red over a faded copy of the expected picture.
int CountDifferences(const Picture& got, const Picture& expected, Picture* difference);
// Compares got with expected: at most budget pixels may differ. Writes
// <name>.png into the test output folder and, when any pixel differs,
// <name>-diff.png (enlarged). Empty when they match, else why not.
std::string ComparePictures(const Picture& got, const Picture& expected, const std::string& name, int budget = 0);
// Compares got with the reference picture <folder>/<name>.png in the same way.
// With NOMRA_UPDATE_REFERENCE set the reference is rewritten instead.
std::string CompareWithReferenceFile(const Picture& got, const std::string& folder, const std::string& name,
                                     int budget = 0);

} // namespace testsupport
