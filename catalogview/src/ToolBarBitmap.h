// The catalog toolbar's image strip (seven 16 x 16 images in button order) as
// the bytes of an uncompressed 32-bit BMP, drawn from the pictures in code.
#pragma once

#include <vector>

#include "ui/WinDefs.h"

const std::vector<BYTE>& CatalogToolBarBitmap();
