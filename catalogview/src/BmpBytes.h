// Pictures the module draws itself, stored as bitmap resources.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/Types.h"

namespace CatalogView {

// The bytes of a 32-bit BMP file of 0x00RRGGBB pixels given rows top-down.
std::vector<BYTE> BmpBytes(const std::vector<uint32_t>& pixels, int width, int height);

}  // namespace CatalogView
