// Font enumeration as the Windows graphics interface offers it: every installed
// font of one face, with its style name ("Regular", "Bold Italic", ...), found
// through fontconfig. A face that is not installed under its own name lists the
// fonts of the family that the font mapper puts in its place (Liberation Sans
// for Arial), under the name asked for; a face with no substitute lists nothing.
#pragma once

#include "gdi/Gdi.h"

#ifndef LF_FULLFACESIZE
#define LF_FULLFACESIZE 64
#endif

struct ENUMLOGFONTEX {
    LOGFONT elfLogFont;
    CHAR elfFullName[LF_FULLFACESIZE];
    CHAR elfStyle[LF_FACESIZE];
    CHAR elfScript[LF_FACESIZE];
};

#ifndef TRUETYPE_FONTTYPE
#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004
#endif

// Called once per font; a return of 0 stops the enumeration. The LOGFONT is the
// elfLogFont of an ENUMLOGFONTEX.
typedef int (*FONTENUMPROC)(const LOGFONT* font, const TEXTMETRIC* metrics, DWORD fontType, LPARAM data);

// Lists the fonts of logfont->lfFaceName (cp1251; an empty name lists one font
// per installed family). lfCharSet DEFAULT_CHARSET lists all character sets.
// The fonts of a face come upright before italic, each by weight; one entry per
// font, in the character set it covers best (Cyrillic, Western or Symbol). The
// result is the last value the callback returned, 1 when it was not called.
int EnumFontFamiliesEx(HDC dc, LOGFONT* logfont, FONTENUMPROC proc, LPARAM data, DWORD flags);
