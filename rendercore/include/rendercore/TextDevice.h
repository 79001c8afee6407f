// What the formatted-text layout asks of a drawing context: fonts made from a
// LOGFONT and selected for one piece at a time, the metrics of the selected font,
// text output and thin black lines. The drawing contexts are adapted to it; tests
// give it fixed metrics so that layout numbers do not depend on installed fonts.
#pragma once

#include "framework/CString.h"
#include "gdi/Gdi.h"
#include "rendercore/RenderCoreApi.h"

class RENDERCORE_API CTextDevice {
public:
    virtual ~CTextDevice() = default;

    // +1 when logical y grows downward on the device, -1 when it grows upward.
    virtual int YDown() = 0;
    virtual int GetMapMode() = 0;

    // A font made from lf is selected; PopFont selects the previous one again and
    // destroys it. Pushes and pops pair up.
    virtual void PushFont(const LOGFONT& lf) = 0;
    virtual void PopFont() = 0;

    // Metrics of the selected font.
    virtual CSize GetTextExtent(const CString& s) = 0;
    virtual bool GetTextMetrics(TEXTMETRIC& tm) = 0;
    // The A and C widths of one character (rounded when floating widths are read).
    virtual bool GetCharOverhangs(BYTE ch, bool floating, int& a, int& c) = 0;
    // The black-box height of one character and the top of its black box above
    // the baseline.
    virtual bool GetGlyphBox(BYTE ch, int& blackBoxHeight, int& top) = 0;

    // Output with the selected font, the caller's alignment and colours.
    virtual void TextOut(int x, int y, const CString& s) = 0;
    // A line from `from` to `to` with a new black pen of width 0 and the style.
    virtual void DrawLine(POINT from, POINT to, int penStyle) = 0;
    virtual int SetBkMode(int mode) = 0;
};
