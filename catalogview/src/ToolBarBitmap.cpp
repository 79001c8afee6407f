#include "ToolBarBitmap.h"

#include <cstring>

#include "ui/PaintDC.h"

namespace {

// One picture per button: '.' is the button face, the letters are colours.
const char* const kImages[7][16] = {
    {// collapse the whole tree
     "................", ".KKKKK..........", ".K...K..........", ".K.K.K..........", ".K...K..........",
     ".KKKKK..........", "...K............", "...K....KKKKK...", "...KKKKKK...K...", "...K....K.KKK...",
     "...K....KKKKK...", "...K............", "...K....KKKKK...", "...KKKKKK...K...", "........K.KKK...",
     "........KKKKK..."},
    {// one level up
     "................", ".......B........", "......BBB.......", ".....BBBBB......", "....BBBBBBB.....",
     "...BBBBBBBBB....", "......BBB.......", "......BBB.......", "......BBB.......", "......BBB.......",
     "......BBB.......", "......BBBBBBBB..", "......BBBBBBBB..", "................", "................",
     "................"},
    {// search the catalog
     "................", "....KKKK........", "...K....K.......", "..K.WWWW.K......", "..K.WWWW.K......",
     "..K.WWWW.K......", "..K.WWWW.K......", "...K....K.......", "....KKKKKK......", "........KKK.....",
     ".........KKK....", "..........KKK...", "...........KKK..", "............KK..", "................",
     "................"},
    {// show every identifier
     "................", "................", ".RRR.RRRR.......", "..R..R...R......", "..R..R...R......",
     "..R..R...R......", "..R..R...R......", ".RRR.RRRR.......", "................", "..KKKKKKKKKKK...",
     "................", "..KKKKKKKKKKK...", "................", "..KKKKKKKKKKK...", "................",
     "................"},
    {// hide the symbol window
     "................", ".KKKKKKKKKKKKKK.", ".KBBBBBBBBBBBBK.", ".KKKKKKKKKKKKKK.", ".KGWGWGWGWGWGWK.",
     ".KWGWGWGWGWGWGK.", ".KGWGWGWGWGWGWK.", ".KKKKKKKKKKKKKK.", ".KWWWWWWWWWWWWK.", ".KWKKKKKKKKKKWK.",
     ".KWWWWWWWWWWWWK.", ".KWKKKKKKKKKKWK.", ".KWWWWWWWWWWWWK.", ".KKKKKKKKKKKKKK.", "................",
     "................"},
    {// back to the previous page
     "................", "................", "......G.........", ".....GG.........", "....GGG.........",
     "...GGGGGGGGGG...", "..GGGGGGGGGGG...", "...GGGGGGGGGG...", "....GGG.........", ".....GG.........",
     "......G.........", "................", "................", "................", "................",
     "................"},
    {// documentation of the library
     "................", "..KKKKKKKKKK....", "..KRRRRRRRRKK...", "..KRWWWWWWRKK...", "..KRRRRRRRRKK...",
     "..KRRRRRRRRKK...", "..KRRRRRRRRKK...", "..KRRRRRRRRKK...", "..KRRRRRRRRKK...", "..KRRRRRRRRKK...",
     "..KRRRRRRRRKK...", "..KRRRRRRRRKK...", "..KKKKKKKKKKK...", "...KWWWWWWWWK...", "....KKKKKKKKK...",
     "................"},
};

COLORREF ColourOf(char c)
{
    switch (c) {
    case 'K':
        return RGB(0, 0, 0);
    case 'B':
        return RGB(0, 0, 160);
    case 'R':
        return RGB(160, 0, 0);
    case 'G':
        return RGB(0, 128, 0);
    case 'W':
        return RGB(255, 255, 255);
    default:
        return GetSysColor(COLOR_BTNFACE);
    }
}

void Put32(std::vector<BYTE>& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + size_t(i)] = BYTE(v >> (8 * i));
}

std::vector<BYTE> MakeBitmap()
{
    const int nImages = 7, cx = 16, cy = 16, w = nImages * cx;
    const size_t header = 54, bits = size_t(w) * size_t(cy) * 4;
    std::vector<BYTE> out(header + bits, 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, uint32_t(out.size()));
    Put32(out, 10, uint32_t(header));
    Put32(out, 14, 40);
    Put32(out, 18, uint32_t(w));
    Put32(out, 22, uint32_t(-cy)); // rows from the top
    out[26] = 1;
    out[28] = 32;
    Put32(out, 34, uint32_t(bits));
    for (int y = 0; y < cy; ++y)
        for (int i = 0; i < nImages; ++i)
            for (int x = 0; x < cx; ++x) {
                COLORREF c = ColourOf(kImages[i][y][x]);
                size_t at = header + (size_t(y) * size_t(w) + size_t(i * cx + x)) * 4;
                out[at] = GetBValue(c);
                out[at + 1] = GetGValue(c);
                out[at + 2] = GetRValue(c);
            }
    return out;
}

} // namespace

const std::vector<BYTE>& CatalogToolBarBitmap()
{
    static const std::vector<BYTE> bytes = MakeBitmap();
    return bytes;
}
