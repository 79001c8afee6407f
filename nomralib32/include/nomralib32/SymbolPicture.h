// A symbol's layer chain painted the way the catalog's symbol list shows it:
// a marker at the centre of a rectangle, a line across its middle. The picture
// class keeps an 80 x 50 memory bitmap drawn in MM_HIMETRIC through a screen
// context, for the browser and for tests.
#pragma once

#include <vector>

#include "nomralib32/Nomralib32Export.h"
#include "rendercore/ScreenDC.h"

namespace Nomra {

class CVariantSymbol;

// Paints the chain headed by layer into rc (logical units of dc) at scale; a
// line that has a begin or an end marker leaves 10 units for it at that end.
NOMRALIB32_API void PaintLayerChain(CMapDC* dc, CVariantSymbol* layer, const RECT& rc, double scale);

class NOMRALIB32_API CSymbolPicture {
public:
    explicit CSymbolPicture(int width = 80, int height = 50);
    ~CSymbolPicture();
    CSymbolPicture(const CSymbolPicture&) = delete;
    CSymbolPicture& operator=(const CSymbolPicture&) = delete;

    // Clears the field (0, 0)-(width - 2, height - 2) to white and paints the chain in it.
    void Paint(CVariantSymbol* layer, double scale = 1.0);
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
