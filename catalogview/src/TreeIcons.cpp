/*
 * Draws the 24 tree icons from letter pictures and joins them into one strip, which is then
 * wrapped as BMP bytes and as a bitmap resource. FromArt turns a picture into pixels, Over, Framed
 * and Fill derive further images, and Icons puts them in their fixed order. The three public
 * functions build on one another, each making its result once on first use and returning a
 * reference to it. The order in Icons is the numbering that TreeIconRules.cpp relies on.
 */
#include "TreeIcons.h"

#include <array>
#include <cstring>

#include "BmpBytes.h"

namespace CatalogView {

namespace {

using Art = std::array<const char*, kTreeIconSize>;

// Colours of the pictures below; '.' is the transparent magenta.
uint32_t ColourOf(char c)
{
    // Letters are case-sensitive: Y and y, B and b, N and n are different colours. An unlisted
    // letter becomes transparent without any error, so a typing slip in a picture shows up as a
    // hole.
    switch (c) {
    case 'K': return 0x000000;  // outline
    case 'W': return 0xFFFFFF;
    case 'G': return 0x909090;  // grid lines
    case 'Y': return 0xF0C040;  // folder
    case 'y': return 0xC89628;  // folder, back
    case 'L': return 0xFFE896;  // folder, lit edge
    case 'b': return 0xB4CDF0;  // table headers
    case 'B': return 0x1E46C8;  // blue line
    case 'R': return 0xD21E1E;  // red marker
    case 'N': return 0x1E8C1E;  // green fill
    case 'n': return 0xA0D282;  // light green fill
    case 'O': return 0x8C5A28;  // frame
    // The mask is a COLORREF while the other values are 0xRRGGBB, but magenta has equal red and
    // blue parts and so reads the same in either order.
    default: return kTreeIconMask;
    }
}

// Every picture needs all 16 rows. An initialiser with fewer still compiles, and the null row
// pointers it leaves would be dereferenced in FromArt.
const Art kClosedFolder = {
    "................",
    "................",
    "................",
    ".KKKKK..........",
    "KyyyyyK.........",
    "KyyyyyyKKKKKKKK.",
    "KLLLLLLLLLLLLLK.",
    "KYYYYYYYYYYYYYK.",
    "KYYYYYYYYYYYYYK.",
    "KYYYYYYYYYYYYYK.",
    "KYYYYYYYYYYYYYK.",
    "KYYYYYYYYYYYYYK.",
    "KYYYYYYYYYYYYYK.",
    "KKKKKKKKKKKKKKK.",
    "................",
    "................",
};

// Image 1, the selected state of image 0: ItemImages returns the two as a pair, and their link
// copies 9 and 10 keep that pairing.
const Art kOpenFolder = {
    "................",
    "................",
    "................",
    ".KKKKK..........",
    "KyyyyyK.........",
    "KyyyyyyKKKKKKK..",
    "KyyyyyyyyyyyyK..",
    "KyyKKKKKKKKKKKKK",
    "KyKLLLLLLLLLLLK.",
    "KyKYYYYYYYYYYYK.",
    "KKYYYYYYYYYYYK..",
    "KKYYYYYYYYYYYK..",
    "KYYYYYYYYYYYK...",
    "KKKKKKKKKKKKK...",
    "................",
    "................",
};

// Image 2, which SymbolImageIndex returns when there is no symbol to show.
const Art kEmptyBox = {
    "................",
    "................",
    "..KKKKKKKKKKKK..",
    "..KWWWWWWWWWWKG.",
    "..KWWWWWWWWWWKG.",
    "..KWWWWWWWWWWKG.",
    "..KWWWWWWWWWWKG.",
    "..KWWWWWWWWWWKG.",
    "..KWWWWWWWWWWKG.",
    "..KWWWWWWWWWWKG.",
    "..KWWWWWWWWWWKG.",
    "..KWWWWWWWWWWKG.",
    "..KWWWWWWWWWWKG.",
    "..KKKKKKKKKKKKG.",
    "...GGGGGGGGGGGG.",
    "................",
};

const Art kSymbolBox = {
    "................",
    "................",
    "..KKKKKKKKKKKK..",
    "..KWWWWWWWWWWKG.",
    "..KWWWWKKWWWWKG.",
    "..KWWWKRRKWWWKG.",
    "..KWWKRRRRKWWKG.",
    "..KWKRRRRRRKWKG.",
    "..KWKRRRRRRKWKG.",
    "..KWWKRRRRKWWKG.",
    "..KWWWKRRKWWWKG.",
    "..KWWWWKKWWWWKG.",
    "..KWWWWWWWWWWKG.",
    "..KKKKKKKKKKKKG.",
    "...GGGGGGGGGGGG.",
    "................",
};

// Two axes: a header row and a header column.
const Art kTable = {
    "................",
    "................",
    ".KKKKKKKKKKKKKK.",
    ".KbbbKbbbKbbbbK.",
    ".KbbbKbbbKbbbbK.",
    ".KKKKKKKKKKKKKK.",
    ".KbbbKWWWGWWWWK.",
    ".KbbbKWWWGWWWWK.",
    ".KbbbKWWWGWWWWK.",
    ".KKKKKGGGGGGGGK.",
    ".KbbbKWWWGWWWWK.",
    ".KbbbKWWWGWWWWK.",
    ".KbbbKWWWGWWWWK.",
    ".KbbbKWWWGWWWWK.",
    ".KKKKKKKKKKKKKK.",
    "................",
};

// Three axes: a table in front of another.
const Art kStackedTables = {
    "....KKKKKKKKKKKK",
    "....KbbbbKbbbbbK",
    "....KbbbbKbbbbbK",
    "....KKKKKKKKKKKK",
    "....KWWWWGWWWWWK",
    "KKKKKKKKKKKKWWWK",
    "KbbbKbbbbbbKWWWK",
    "KbbbKbbbbbbKGGGK",
    "KKKKKKKKKKKKWWWK",
    "KbbbKWWWGWWKWWWK",
    "KbbbKWWWGWWKKKKK",
    "KbbbKGGGGGGK....",
    "KbbbKWWWGWWK....",
    "KbbbKWWWGWWK....",
    "KbbbKWWWGWWK....",
    "KKKKKKKKKKKK....",
};

// One axis down the side.
const Art kColumnTable = {
    "................",
    "................",
    "....KKKKKKKK....",
    "....KbbbbbbK....",
    "....KbbbbbbK....",
    "....KKKKKKKK....",
    "....KWWWWWWK....",
    "....KWWWWWWK....",
    "....KGGGGGGK....",
    "....KWWWWWWK....",
    "....KWWWWWWK....",
    "....KGGGGGGK....",
    "....KWWWWWWK....",
    "....KWWWWWWK....",
    "....KKKKKKKK....",
    "................",
};

// Image 6. Like 7 and 8 it gets no link copy, since the first loop in Icons stops at image 5.
const Art kRowTable = {
    "................",
    "................",
    "................",
    "................",
    "................",
    ".KKKKKKKKKKKKKK.",
    ".KbbbKWWWGWWWWK.",
    ".KbbbKWWWGWWWWK.",
    ".KbbbKWWWGWWWWK.",
    ".KbbbKWWWGWWWWK.",
    ".KKKKKKKKKKKKKK.",
    "................",
    "................",
    "................",
    "................",
    "................",
};

// Image 15, used for references. It stands between the two groups of link copies and has none
// itself.
const Art kStructure = {
    "................",
    "......KKKK......",
    "......KRRK......",
    "......KRRK......",
    "......KKKK......",
    ".......K........",
    ".......K........",
    "..KKKKKKKKKKKK..",
    "..K....K.....K..",
    "..K....K.....K..",
    ".KKK..KKK...KKK.",
    ".KNK..KNK...KBK.",
    ".KNK..KNK...KBK.",
    ".KKK..KKK...KKK.",
    "................",
    "................",
};

// Image 16, the first of the symbol pictures; its number is the symbol base 15 plus 1.
const Art kMarker = {
    "................",
    "................",
    ".......KK.......",
    ".......KK.......",
    "......KRRK......",
    "......KRRK......",
    ".....KRRRRK.....",
    ".....KRRRRK.....",
    "....KRRRRRRK....",
    "....KRRRRRRK....",
    "...KRRRRRRRRK...",
    "...KRRRRRRRRK...",
    "..KRRRRRRRRRRK..",
    "..KKKKKKKKKKKK..",
    "................",
    "................",
};

// A contact line with ticks on one side.
const Art kLine = {
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "BBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBB",
    "..BB....BB....BB",
    "..BB....BB....BB",
    "..BB....BB....BB",
    "................",
    "................",
    "................",
    "................",
    "................",
};

// Used only inside the composite image. It ends at row 8, which keeps it clear of the line drawn
// across rows 10 and 11.
const Art kSmallMarker = {
    "................",
    "................",
    "................",
    "................",
    ".......KK.......",
    "......KRRK......",
    ".....KRRRRK.....",
    "....KRRRRRRK....",
    "....KKKKKKKK....",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
};

// The link arrow laid over the lower left corner.
const Art kLinkArrow = {
    "", "", "", "", "", "", "", "",
    "KKKKKKKK",
    "KWWWWWWK",
    "KWWKKKWK",
    "KWWWKKWK",
    "KWWKWKWK",
    "KWKWWWWK",
    "KWWWWWWK",
    "KKKKKKKK",
};

using Image = std::array<uint32_t, kTreeIconSize * kTreeIconSize>;

// Starts from an all-transparent image, so rows may be shorter than 16 letters: the inner loop
// stops at the terminating null. The empty upper rows of kLinkArrow depend on this and leave the
// top half of an icon untouched.
Image FromArt(const Art& art)
{
    Image img;
    img.fill(kTreeIconMask);
    for (int y = 0; y < kTreeIconSize; ++y)
        for (int x = 0; x < kTreeIconSize && art[size_t(y)][x]; ++x)
            img[size_t(y * kTreeIconSize + x)] = ColourOf(art[size_t(y)][x]);
    return img;
}

// Draws the art's non-transparent pixels over the image.
Image Over(Image img, const Art& art)
{
    // Transparency is recognised by comparing with the mask colour, so an overlay cannot paint
    // magenta; such a pixel lets the image below show through.
    const Image top = FromArt(art);
    for (size_t i = 0; i < img.size(); ++i)
        if (top[i] != kTreeIconMask)
            img[i] = top[i];
    return img;
}

// Overwrites the outermost pixels on all four sides rather than enlarging the image, so a picture
// to be framed should have nothing of its own there. The border of kTable is blank.
Image Framed(Image img)
{
    for (int i = 0; i < kTreeIconSize; ++i) {
        // One step sets a pixel on each side. For i = 3 these are entries 3 (top), 15 x 16 + 3 =
        // 243 (bottom), 48 (left) and 63 (right).
        img[size_t(i)] = img[size_t((kTreeIconSize - 1) * kTreeIconSize + i)] = ColourOf('O');
        img[size_t(i * kTreeIconSize)] = img[size_t(i * kTreeIconSize + kTreeIconSize - 1)] = ColourOf('O');
    }
    return img;
}

// A square of diagonal hatch in the colours given, framed in the outline colour.
Image Fill(char stripe, char ground, char outline)
{
    Image img;
    img.fill(kTreeIconMask);
    // Rows and columns 0 and 15 keep the mask colour, leaving a transparent margin one pixel wide.
    for (int y = 1; y <= 14; ++y)
        for (int x = 1; x <= 14; ++x) {
            const bool edge = y == 1 || y == 14 || x == 1 || x == 14;
            // x + y is constant along a diagonal, so every fourth diagonal gets the stripe colour:
            // at (2, 2) the sum 4 gives stripe, at (3, 2) the sum 5 gives ground. The edge test
            // comes first and keeps the outline unbroken.
            const char c = edge ? outline : (x + y) % 4 == 0 ? stripe : ground;
            img[size_t(y * kTreeIconSize + x)] = ColourOf(c);
        }
    return img;
}

// A position in the returned vector is the image number. Inserting an image anywhere but at the
// end shifts the later ones and breaks the constants and link offsets in TreeIconRules.cpp.
std::vector<Image> Icons()
{
    const Image folder = FromArt(kClosedFolder), open = FromArt(kOpenFolder), empty = FromArt(kEmptyBox);
    const Image table = FromArt(kTable), stacked = FromArt(kStackedTables), column = FromArt(kColumnTable);
    const Image marker = FromArt(kMarker), line = FromArt(kLine), fill = Fill('N', 'W', 'K');
    Image composite = Fill('n', 'W', 'B');
    // Columns 2 to 13 join the blue outline at 1 and 14, so the line crosses the square from edge
    // to edge.
    for (int x = 2; x <= 13; ++x)  // a line across the fill, the marker above it
        composite[size_t(10 * kTreeIconSize + x)] = composite[size_t(11 * kTreeIconSize + x)] = ColourOf('B');
    composite = Over(composite, kSmallMarker);
    std::vector<Image> icons = {folder, open, empty, table, stacked, column, FromArt(kRowTable),
                                FromArt(kSymbolBox), Framed(table)};
    // Gives images 9 to 14. As nine images precede them, the copy of image i is i + 9, the offset
    // NodeImages adds for items that are not terminal.
    for (int i = 0; i <= 5; ++i)
        icons.push_back(Over(icons[size_t(i)], kLinkArrow));
    icons.push_back(FromArt(kStructure));
    for (const Image& symbol : {marker, line, fill, composite})
        icons.push_back(symbol);
    // Gives images 20 to 23, each 4 after its plain picture. These loops read from the vector they
    // extend, which works because Over takes its image by value and returns a new one before
    // push_back can reallocate.
    for (int i = 16; i <= 19; ++i)
        icons.push_back(Over(icons[size_t(i)], kLinkArrow));
    return icons;
}

}  // namespace

const std::vector<uint32_t>& TreeIconPixels()
{
    // The lambda runs once, on the first call; initialisation of a local static is also guarded
    // against concurrent first calls.
    static const std::vector<uint32_t> strip = [] {
        const int width = kTreeIconSize * kTreeIconCount;
        std::vector<uint32_t> px(size_t(width * kTreeIconSize));
        const std::vector<Image> icons = Icons();
        // Images lie side by side, so one image's rows are not adjacent in the strip and are
        // copied one by one. Row 2 of image 3 starts at 2 x 384 + 3 x 16 = 816. Icons() must yield
        // at least kTreeIconCount images, as the index is not checked.
        for (int i = 0; i < kTreeIconCount; ++i)
            for (int y = 0; y < kTreeIconSize; ++y)
                std::memcpy(&px[size_t(y * width + i * kTreeIconSize)], &icons[size_t(i)][size_t(y * kTreeIconSize)],
                            kTreeIconSize * sizeof(uint32_t));
        return px;
    }();
    return strip;
}

const std::vector<BYTE>& TreeIconStripBmp()
{
    static const std::vector<BYTE> bytes =
        BmpBytes(TreeIconPixels(), kTreeIconSize * kTreeIconCount, kTreeIconSize);
    return bytes;
}

const AFX_BINARY_RES& TreeIconResource()
{
    // The record stores a bare pointer into the vector of TreeIconStripBmp. It stays valid because
    // that vector is a const static that never reallocates; pointing it at a temporary would leave
    // it dangling.
    static const AFX_BINARY_RES res = {AFX_RES_BITMAP, kTreeIconBitmapId, TreeIconStripBmp().data(),
                                       TreeIconStripBmp().size()};
    return res;
}

}  // namespace CatalogView
