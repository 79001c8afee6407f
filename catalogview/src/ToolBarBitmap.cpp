#include "ToolBarBitmap.h"

#include "ui/PaintDC.h"
#include "ui/PictureBitmap.h"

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

} // namespace

const std::vector<BYTE>& CatalogToolBarBitmap()
{
    static const std::vector<BYTE> bytes = AfxPictureStripBmp(&kImages[0][0], 7, 16, 16, ColourOf);
    return bytes;
}
