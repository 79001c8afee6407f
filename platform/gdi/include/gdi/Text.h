// Text calls on device-context handles, as the Windows graphics interface
// offers them. Strings are cp1251 bytes; the W forms take UTF-16 code units,
// and a code below 0x100 in a symbol font is the glyph of that byte (a marker
// glyph drawn as one wide unit). Sizes and positions are logical units.
#pragma once

#include "gdi/DC.h"

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rc, LPCWSTR text, UINT count, const INT* dx);

// One string of a PolyTextOutW call, drawn at (x, y).
struct POLYTEXTW {
    int x;
    int y;
    UINT n;
    LPCWSTR lpstr;
    UINT uiFlags;  // ETO_ options, with rcl
    RECT rcl;
    int* pdx;
};
// Many strings in the selected font, colour and alignment. Strings without
// options or widths on a context with a transparent background, no
// current-position alignment and a font without antialiasing, underline or
// strike-out are
// drawn as one glyph run, in one call to the device: a grid of markers costs
// one output. Otherwise each is drawn as ExtTextOutW draws it.
BOOL PolyTextOutW(HDC dc, const POLYTEXTW* texts, int count);
BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int count, LPSIZE size);
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* tm);
BOOL GetCharWidth32(HDC dc, UINT first, UINT last, LPINT widths);
DWORD GetGlyphOutline(HDC dc, UINT ch, UINT format, GLYPHMETRICS* gm, DWORD size, LPVOID buffer, const MAT2* mat);
