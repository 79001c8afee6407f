/*
 * Creates fonts from a LOGFONT or from single values and maps font handles back to their CFont
 * objects. CreateFont and CreatePointFont fill a zeroed LOGFONT and hand it to the member
 * CreateFontIndirect, which attaches the handle made by the global function of the same name.
 */
#include "gdi/Font.h"

#include <cstring>

#include "Objects.h"
#include "gdi/DC.h"

using namespace gdi;

HFONT CreateFontIndirect(const LOGFONT* lf) { return lf ? NewFont(*lf) : nullptr; }

CFont* CFont::FromHandle(HFONT h)
{
    // A font made through a CFont has its wrapper at hand: selecting fonts out
    // returns them on every call.
    if (h && h->wrapper)
        return static_cast<CFont*>(h->wrapper);
    return static_cast<CFont*>(CGdiObject::FromHandle(h));
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lf) { return Attach(::CreateFontIndirect(lf)); }

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    // Without a face name the field stays empty. At most LF_FACESIZE - 1 bytes are copied into the
    // zeroed structure, so the last byte remains as terminator.
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR faceName, CDC* dc)
{
    int dpi = 96;
    if (dc) {
        dpi = dc->GetDeviceCaps(LOGPIXELSY);
    } else {
        CDC screen;
        if (screen.CreateCompatibleDC(nullptr))
            dpi = screen.GetDeviceCaps(LOGPIXELSY);
    }
    LOGFONT lf{};
    // The size is in tenths of a point and an inch has 72 points, hence 720: 120 (12 pt) at 96 dpi
    // gives -16. A negative height asks for the character height without internal leading.
    lf.lfHeight = -MulDiv(nPointSize, dpi, 720);
    lf.lfCharSet = DEFAULT_CHARSET;
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* out) const { return GetObject(sizeof(LOGFONT), out); }
