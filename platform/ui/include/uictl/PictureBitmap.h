// Small pictures written in code as rows of characters (one character a pixel),
// made into the bytes of a bitmap resource: an uncompressed top-down 32-bit BMP
// with the pictures side by side, as toolbars and image lists load them.
#pragma once

#include <functional>
#include <vector>

#include "ui/WinDefs.h"

// The standard letters: K black, B blue, R red, G green, Y yellow, W white; any
// other character (such as '.') is the button face.
COLORREF AfxPictureColour(char c);

// pRows holds nImages * cy rows, picture after picture; a row shorter than cx is
// filled with the colour of '.'. colourOf maps each character to its colour.
std::vector<BYTE> AfxPictureStripBmp(const char* const* pRows, int nImages, int cx, int cy,
                                     const std::function<COLORREF(char)>& colourOf = AfxPictureColour);
