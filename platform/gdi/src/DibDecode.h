// Device-independent bitmaps decoded from their header, palette and bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gdi/Gdi.h"

namespace gdi {

// Decodes a device-independent bitmap into top-down 0x00RRGGBB pixels. The bits
// are checked against bitsSize; false for headers it cannot handle.
// infoSize bounds the header and palette (SIZE_MAX when the caller cannot tell).
bool DecodeDib(const BITMAPINFO* info, size_t infoSize, const void* bits, size_t bitsSize, int usage,
               std::vector<uint32_t>& out, int& width, int& height);
// Bytes of pixel data a DIB header describes; 0 when the header is unusable.
size_t DibImageSize(const BITMAPINFOHEADER& h);
int DibPaletteCount(const BITMAPINFOHEADER& h);

}  // namespace gdi
