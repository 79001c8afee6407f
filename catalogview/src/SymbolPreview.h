// One symbol of the library painted into a rectangle of a drawing context at
// a scale: a simple symbol by its kind, a composite as its fill inside its
// outline, and a symbol without graphics as a crossed box with the
// placeholder of its kind in the middle. Made for one painting.
#pragma once

#include "framework/Types.h"
#include "uictl/ImageList.h"

class CMapDC;

namespace Nomra {
class CSymbolInfo;
}

namespace CatalogView {

class CSymbolPreview {
public:
    // symbol: borrowed, may be NULL (a composite symbol is a CSymbolInfo too).
    explicit CSymbolPreview(Nomra::CSymbolInfo* symbol);
    ~CSymbolPreview();
    CSymbolPreview(const CSymbolPreview&) = delete;
    CSymbolPreview& operator=(const CSymbolPreview&) = delete;

    void Paint(CMapDC* dc, RECT rc, double scale);

private:
    // The cross over rc and, for kinds 1 to 3, the placeholder picture of
    // that kind at the centre (36 x 36 device pixels, whatever the mapping).
    void Placeholder(CMapDC* dc, const RECT& rc, UINT kind);
    void LoadPlaceholders();

    Nomra::CSymbolInfo* m_pSymbol;
    CImageList m_placeholders;
};

}  // namespace CatalogView
