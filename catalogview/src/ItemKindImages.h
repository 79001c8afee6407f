// The pictures of non-terminal rows in the symbol list: 36 x 36 images on
// white (white is transparent) in one strip, drawn by this module: 0 a folder
// with a list page (intermediate item), 1 a folder with a table (table item),
// 2 a folder with cubes (reference item); 3 to 5 the placeholders of a marker,
// a line and a fill (the list does not use them).
#pragma once

#include <cstdint>
#include <vector>

#include "framework/Types.h"
#include "ui/ResourceTables.h"

namespace CatalogView {

constexpr int kItemKindSize = 36;
constexpr int kItemKindCount = 6;
constexpr COLORREF kItemKindMask = 0x00FFFFFF;
constexpr UINT kItemKindBitmapId = 106;

// The strip (216 x 36) as 0x00RRGGBB pixels, rows top-down.
const std::vector<uint32_t>& ItemKindPixels();
// The strip as bitmap resource 106, for the module's resource tables.
const AFX_BINARY_RES& ItemKindResource();

}  // namespace CatalogView
