// The 80 x 50 picture of one symbol, drawn as the catalog's symbol list draws
// it: a screen drawing context on a memory bitmap in 0.01 mm (y up), the
// symbol painted into the white 78 x 48 field.
#pragma once

#include <string>
#include <vector>

#include "gdi/Bitmap.h"
#include "rendercore/ScreenDC.h"

namespace Nomra {
class CSymbolInfo;
}

namespace sample {

class SymbolPicture {
public:
    static constexpr int kWidth = 80;
    static constexpr int kHeight = 50;

    SymbolPicture(int width = kWidth, int height = kHeight);
    ~SymbolPicture();
    SymbolPicture(const SymbolPicture&) = delete;
    SymbolPicture& operator=(const SymbolPicture&) = delete;

    // Paints the symbol (or a crossed placeholder when it has no graphics)
    // into the field at the given scale.
    void Paint(Nomra::CSymbolInfo* symbol, double scale = 1.0);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Pixels row by row from the top, 0x00BBGGRR.
    std::vector<COLORREF> Pixels() const;
    // Pixels that are not white.
    int InkCount() const;

private:
    RECT Field() const;
    void PaintSimple(Nomra::CSymbolInfo* symbol, RECT rc, double scale);
    void PaintComposite(Nomra::CSymbolInfo* symbol, RECT rc, double scale);
    void Placeholder(RECT rc);

    int m_width, m_height;
    CDC m_memory;
    CBitmap m_bitmap;
    HGDIOBJ m_old = nullptr;
    CScreenDC m_dc;
};

// Writes pixels (row by row from the top) as a PNG file; false on failure.
bool WritePng(const std::vector<COLORREF>& pixels, int width, int height, const std::string& path);
// The same PNG as bytes.
std::vector<unsigned char> PngBytes(const std::vector<COLORREF>& pixels, int width, int height);

} // namespace sample
