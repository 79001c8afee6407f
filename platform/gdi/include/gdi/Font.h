// CFont: a LOGFONT held by a handle. Matching and metrics belong to the text code.
#pragma once

#include "gdi/GdiObject.h"

class CDC;

class CFont : public CGdiObject {
public:
    CFont() = default;

    static CFont* FromHandle(HFONT h);

    BOOL CreateFontIndirect(const LOGFONT* lf);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName);
    // A font nPointSize tenths of a point high on the device (the screen when dc is NULL).
    BOOL CreatePointFont(int nPointSize, LPCTSTR faceName, CDC* dc = nullptr);
    int GetLogFont(LOGFONT* out) const;
};

HFONT CreateFontIndirect(const LOGFONT* lf);
