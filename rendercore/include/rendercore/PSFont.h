// CPSFont: a font registered with a PostScript context under its unique name.
// Its PostScript name and font file are looked up once, through the font
// enumeration (fontconfig underneath); when the output file is assembled the
// font is embedded as a Type 1 program: a Type 1 file is copied (binary
// segments as hexadecimal) and given a cp1251 encoding by glyph names, a
// TrueType file is converted to Type 1 with a cp1251 encoding.
#pragma once

#include <cstdio>
#include <string>

#include "framework/CString.h"
#include "framework/Object.h"
#include "gdi/Gdi.h"
#include "rendercore/RenderCoreApi.h"

// Font kinds: the font types of the font enumeration.
#define PSFONT_NONE 0
#define PSFONT_TYPE1 2     // DEVICE_FONTTYPE: a Type 1 font file
#define PSFONT_TRUETYPE 4  // TRUETYPE_FONTTYPE

// What the font enumeration hands over for one face: its description, the
// full name of the face and the font file that holds it.
struct PSFontDescription {
    LOGFONT lf{};
    CString fullName;
    std::string file;  // file-system path
    int faceIndex = 0;
};

class RENDERCORE_API CPSFont : public CObject {
public:
    CPSFont();
    ~CPSFont() override;

    // Fills the font file, the PostScript name and the kind from the
    // enumerated description and font type.
    void FindFontFile(const PSFontDescription* description, int type);
    // The font program between DSC resource comments; nothing for kind none.
    // False when writing failed.
    bool WriteResource(FILE* out) const;

    CString m_strPSName;
    CString m_strFontFile;
    LOGFONT m_lf;
    double m_dSize = 1.0;
    int m_nKind = PSFONT_NONE;
    int m_nFaceIndex = 0;
};

// Callback of the font enumeration: 1 to go on, 0 to stop.
RENDERCORE_API int PSFontEnumCallback(const PSFontDescription* description, const TEXTMETRIC* metrics,
                                      DWORD type, CPSFont* font);
