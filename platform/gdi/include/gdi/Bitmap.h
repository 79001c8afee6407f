// CBitmap: device bitmaps of 1 bit (black and white) or 32 bits per pixel,
// and DIB sections.
#pragma once

#include "gdi/GdiObject.h"

class CDC;

class CBitmap : public CGdiObject {
public:
    CBitmap() = default;

    static CBitmap* FromHandle(HBITMAP h);

    // bitsPerPixel 1 makes a monochrome bitmap, anything else a 32-bit one.
    // bits, when given, are rows of GetBitmapBits' layout (word-aligned rows).
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    // The format of what the context draws on: a memory context with a 1-bit
    // bitmap selected (a new memory context has one) gives a 1-bit bitmap.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);

    int GetBitmap(BITMAP* out) const;
    DWORD GetBitmapBits(DWORD count, LPVOID bits) const;
};

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// A DIB section: *bits receives the pixel memory, laid out as the header says.
// Drawing into it while selected reaches the bits at GdiFlush or when it is selected out.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
LONG GetBitmapBits(HBITMAP bitmap, LONG count, LPVOID bits);

// Writes the bitmap as a PNG file (UTF-8 path); false on failure.
BOOL SaveBitmapPng(HBITMAP bitmap, const char* path);
