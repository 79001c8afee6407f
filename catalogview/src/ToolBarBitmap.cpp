/*
 * Turns seven pictures, written as rows of colour letters, into the image strip of the catalog
 * toolbar. Each picture is 16 strings of 16 letters, and AfxPictureStripBmp converts the whole
 * table in one call. The result is built on the first request and kept for the life of the
 * program, so callers share one set of bytes. A picture's place in the table is its image number,
 * so reordering the pictures changes which button shows which one.
 */
#include "ToolBarBitmap.h"

#include "uictl/PaintDC.h"
#include "uictl/PictureBitmap.h"

namespace {

// One picture per button in the standard letters of AfxPictureColour.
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


} // namespace

// The returned reference stays valid between calls because it names a function-local static; a
// caller needs no copy of its own.
const std::vector<BYTE>& CatalogToolBarBitmap()
{
    // The two-dimensional table is passed as a pointer to its first row string, 7 x 16 = 112
    // pointers in a row: row 5 of the third picture is entry 2 x 16 + 5 = 37. A picture with fewer
    // than 16 strings would still compile but leave null pointers in that run. An added picture
    // needs both the array's first dimension and the 7 here raised.
    static const std::vector<BYTE> bytes = AfxPictureStripBmp(&kImages[0][0], 7, 16, 16);
    return bytes;
}
