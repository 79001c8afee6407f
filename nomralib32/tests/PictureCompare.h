// Pictures compared with reference PNGs kept in the source tree: a pixel may
// differ where the other picture has its colour within one pixel (edges that
// moved by one pixel). A failing comparison writes the picture and a
// difference image under $NOMRA_TEST_OUTPUT.
#pragma once

#include <string>
#include <vector>

#include "framework/Types.h"

struct Picture {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Empty picture when the file cannot be read.
Picture ReadPng(const std::string& path);
bool WritePng(const std::string& path, const Picture& picture);
// Pixels that differ beyond the one-pixel tolerance; the difference image
// marks them red over a faded copy of the reference.
int CountDifferences(const Picture& got, const Picture& reference, Picture* difference);
// Each pixel as a zoom x zoom block, for people to look at.
Picture Zoom(const Picture& p, int zoom);
std::string TestOutputPath(const std::string& name);
