// Pictures compared with reference PNGs kept in the source tree. Drawing is
// not antialiased and is deterministic, so a picture matches its reference
// pixel for pixel; a test may allow a small, stated number of differing
// pixels (a budget) where a glyph's edge pixels come from the font rasteriser.
// A failing comparison writes the picture and a difference image under
// $NOMRA_TEST_OUTPUT.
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
// Pixels that differ (all of them, plus one, when the sizes differ); the
// difference image marks them red over a faded copy of the reference.
int CountDifferences(const Picture& got, const Picture& reference, Picture* difference);
// Compares got with tests/reference/<name>.png: at most budget pixels may
// differ. Writes <name>.png and, on a mismatch, <name>-diff.png under
// $NOMRA_TEST_OUTPUT. Empty when they match, else why not. With
// NOMRA_UPDATE_REFERENCE set the reference is rewritten instead.
std::string CompareWithReference(const Picture& got, const std::string& name, int budget = 0);
// The folder of the reference pictures.
std::string ReferenceDir();
// Each pixel as a zoom x zoom block, for people to look at.
Picture Zoom(const Picture& p, int zoom);
std::string TestOutputPath(const std::string& name);
