// The picture of the splash window: strata of a geological section under a
// dark frame, made as the bytes of a 24-bit BMP file.
#pragma once

#include <vector>

#include "framework/Types.h"

namespace nomra32av {

extern const int kSplashWidth;
extern const int kSplashHeight;
// The strata's colours, top layer first, and the frame's.
extern const COLORREF kSplashStrata[5];
extern const COLORREF kSplashFrame;

// The file image, made once.
const std::vector<BYTE>& SplashBitmapBytes();

} // namespace nomra32av
