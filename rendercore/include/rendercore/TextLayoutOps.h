// The seam between the drawing contexts and the text layout code. CMapDC's
// text operations measure and paint formatted text (CBasicText3) and
// first-generation index text (CBasicText) through this table; the layout code
// fills it when it is linked in. An operation whose entry is null measures
// nothing and paints nothing.
#pragma once

#include "framework/Types.h"
#include "gdi/Gdi.h"
#include "rendercore/RenderCoreApi.h"

class CBasicText;
class CBasicText3;
class CMapDC;

namespace RenderCore {

struct TextLayoutOps {
    // CBasicText3::SetSize (dc, size): the text's size on the context.
    void (*setSize)(CBasicText3& text, CMapDC& dc, int size);
    // CBasicText3::GetExtent (dc, rc, tight): measures with rc's width as wrap
    // width (0: none); rc becomes (0, 0, width, height).
    void (*getExtent)(CBasicText3& text, CMapDC& dc, RECT* rc, int tight);
    // CBasicText3::PaintText (dc, rc, format, degrees, tight).
    void (*paintText)(CBasicText3& text, CMapDC& dc, const RECT* rc, UINT format, int degrees, int tight);
    // CBasicText::GetExtent (dc, e): left, top (ascent side), right and bottom
    // of the laid-out tree relative to its origin.
    void (*indexExtent)(CBasicText& text, CMapDC& dc, RECT* e);
    // CBasicText::Draw (dc, rc, dir, angle), angle in tenths of a degree.
    int (*indexDraw)(CBasicText& text, CMapDC& dc, const RECT* rc, int dir, int angle);
};

// Installs the table (copied); null clears it. Returns the previous table.
RENDERCORE_API TextLayoutOps SetTextLayoutOps(const TextLayoutOps* ops);
RENDERCORE_API const TextLayoutOps& GetTextLayoutOps();

} // namespace RenderCore
