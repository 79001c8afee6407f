/*
 * Lists installed fonts through fontconfig in the form of the Windows call EnumFontFamiliesEx. The
 * enumerator takes the face name from the caller's LOGFONT, has ListFonts collect and sort the
 * fonts, and passes each one that suits the character set to the callback. Without a name each
 * family comes up once; with a name the styles of that family do. Names are handled in UTF-8
 * inside and converted to and from code page 1251 at the interface.
 */
#include "gdi/FontEnum.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "FontResourcesImpl.h"
#include "framework/Codepage.h"
#include "gdi/FontMatcher.h"

namespace {

struct Listed {
    std::string family;  // UTF-8
    std::string style;   // UTF-8
    int weight = 400;
    bool italic = false;
    BYTE charset = ANSI_CHARSET;
};

// The family and style names of a font as the Windows graphics interface knows
// them: fontconfig lists a typographic family first ("DejaVu Sans") and the
// font's own legacy family after it ("DejaVu Sans Condensed"), which is the
// one fonts are listed under; likewise for the style. The last value in
// English, else the last value.
std::string LegacyName(FcPattern* p, const char* object, const char* langObject)
{
    std::string english, last;
    FcChar8* value = nullptr;
    // Names and their languages are parallel lists, so index i is used for both. The loop ends at
    // the first index without a name; a pattern with no name at all gives an empty string.
    for (int i = 0; FcPatternGetString(p, object, i, &value) == FcResultMatch; ++i) {
        last = reinterpret_cast<const char*>(value);
        FcChar8* lang = nullptr;
        if (FcPatternGetString(p, langObject, i, &lang) == FcResultMatch &&
            std::strcmp(reinterpret_cast<const char*>(lang), "en") == 0)
            english = last;
    }
    return english.empty() ? last : english;
}

bool HasFamily(FcPattern* p, const std::string& family)
{
    return FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(LegacyName(p, FC_FAMILY, FC_FAMILYLANG).c_str()),
                              reinterpret_cast<const FcChar8*>(family.c_str())) == 0;
}

// Cyrillic is tested first, so a font with both Latin and Cyrillic letters is listed as
// RUSSIAN_CHARSET, once and not once per character set.
BYTE CharsetOf(FcPattern* p)
{
    FcCharSet* cs = nullptr;
    if (FcPatternGetCharSet(p, FC_CHARSET, 0, &cs) != FcResultMatch || !cs)
        return ANSI_CHARSET;
    if (FcCharSetHasChar(cs, 0x0410))
        return RUSSIAN_CHARSET;
    // Symbol fonts keep their glyphs in the private range from 0xF000, so 0xF041 stands where 'A'
    // would be. A font that also has a real 'A' is not taken as a symbol font.
    if (!FcCharSetHasChar(cs, 'A') && FcCharSetHasChar(cs, 0xF041))
        return SYMBOL_CHARSET;
    return ANSI_CHARSET;
}

// The scalable fonts whose family (in any language) is family; every family once when empty.
std::vector<Listed> ListFonts(const std::string& family)
{
    FcInit();
    gdi::EnsureApplicationFonts();
    FcPattern* pat = FcPatternCreate();
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    if (!family.empty())
        FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_STYLE, FC_STYLELANG, FC_WEIGHT, FC_SLANT,
                                       FC_CHARSET, nullptr);
    FcFontSet* set = FcFontList(nullptr, pat, os);
    std::vector<Listed> out;
    std::set<std::tuple<std::string, int, bool, std::string>> seen;
    for (int i = 0; set && i < set->nfont; ++i) {
        FcPattern* p = set->fonts[i];
        // Fontconfig matches any of a font's family names, so asking for "DejaVu Sans" also
        // returns the condensed fonts. They are dropped here because the name they are listed
        // under is "DejaVu Sans Condensed".
        if (!family.empty() && !HasFamily(p, family))
            continue;
        Listed f;
        f.family = LegacyName(p, FC_FAMILY, FC_FAMILYLANG);
        f.style = LegacyName(p, FC_STYLE, FC_STYLELANG);
        double weight = FC_WEIGHT_REGULAR;
        int slant = FC_SLANT_ROMAN;
        FcPatternGetDouble(p, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(p, FC_SLANT, 0, &slant);
        // Converts fontconfig's weight scale to the one of LOGFONT and rounds: regular, 80 there,
        // becomes 400 and bold, 200, becomes 700.
        f.weight = int(FcWeightToOpenTypeDouble(weight) + 0.5);
        f.italic = slant != FC_SLANT_ROMAN;
        f.charset = CharsetOf(p);
        // Decides what counts as a duplicate. When listing families only the name matters, so the
        // first font met supplies the weight, slant and character set of the entry. Within one
        // family, fonts are the same only if weight, slant and style name all agree.
        const std::string key = family.empty() ? f.family : f.style;
        if (!seen.insert({family.empty() ? std::string() : f.family, family.empty() ? 0 : f.weight,
                          family.empty() ? false : f.italic, key})
                 .second)
            continue;
        out.push_back(f);
    }
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(os);
    FcPatternDestroy(pat);
    // Gives the callback a fixed order: by family, upright before italic, then from light to
    // heavy.
    std::stable_sort(out.begin(), out.end(), [](const Listed& a, const Listed& b) {
        return std::tie(a.family, a.italic, a.weight, a.style) < std::tie(b.family, b.italic, b.weight, b.style);
    });
    return out;
}

// Cuts the text to size - 1 bytes and always terminates it; size must be at least 1. Code page
// 1251 has one byte per character, so a cut never splits one.
void CopyName(CHAR* out, size_t size, const std::string& cp1251Text)
{
    std::strncpy(out, cp1251Text.c_str(), size - 1);
    out[size - 1] = 0;
}

} // namespace

int EnumFontFamiliesEx(HDC /*dc*/, LOGFONT* logfont, FONTENUMPROC proc, LPARAM data, DWORD /*flags*/)
{
    if (!logfont || !proc)
        return 1;
    // Works on a copy whose last byte is forced to zero, because the caller's array may be full
    // and without a terminator.
    char asked[LF_FACESIZE];
    std::memcpy(asked, logfont->lfFaceName, LF_FACESIZE);
    asked[LF_FACESIZE - 1] = 0;
    const std::string face = cp1251::ToUtf8(asked);
    std::vector<Listed> fonts = ListFonts(face);
    if (fonts.empty() && !face.empty()) {
        // Not installed under this name: the family the mapper puts in its place.
        gdi::FontMatch match;
        if (gdi::FontMatcher::MatchUtf8(face, 400, false, match) && match.requested)
            fonts = ListFonts(match.family);
    }
    int result = 1;
    for (const Listed& f : fonts) {
        // DEFAULT_CHARSET lets every font through; another value must equal the one set found by
        // CharsetOf.
        if (logfont->lfCharSet != DEFAULT_CHARSET && logfont->lfCharSet != f.charset)
            continue;
        ENUMLOGFONTEX elf{};
        LOGFONT& lf = elf.elfLogFont;
        lf.lfWeight = f.weight;
        lf.lfItalic = f.italic ? 1 : 0;
        lf.lfCharSet = f.charset;
        lf.lfOutPrecision = 3;  // stroke precision, as for outline fonts
        lf.lfClipPrecision = 2;
        lf.lfQuality = 1;
        // When a name was asked for, it is reported back as given, even if the fonts are those of
        // a substitute family; the full name below shows the real family.
        CopyName(lf.lfFaceName, LF_FACESIZE, face.empty() ? cp1251::FromUtf8(f.family) : std::string(asked));
        CopyName(elf.elfFullName, LF_FULLFACESIZE, cp1251::FromUtf8(f.family + " " + f.style));
        CopyName(elf.elfStyle, LF_FACESIZE, cp1251::FromUtf8(f.style));
        CopyName(elf.elfScript, LF_FACESIZE, f.charset == RUSSIAN_CHARSET ? "Кириллица"
                                                                          : f.charset == SYMBOL_CHARSET ? "Symbol"
                                                                                                        : "Western");
        TEXTMETRIC tm{};
        tm.tmWeight = f.weight;
        tm.tmItalic = lf.lfItalic;
        tm.tmCharSet = f.charset;
        // lf lies at the start of elf, so the callback may cast the pointer to ENUMLOGFONTEX and
        // read the full name, style and script. Both structures live for this one pass of the
        // loop, so the callback has to copy what it keeps.
        result = proc(&lf, &tm, TRUETYPE_FONTTYPE, data);
        if (result == 0)
            break;
    }
    // The callback's last result, 0 if it ended the listing early; 1 if it was never called.
    return result;
}
