// A library symbol painted the way the catalog's symbol list shows it: a
// marker at the centre of a rectangle, a line across its middle, a fill over
// it, a composite as a fill inside its closed outline, and a symbol without
// graphics as a crossed placeholder. The picture class keeps an 80 x 50
// memory bitmap drawn in MM_HIMETRIC through a screen context, for the
// browser, the sample builder and tests.
#pragma once

#include <vector>

#include "nomralib32/Nomralib32Export.h"
#include "rendercore/ScreenDC.h"

namespace Nomra {

class CSymbolInfo;
class CVariantSymbol;

// Paints the chain headed by layer into rc (logical units of dc) at scale; a
// line that has a begin or an end marker leaves 10 units for it at that end.
// A ramped uniform fill away from scale 1 shows its ramp in six strips.
NOMRALIB32_API void PaintLayerChain(CMapDC* dc, CVariantSymbol* layer, const RECT& rc, double scale);
// Paints a simple or composite symbol into rc at scale; no symbol, or one
// without graphics, gives the crossed placeholder.
NOMRALIB32_API void PaintSymbol(CMapDC* dc, CSymbolInfo* symbol, const RECT& rc, double scale);
// Both diagonals of rc with the black pen.
NOMRALIB32_API void PaintPlaceholder(CMapDC* dc, const RECT& rc);
// The pixels of a 32-bit bitmap, row by row from the top, as 0x00BBGGRR.
NOMRALIB32_API std::vector<COLORREF> BitmapPixels(const CBitmap& bitmap, int width, int height);

class NOMRALIB32_API CSymbolPicture {
public:
    explicit CSymbolPicture(int width = 80, int height = 50);
    ~CSymbolPicture();
    CSymbolPicture(const CSymbolPicture&) = delete;
    CSymbolPicture& operator=(const CSymbolPicture&) = delete;

    // Clears the whole bitmap to white.
    void Clear();
    // Clears and paints the chain in the field (0, 0)-(width - 2, height - 2).
    void Paint(CVariantSymbol* layer, double scale = 1.0);
    // Clears and paints the symbol in the field; no symbol leaves it white.
    void Paint(CSymbolInfo* symbol, double scale = 1.0);
    // The field in logical units.
    RECT Field() const { return m_field; }
    CScreenDC& DC() { return m_dc; }
    CBitmap& Bitmap() { return m_bitmap; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The device pixels, row by row.
    std::vector<COLORREF> Pixels() const;
    BOOL SavePng(const char* path) const { return m_memory.SavePng(path); }

private:
    int m_width, m_height;
    CDC m_memory;
    CBitmap m_bitmap;
    CScreenDC m_dc;
    HGDIOBJ m_oldBitmap = nullptr;
    RECT m_field{};
};

} // namespace Nomra
