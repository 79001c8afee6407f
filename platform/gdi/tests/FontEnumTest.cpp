// Font enumeration: the fonts of one face with their style names, faces known
// only through a substitute, unknown faces and an early stop.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gdi/FontEnum.h"

namespace {

struct Seen {
    std::string face, style;
    int weight;
    bool italic;
};

int Collect(const LOGFONT* lf, const TEXTMETRIC* tm, DWORD type, LPARAM data)
{
    const auto* elf = reinterpret_cast<const ENUMLOGFONTEX*>(lf);
    EXPECT_EQ(type, DWORD(TRUETYPE_FONTTYPE));
    EXPECT_EQ(tm->tmWeight, lf->lfWeight);
    reinterpret_cast<std::vector<Seen>*>(data)->push_back(
        {lf->lfFaceName, elf->elfStyle, int(lf->lfWeight), lf->lfItalic != 0});
    return 1;
}

std::vector<Seen> Enumerate(const char* face)
{
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", face);
    std::vector<Seen> seen;
    EnumFontFamiliesEx(nullptr, &lf, &Collect, LPARAM(&seen), 0);
    return seen;
}

std::string Styles(const std::vector<Seen>& seen)
{
    std::string out;
    for (const Seen& s : seen)
        out += s.style + "/" + std::to_string(s.weight) + (s.italic ? "i" : "") + ";";
    return out;
}

TEST(FontEnum, TheFourStylesOfAFace)
{
    const auto seen = Enumerate("Liberation Sans");
    EXPECT_EQ(Styles(seen), "Regular/400;Bold/700;Italic/400i;Bold Italic/700i;");
    for (const Seen& s : seen)
        EXPECT_EQ(s.face, "Liberation Sans");
}

TEST(FontEnum, FontsAreListedUnderTheirOwnFamily)
{
    // Condensed and light fonts of the same typographic family are families of
    // their own, as the system lists them.
    EXPECT_EQ(Styles(Enumerate("DejaVu Sans")), "Book/400;Bold/700;Oblique/400i;Bold Oblique/700i;");
}

TEST(FontEnum, AFaceKnownThroughItsSubstitute)
{
    // Arial is not installed; the mapper draws it with Liberation Sans.
    const auto seen = Enumerate("Arial");
    EXPECT_EQ(Styles(seen), "Regular/400;Bold/700;Italic/400i;Bold Italic/700i;");
    for (const Seen& s : seen)
        EXPECT_EQ(s.face, "Arial");
}

TEST(FontEnum, UnknownFacesListNothing)
{
    EXPECT_TRUE(Enumerate("No Such Face Anywhere").empty());
}

TEST(FontEnum, TheCallbackStopsTheWalk)
{
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "Liberation Sans");
    int calls = 0;
    const int result = EnumFontFamiliesEx(
        nullptr, &lf, [](const LOGFONT*, const TEXTMETRIC*, DWORD, LPARAM data) {
            ++*reinterpret_cast<int*>(data);
            return 0;
        },
        LPARAM(&calls), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(result, 0);
}

TEST(FontEnum, AFaceNameFillingTheFieldIsReadWithinIt)
{
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    std::memset(lf.lfFaceName, 'A', LF_FACESIZE);  // no terminator
    std::vector<Seen> seen;
    EnumFontFamiliesEx(nullptr, &lf, &Collect, LPARAM(&seen), 0);
    EXPECT_TRUE(seen.empty());
}

} // namespace
