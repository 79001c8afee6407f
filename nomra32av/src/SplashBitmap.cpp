/*
 * Draws the splash picture in code and returns it as a complete 24-bit BMP file in memory.
 * ColourAt decides each pixel, MakeBitmap writes the headers and rows through the little-endian
 * helpers, and SplashBitmapBytes keeps the finished result.
 */
#include "SplashBitmap.h"

#include <cmath>
#include <cstdint>

namespace nomra32av {

const int kSplashWidth = 360;
const int kSplashHeight = 160;
const COLORREF kSplashStrata[5] = {RGB(238, 214, 150), RGB(196, 150, 96), RGB(150, 190, 120), RGB(120, 150, 200),
                                   RGB(170, 110, 140)};
const COLORREF kSplashFrame = RGB(40, 40, 60);

namespace {

const int kFrameWidth = 4;

void Put16(std::vector<BYTE>& b, uint32_t v)
{
    // Low byte first, as BMP requires: 0x1234 is stored as 34 12.
    b.push_back(BYTE(v));
    b.push_back(BYTE(v >> 8));
}

void Put32(std::vector<BYTE>& b, uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// The stratum at a point: boundaries are gentle folds across the picture.
COLORREF ColourAt(int x, int y)
{
    if (x < kFrameWidth || y < kFrameWidth || x >= kSplashWidth - kFrameWidth || y >= kSplashHeight - kFrameWidth)
        return kSplashFrame;
    const double fold = 8.0 * std::sin(double(x) / 40.0);
    const int layers = int(sizeof(kSplashStrata) / sizeof(kSplashStrata[0]));
    // The fold lies between -8 and 8, so adding 8 keeps the sum non-negative and the height grows
    // by 16 to match. At x = 0, y = 80 this is 88 * 5 / 176 = 2.5, band 2.
    const int band = int((double(y) + fold + 8.0) * layers / (kSplashHeight + 16.0));
    return kSplashStrata[band < 0 ? 0 : (band >= layers ? layers - 1 : band)];
}

std::vector<BYTE> MakeBitmap()
{
    // BMP rows are padded to a multiple of 4 bytes. A width of 360 gives 1080 and needs no
    // padding; 362 would give 1086, rounded up to 1088.
    const uint32_t rowBytes = (uint32_t(kSplashWidth) * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * uint32_t(kSplashHeight);
    std::vector<BYTE> b;
    // 54 is the 14-byte file header plus the 40-byte info header, and also the offset at which
    // pixels start.
    b.reserve(54 + imageBytes);
    b.push_back('B');
    b.push_back('M');
    Put32(b, 54 + imageBytes);
    Put32(b, 0);
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, uint32_t(kSplashWidth));
    Put32(b, uint32_t(kSplashHeight)); // bottom-up rows
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);
    Put32(b, imageBytes);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, 0);
    Put32(b, 0);
    // A positive height means the bottom row is stored first, so y runs downwards to 0.
    for (int y = kSplashHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kSplashWidth; ++x) {
            const COLORREF c = ColourAt(x, y);
            // BMP stores a pixel as blue, green, red.
            b.push_back(GetBValue(c));
            b.push_back(GetGValue(c));
            b.push_back(GetRValue(c));
        }
        for (uint32_t pad = uint32_t(kSplashWidth) * 3; pad < rowBytes; ++pad)
            b.push_back(0);
    }
    return b;
}

} // namespace

const std::vector<BYTE>& SplashBitmapBytes()
{
    // Built on the first call and kept until the process ends, so callers may hold pointers into
    // it.
    static const std::vector<BYTE> bytes = MakeBitmap();
    return bytes;
}

} // namespace nomra32av
