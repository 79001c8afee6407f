// The 80 x 50 picture of one symbol as the catalog's symbol list draws it,
// with PNG output for the builder and the sample's tests.
#pragma once

#include <string>
#include <vector>

#include "nomralib32/symbols/SymbolPicture.h"

namespace sample {

class SymbolPicture {
public:
    static constexpr int kWidth = 80;
    static constexpr int kHeight = 50;

    SymbolPicture(int width = kWidth, int height = kHeight) : m_picture(width, height) {}

    // Paints the symbol (or a crossed placeholder when it has no graphics)
    // into the field at the given scale.
    void Paint(Nomra::CSymbolInfo* symbol, double scale = 1.0) { m_picture.Paint(symbol, scale); }

    int Width() const { return m_picture.Width(); }
    int Height() const { return m_picture.Height(); }
    // Pixels row by row from the top, 0x00BBGGRR.
    std::vector<COLORREF> Pixels() const { return m_picture.Pixels(); }
    // Pixels that are not white.
    int InkCount() const;

private:
    Nomra::CSymbolPicture m_picture;
};

// Writes pixels (row by row from the top) as a PNG file; false on failure.
bool WritePng(const std::vector<COLORREF>& pixels, int width, int height, const std::string& path);
// The same PNG as bytes.
std::vector<unsigned char> PngBytes(const std::vector<COLORREF>& pixels, int width, int height);

} // namespace sample
