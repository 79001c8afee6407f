/*
 * Lists a face's fonts through the system's enumeration callback, which fills the vector in
 * FontsOfFace. Both style-name functions scan a fresh list on each call, one stopping at the first
 * match and the other running to the end.
 */
#include "FaceStyles.h"

#include <cstring>

#include "gdi/DC.h"

namespace nomra32av {

void SetFaceName(LOGFONT& lf, const char* face)
{
    // With the field zeroed and at most LF_FACESIZE - 1 characters copied, the name stays
    // NUL-terminated.
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    if (face)
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
}

namespace {

int Collect(const LOGFONT* lf, const TEXTMETRIC*, DWORD, LPARAM data)
{
    // EnumFontFamiliesEx passes an ENUMLOGFONTEX behind the LOGFONT pointer; the nonzero return
    // continues the listing.
    reinterpret_cast<std::vector<ENUMLOGFONTEX>*>(data)->push_back(*reinterpret_cast<const ENUMLOGFONTEX*>(lf));
    return 1;
}

} // namespace

std::vector<ENUMLOGFONTEX> FontsOfFace(const char* face)
{
    std::vector<ENUMLOGFONTEX> fonts;
    if (!face || !*face)
        return fonts;  // no face: no fonts of it (not every family)
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    SetFaceName(lf, face);
    HDC dc = ::CreateCompatibleDC(nullptr);
    EnumFontFamiliesEx(dc, &lf, &Collect, LPARAM(&fonts), 0);
    if (dc)
        ::DeleteDC(dc);
    return fonts;
}

CString StyleNameOf(const char* face, bool bold, bool italic)
{
    for (const ENUMLOGFONTEX& f : FontsOfFace(face)) {
        const LOGFONT& lf = f.elfLogFont;
        // Weights must match exactly: a 600 font is neither bold nor regular here, though
        // StyleNamesOf counts it as bold.
        if ((lf.lfItalic != 0) == italic && lf.lfWeight == (bold ? 700 : 400))
            return CString(f.elfStyle);
    }
    return CString("Normal");
}

FaceStyleNames StyleNamesOf(const char* face)
{
    FaceStyleNames names;
    for (const ENUMLOGFONTEX& f : FontsOfFace(face)) {
        const bool regular = f.elfLogFont.lfWeight == 400;
        const bool italic = f.elfLogFont.lfItalic != 0;
        CString& slot = regular ? (italic ? names.italic : names.normal) : (italic ? names.boldItalic : names.bold);
        slot = f.elfStyle;
    }
    return names;
}

} // namespace nomra32av
