// The icons of the catalog tree's nodes: 24 images of 16 x 16 in one strip,
// magenta (0x00FF00FF) where transparent, drawn by this module.
//
//  0 closed folder         1 open folder            2 empty symbol box
//  3 table                 4 stacked tables         5 one-column table
//  6 one-row table         7 symbol box             8 framed table
//  9..14 images 0..5 with a link arrow              15 structure diagram
// 16 marker               17 line                  18 fill
// 19 marker and line over a fill                   20..23 images 16..19 with a link arrow
#pragma once

#include <vector>

#include "framework/Types.h"
#include "ui/ResourceTables.h"

namespace CatalogView {

constexpr int kTreeIconSize = 16;
constexpr int kTreeIconCount = 24;
constexpr COLORREF kTreeIconMask = 0x00FF00FF;
// The bitmap resource the tree pane builds its image list from.
constexpr UINT kTreeIconBitmapId = 113;

// The strip (384 x 16) as 0x00RRGGBB pixels, rows top-down.
const std::vector<uint32_t>& TreeIconPixels();
// The strip as the bytes of a 32-bit BMP file.
const std::vector<BYTE>& TreeIconStripBmp();
// The strip as bitmap resource 113, for the module's resource tables.
const AFX_BINARY_RES& TreeIconResource();

}  // namespace CatalogView
