// The pictures a symbol without graphics shows in the middle of its crossed
// box: 36 x 36 images on white (white is transparent) in one strip, drawn by
// this module: 0 a marker (dots), 1 a line (a line with ticks), 2 an area
// fill (branching boundary lines).
#pragma once

#include <cstdint>
#include <vector>

#include "framework/Types.h"
#include "ui/ResourceTables.h"

namespace CatalogView {

constexpr int kPlaceholderSize = 36;
constexpr int kPlaceholderCount = 3;
constexpr COLORREF kPlaceholderMask = 0x00FFFFFF;
constexpr UINT kPlaceholderBitmapId = 114;
// The colour the pictures are drawn in.
constexpr COLORREF kPlaceholderInk = RGB(80, 80, 96);

// The strip (108 x 36) as 0x00RRGGBB pixels, rows top-down.
const std::vector<uint32_t>& PlaceholderPixels();
// The strip as bitmap resource 114, for the module's resource tables.
const AFX_BINARY_RES& PlaceholderResource();

}  // namespace CatalogView
