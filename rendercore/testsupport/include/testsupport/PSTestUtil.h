// Helpers of the PostScript tests: temporary files and rendering PostScript
// with Ghostscript into pixels.
#pragma once

#include <string>
#include <vector>

#include "framework/Types.h"
#include "testsupport/Picture.h"

namespace pstest {

// A fresh file path in a temporary folder of this test program.
std::string TempPath(const std::string& name);
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);
// The body of an output file: what follows the prolog, CR LF kept.
std::string BodyOf(const std::string& file);
// The text with every CR LF turned into LF (checking that no lone LF is left).
std::string Unix(const std::string& text, bool* onlyCRLF = nullptr);

using Raster = testsupport::Picture;

// Renders a PostScript file with Ghostscript (no antialiasing) into a raster
// of width x height pixels at dpi whose top edge is `top` centimetres above
// the bottom of the page; "showpage" is appended. Empty raster on failure.
Raster RenderPS(const std::string& file, int width, int height, double dpi, double top = 30.0);
// Writes <name>.png into the test output folder, scaled up by zoom.
void SavePng(const Raster& raster, const std::string& name, int zoom = 1);

} // namespace pstest
