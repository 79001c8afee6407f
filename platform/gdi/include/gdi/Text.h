// Text calls on device-context handles, as the Windows graphics interface
// offers them. Strings are cp1251 bytes; the W forms take UTF-16 code units,
// and a code below 0x100 in a symbol font is the glyph of that byte (a marker
// glyph drawn as one wide unit). Sizes and positions are logical units.
#pragma once

#include "gdi/DC.h"

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count);
BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rc, LPCSTR text, UINT count, const INT* dx);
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
int DrawText(HDC dc, LPCSTR text, int count, LPRECT rc, UINT format);
BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int count, LPSIZE size);
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* tm);
int GetTextFace(HDC dc, int count, LPSTR face);
BOOL GetCharWidth(HDC dc, UINT first, UINT last, LPINT widths);
BOOL GetCharWidth32(HDC dc, UINT first, UINT last, LPINT widths);
BOOL GetCharABCWidths(HDC dc, UINT first, UINT last, ABC* abc);
BOOL GetCharABCWidthsFloat(HDC dc, UINT first, UINT last, ABCFLOAT* abc);
DWORD GetGlyphOutline(HDC dc, UINT ch, UINT format, GLYPHMETRICS* gm, DWORD size, LPVOID buffer, const MAT2* mat);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);
int SetTextCharacterExtra(HDC dc, int extra);
