// Block transfers: raster operations on 1- and 32-bit bitmaps, mono/colour
// conversion, stretching and device-independent bitmaps.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "GdiTestUtil.h"

namespace {

// 8x8 pictures by letter: source and destination for the operation tables.
const std::vector<std::string> kSrc = {
    "KKKKWWWW", "KKKKWWWW", "RRRRGGGG", "RRRRGGGG", "BBBBYYYY", "BBBBYYYY", "KKWWKKWW", "KKWWKKWW",
};
// Laid over kSrc, the first two rows pair black and white in the four possible ways: in row 0,
// columns 0, 1, 4 and 5 give K on K, K on W, W on K and W on W. The later rows add colours that
// differ by channel.
const std::vector<std::string> kDst = {
    "KWKWKWKW", "WKWKWKWK", "KWKWKWKW", "WKWKWKWK", "RRGGBBWW", "RRGGBBWW", "CCMMYYKK", "CCMMYYKK",
};

// A letter outside the list becomes mid grey, so a typing slip in a picture shows up as a wrong
// colour instead of an error.
COLORREF FromLetter(char c)
{
    switch (c) {
    case 'W': return kWhite;
    case 'K': return kBlack;
    case 'R': return kRed;
    case 'G': return kGreen;
    case 'B': return kBlue;
    case 'Y': return RGB(255, 255, 0);
    case 'C': return RGB(0, 255, 255);
    case 'M': return RGB(255, 0, 255);
    default: return RGB(128, 128, 128);
    }
}

// Starts at the top left and leaves pixels beyond the picture as they were, so a short picture can
// fill just part of a canvas.
void Paint(Canvas& cv, const std::vector<std::string>& pic)
{
    for (int y = 0; y < int(pic.size()); ++y)
        for (int x = 0; x < int(pic[y].size()); ++x)
            cv.dc.SetPixelV(x, y, FromLetter(pic[y][x]));
}

struct RopCase {
    const char* name;
    DWORD rop;
    // The operations act bit by bit, so it does not matter that a COLORREF holds red in its low
    // byte while a 32-bit pixel holds blue there. The inversions also set the top byte, which
    // callers must mask off.
    std::function<uint32_t(uint32_t p, uint32_t s, uint32_t d)> f;  // on COLORREF bits
};

const RopCase kRops[] = {
    {"SRCCOPY", SRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return s; }},
    {"SRCAND", SRCAND, [](uint32_t, uint32_t s, uint32_t d) { return s & d; }},
    {"SRCPAINT", SRCPAINT, [](uint32_t, uint32_t s, uint32_t d) { return s | d; }},
    {"SRCINVERT", SRCINVERT, [](uint32_t, uint32_t s, uint32_t d) { return s ^ d; }},
    {"SRCERASE", SRCERASE, [](uint32_t, uint32_t s, uint32_t d) { return s & ~d; }},
    {"MERGEPAINT", MERGEPAINT, [](uint32_t, uint32_t s, uint32_t d) { return ~s | d; }},
    {"NOTSRCCOPY", NOTSRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return ~s; }},
    {"NOTSRCERASE", NOTSRCERASE, [](uint32_t, uint32_t s, uint32_t d) { return ~(s | d); }},
    {"MERGECOPY", MERGECOPY, [](uint32_t p, uint32_t s, uint32_t) { return p & s; }},
    {"PATCOPY", PATCOPY, [](uint32_t p, uint32_t, uint32_t) { return p; }},
    {"PATINVERT", PATINVERT, [](uint32_t p, uint32_t, uint32_t d) { return p ^ d; }},
    {"PATPAINT", PATPAINT, [](uint32_t p, uint32_t s, uint32_t d) { return p | ~s | d; }},
    {"DSTINVERT", DSTINVERT, [](uint32_t, uint32_t, uint32_t d) { return ~d; }},
    {"BLACKNESS", BLACKNESS, [](uint32_t, uint32_t, uint32_t) { return 0u; }},
    {"WHITENESS", WHITENESS, [](uint32_t, uint32_t, uint32_t) { return 0xFFFFFFu; }},
    {"DSna (0x220326)", 0x00220326, [](uint32_t, uint32_t s, uint32_t d) { return d & ~s; }},
};

TEST(BitBlt, RasterOperationsOnColourBitmaps)
{
    // Three different bytes, each with set and clear bits, so that swapped channels or a pattern
    // taken for plain black or white give a wrong result.
    const COLORREF pat = RGB(0x30, 0xC0, 0x0F);
    for (const RopCase& rc : kRops) {
        // New canvases for each operation, because the transfer overwrites the destination that
        // the expected value is computed from.
        Canvas src(8, 8), dst(8, 8);
        Paint(src, kSrc);
        Paint(dst, kDst);
        CBrush brush(pat);
        CBrush* old = dst.dc.SelectObject(&brush);
        ASSERT_TRUE(dst.dc.BitBlt(0, 0, 8, 8, &src.dc, 0, 0, rc.rop)) << rc.name;
        // The brush lives for one turn of the loop, so it is taken out of the context before it
        // goes out of scope.
        dst.dc.SelectObject(old);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // The mask drops the top byte that an inversion sets: NOTSRCCOPY on white gives
                // 0xFF000000, which becomes 0, black.
                uint32_t want = rc.f(pat, FromLetter(kSrc[y][x]), FromLetter(kDst[y][x])) & 0xFFFFFF;
                ASSERT_EQ(dst.dc.GetPixel(x, y), want) << rc.name << " at " << x << "," << y;
            }
    }
}

// The same operations on 1-bit bitmaps: black is 0, white is 1.
TEST(BitBlt, RasterOperationsOnMonoBitmaps)
{
    // Again the rows cover the four pairs of black and white: row 0 has them in columns 0, 2, 4
    // and 6.
    const std::vector<std::string> src = {"KKKKWWWW", "KKKKWWWW", "KKKKWWWW", "KKKKWWWW",
                                          "WWWWKKKK", "WWWWKKKK", "KWKWKWKW", "WKWKWKWK"};
    const std::vector<std::string> dst = {"KKWWKKWW", "KKWWKKWW", "KKWWKKWW", "KKWWKKWW",
                                          "KKKKKKKK", "WWWWWWWW", "KKKKWWWW", "KKKKWWWW"};
    for (const RopCase& rc : kRops) {
        Canvas s(8, 8, 1), d(8, 8, 1);
        Paint(s, src);
        Paint(d, dst);
        // The pattern of a black brush is 0 on a mono bitmap.
        d.dc.SelectStockObject(BLACK_BRUSH);
        ASSERT_TRUE(d.dc.BitBlt(0, 0, 8, 8, &s.dc, 0, 0, rc.rop));
        d.dc.SelectStockObject(WHITE_BRUSH);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // Black and white are 24 equal bits, so the colour formulas also hold for one bit.
                // With pattern 0, PATCOPY and MERGECOPY give black, PATINVERT keeps the
                // destination, and PATPAINT comes to the same as MERGEPAINT.
                uint32_t want = rc.f(0, FromLetter(src[y][x]), FromLetter(dst[y][x])) & 0xFFFFFF;
                ASSERT_EQ(d.dc.GetPixel(x, y), want) << rc.name << " at " << x << "," << y;
            }
    }
}

TEST(BitBlt, MonoSourceOnColourTakesTextAndBackgroundColours)
{
    Canvas mono(8, 2, 1), colour(8, 2, 32, kBlue);
    Paint(mono, {"KKKKWWWW", "KWKWKWKW"});
    // The colours are set on the destination context, not on the mono source: 0 bits turn into its
    // text colour and 1 bits into its background colour.
    colour.dc.SetTextColor(kRed);
    colour.dc.SetBkColor(kGreen);
    colour.dc.BitBlt(0, 0, 8, 2, &mono.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(colour.Colors(), (std::vector<std::string>{"RRRRGGGG", "RGRGRGRG"}));

    // The classic transparent mask: 1 bits keep the destination, 0 bits take the colour.
    Canvas target(8, 1, 32, kBlue);
    // The second row is outside the transfer, which is one row high.
    Paint(mono, {"KKKKWWWW", "KKKKKKKK"});
    // Black text and white background turn the mask into 0 and 0xFFFFFF before the AND, so blue
    // survives under the 1 bits and becomes black under the 0 bits.
    target.dc.SetTextColor(kBlack);
    target.dc.SetBkColor(kWhite);
    target.dc.BitBlt(0, 0, 8, 1, &mono.dc, 0, 0, SRCAND);
    EXPECT_EQ(target.Colors(), (std::vector<std::string>{"KKKKBBBB"}));
}

TEST(BitBlt, ColourSourceOnMonoMatchesTheSourceBackground)
{
    Canvas colour(6, 1), mono(6, 1, 1);
    Paint(colour, {"BBRRWB"});
    // Here the source context's background colour decides: pixels equal to it become 1 and the
    // others 0. That is why the white pixel in column 4 comes out black.
    colour.dc.SetBkColor(kBlue);
    mono.dc.BitBlt(0, 0, 6, 1, &colour.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(mono.Colors(), (std::vector<std::string>{"WWKKKW"}));
    // MERGEPAINT then SRCAND through a mono target, as tiles are laid on 1-bit pictures.
    Canvas tile(6, 1, 1), out(6, 1, 1);
    Paint(tile, {"KWKWKW"});
    Paint(out, {"KKKWWW"});
    // As bits, the tile is 010101 and the target 000111; ~s | d is 101010 | 000111 = 101111, or
    // "WKWWWW".
    out.dc.BitBlt(0, 0, 6, 1, &tile.dc, 0, 0, MERGEPAINT);
    EXPECT_EQ(out.Colors(), (std::vector<std::string>{"WKWWWW"}));
    // 010101 & 101111 = 000101, the same as tile AND the first target, since (~s | d) & s equals s
    // & d.
    out.dc.BitBlt(0, 0, 6, 1, &tile.dc, 0, 0, SRCAND);
    EXPECT_EQ(out.Colors(), (std::vector<std::string>{"KKKWKW"}));
}

TEST(BitBlt, OverlappingCopyInsideOneBitmapDoublesATile)
{
    Canvas cv(16, 1);
    // Fills the first 4 of 16 pixels. The loop then copies 4 pixels to column 4 and 8 pixels to
    // column 8, so each step doubles the finished part and its two ranges touch without
    // overlapping.
    Paint(cv, {"RGBK"});
    for (int c = 4; c <= 8; c *= 2)
        cv.dc.BitBlt(c, 0, c, 1, &cv.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(cv.Colors(), (std::vector<std::string>{"RGBKRGBKRGBKRGBK"}));
    // A copy one pixel to the right reads the original pixels.
    cv.dc.BitBlt(1, 0, 15, 1, &cv.dc, 0, 0, SRCCOPY);
    // Source and destination share 14 pixels here. A plain copy from left to right would read
    // pixels it had just written and smear the first R along the whole row.
    EXPECT_EQ(cv.Colors(), (std::vector<std::string>{"RRGBKRGBKRGBKRGB"}));
}

TEST(BitBlt, ClipsToTheClippingRegionAndTheTarget)
{
    Canvas src(4, 4, 32, kRed), dst(6, 6);
    // The right edge is exclusive, so columns 0 to 2 stay open and the first transfer, which
    // covers columns 1 to 4, draws just columns 1 and 2.
    dst.dc.IntersectClipRect(0, 0, 3, 6);
    dst.dc.BitBlt(1, 1, 4, 4, &src.dc, 0, 0, SRCCOPY);
    // Starts right of the clip and also reaches beyond both bitmaps; it must leave no mark.
    dst.dc.BitBlt(4, 4, 10, 10, &src.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(dst.Art(kRed), (std::vector<std::string>{"......", ".##...", ".##...", ".##...", ".##...", "......"}));
}

TEST(StretchBlt, EnlargesShrinksAndMirrors)
{
    Canvas src(2, 2);
    Paint(src, {"RG", "BK"});
    Canvas big(4, 4);
    big.dc.StretchBlt(0, 0, 4, 4, &src.dc, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(big.Colors(), (std::vector<std::string>{"RRGG", "RRGG", "BBKK", "BBKK"}));
    Canvas mirrored(2, 2);
    // Negative extents run left and up from (1, 1), covering columns 1 and 0 and rows 1 and 0, so
    // the picture is mirrored both ways.
    mirrored.dc.StretchBlt(1, 1, -2, -2, &src.dc, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(mirrored.Colors(), (std::vector<std::string>{"KB", "GR"}));
    // Halving a black-on-white line keeps the black with BLACKONWHITE, drops it with COLORONCOLOR.
    Canvas line(4, 1);
    Paint(line, {"WKWK"});
    Canvas half(2, 1);
    // The mode has not been set yet, so this checks the default, BLACKONWHITE: the pixels of each
    // W K pair are ANDed, which gives black.
    half.dc.StretchBlt(0, 0, 2, 1, &line.dc, 0, 0, 4, 1, SRCCOPY);
    EXPECT_EQ(half.Colors(), (std::vector<std::string>{"KK"}));
    half.dc.SetStretchBltMode(COLORONCOLOR);
    half.dc.StretchBlt(0, 0, 2, 1, &line.dc, 0, 0, 4, 1, SRCCOPY);
    EXPECT_EQ(half.Colors()[0].size(), 2u);
}

// A 2x2 DIB with rows top "RG" and bottom "BW", in each bit count, stored bottom-up or top-down.
struct Dib {
    // Header and palette lie back to back in one buffer, as BITMAPINFO expects. Being vectors,
    // both parts are copied in full with the struct, but a pointer from Info() is valid only until
    // info is reallocated.
    std::vector<uint8_t> info;
    std::vector<uint8_t> bits;
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
};

Dib MakeDib(int bpp, bool topDown)
{
    Dib d;
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biWidth = 2;
    // A negative height marks rows stored from the top down.
    h.biHeight = topDown ? -2 : 2;
    h.biPlanes = 1;
    h.biBitCount = WORD(bpp);
    // Must match the number of palette entries added below. Zero would promise a full table for
    // the paletted formats, 16 colours at 4 bits, and the reader would take more than is there.
    h.biClrUsed = bpp == 1 ? 2 : bpp <= 8 ? 4 : 0;
    d.info.resize(40);
    std::memcpy(d.info.data(), &h, 40);
    const COLORREF rows[2][2] = {{kRed, kGreen}, {kBlue, kWhite}};  // top, bottom
    if (bpp <= 8) {
        // Palette: red, green, blue, white; a 1-bit DIB holds red and white only.
        const COLORREF pal[4] = {kRed, kGreen, kBlue, kWhite};
        int n = bpp == 1 ? 2 : 4;
        for (int i = 0; i < n; ++i) {
            COLORREF c = bpp == 1 ? (i ? kWhite : kRed) : pal[i];
            // Palette entries are stored blue, green, red, zero, the reverse of a COLORREF's byte
            // order.
            d.info.insert(d.info.end(), {GetBValue(c), GetGValue(c), GetRValue(c), 0});
        }
    }
    // Rows are padded to 4 bytes: at 24 bits, (48 + 31) / 32 = 2 words, so 8 bytes for 6 bytes of
    // pixels.
    int stride = ((2 * bpp + 31) / 32) * 4;
    // The zero fill is needed because the 1- and 4-bit cases OR their pixels into a shared byte.
    d.bits.assign(size_t(stride) * 2, 0);
    for (int r = 0; r < 2; ++r) {
        // In a bottom-up DIB the top row, r = 0, comes second in memory.
        uint8_t* row = d.bits.data() + (topDown ? r : 1 - r) * stride;
        for (int x = 0; x < 2; ++x) {
            COLORREF c = rows[r][x];
            int index = c == kRed ? 0 : c == kGreen ? 1 : c == kBlue ? 2 : 3;
            switch (bpp) {
            // The left pixel takes the highest bit. Anything but red becomes 1, so the top row is
            // 0x40 and the bottom row 0xC0.
            case 1: row[0] |= uint8_t((c == kRed ? 0 : 1) << (7 - x)); break;
            // The left pixel takes the high half of the byte: the top row is 0x01 and the bottom
            // row 0x23.
            case 4: row[0] |= uint8_t(index << (x ? 0 : 4)); break;
            case 8: row[x] = uint8_t(index); break;
            case 24:
                row[x * 3] = GetBValue(c);
                row[x * 3 + 1] = GetGValue(c);
                row[x * 3 + 2] = GetRValue(c);
                break;
            case 32:
                row[x * 4] = GetBValue(c);
                row[x * 4 + 1] = GetGValue(c);
                row[x * 4 + 2] = GetRValue(c);
                break;
            }
        }
    }
    return d;
}

TEST(StretchDIBits, EveryBitCountBothRowOrders)
{
    for (int bpp : {1, 4, 8, 24, 32})
        for (bool topDown : {false, true}) {
            Dib d = MakeDib(bpp, topDown);
            // Black is in none of the expected pictures, so a pixel that was not drawn stands out.
            Canvas cv(4, 4, 32, kBlack);
            int lines = cv.dc.StretchDIBits(0, 0, 4, 4, 0, 0, 2, 2, d.bits.data(), d.Info(), DIB_RGB_COLORS, SRCCOPY);
            // Counts the scan lines of the source, not the four rows drawn.
            EXPECT_EQ(lines, 2);
            // The 1-bit palette has no green or blue, so those pixels were stored as white.
            std::vector<std::string> want = bpp == 1
                ? std::vector<std::string>{"RRWW", "RRWW", "WWWW", "WWWW"}
                : std::vector<std::string>{"RRGG", "RRGG", "BBWW", "BBWW"};
            EXPECT_EQ(cv.Colors(), want) << bpp << (topDown ? " top-down" : " bottom-up");
        }
}

TEST(StretchDIBits, SourceRectangleOfABottomUpDibCountsFromTheBottom)
{
    Dib d = MakeDib(24, false);
    Canvas cv(2, 1, 32, kBlack);
    // (0, 0) with height 1 is the bottom row of a bottom-up DIB.
    cv.dc.StretchDIBits(0, 0, 2, 1, 0, 0, 2, 1, d.bits.data(), d.Info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(cv.Colors(), (std::vector<std::string>{"BW"}));
    // Source y is 1 and also counts from the bottom, so a height of 1 picks the upper row; the
    // whole DIB of 2 scan lines is handed over.
    cv.dc.SetDIBitsToDevice(0, 0, 2, 1, 0, 1, 0, 2, d.bits.data(), d.Info(), DIB_RGB_COLORS);
    EXPECT_EQ(cv.Colors(), (std::vector<std::string>{"RG"}));
    // SRCPAINT lays black pixels of a raster over a colour.
    Canvas tinted(2, 2, 32, kBlue);
    tinted.dc.StretchDIBits(0, 0, 2, 2, 0, 0, 2, 2, d.bits.data(), d.Info(), DIB_RGB_COLORS, SRCPAINT);
    // ORed with blue, red gives magenta and green gives cyan, while blue and white stay as they
    // are.
    EXPECT_EQ(tinted.Colors(), (std::vector<std::string>{"MC", "BW"}));
}

TEST(StretchDIBits, RefusesHeadersItCannotRead)
{
    Dib d = MakeDib(24, false);
    BITMAPINFOHEADER* h = reinterpret_cast<BITMAPINFOHEADER*>(d.info.data());
    Canvas cv(2, 2, 32, kBlack);
    for (auto change : std::vector<std::function<void()>>{[&] { h->biBitCount = 7; }, [&] { h->biWidth = 0; },
                                                          [&] { h->biCompression = BI_RLE8; },
                                                          [&] { h->biSize = 12; }}) {
        Dib copy = d;
        // The changes capture h by reference, so setting it here points them at the header's
        // current storage.
        h = reinterpret_cast<BITMAPINFOHEADER*>(d.info.data());
        change();
        EXPECT_EQ(cv.dc.StretchDIBits(0, 0, 2, 2, 0, 0, 2, 2, d.bits.data(), d.Info(), DIB_RGB_COLORS, SRCCOPY), 0);
        // Undoes the change so that the next case has a single bad field.
        d = copy;
    }
    // A refused call must also leave the canvas untouched.
    EXPECT_EQ(cv.Colors(), (std::vector<std::string>{"KK", "KK"}));
}

TEST(DibSection, BitsAndDrawingMeet)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = 4;
    info.bmiHeader.biHeight = 2;  // bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP h = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(h && bits);
    uint32_t* px = static_cast<uint32_t*>(bits);
    // A 32-bit pixel is 0x00RRGGBB, so 0x0000FF is blue here, while as a COLORREF it would be red.
    px[0] = 0x0000FF;  // bottom-left, blue
    CBitmap bm;
    bm.Attach(h);
    DIBSECTION ds{};
    EXPECT_EQ(bm.GetObject(sizeof ds, &ds), int(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 32);
    // The description must give the same address, since drawing and direct access share one block
    // of memory.
    EXPECT_EQ(ds.dsBm.bmBits, bits);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&bm);
    // The first pixel in memory is on the bottom row, which the context counts as y = 1.
    EXPECT_EQ(dc.GetPixel(0, 1), kBlue);
    dc.SetPixelV(3, 0, kRed);  // top-right
    // GDI may hold drawing back in a batch; it must be finished before the memory is read
    // directly.
    GdiFlush();
    // The top row is second in memory, so (3, 0) is at index 4 + 3 = 7. The mask leaves out the
    // unused top byte.
    EXPECT_EQ(px[4 + 3] & 0xFFFFFF, 0xFF0000u);
    dc.SelectObject(old);
}

TEST(Bitmaps, BitsAndDescriptions)
{
    // Rows of a device-dependent bitmap are padded to 16 bits. The 4 pixels use the high half of
    // the first byte: 0xA0 is 1010 and 0x50 is 0101.
    const BYTE monoBits[] = {0xA0, 0x00, 0x50, 0x00};
    CBitmap mono;
    ASSERT_TRUE(mono.CreateBitmap(4, 2, 1, 1, monoBits));
    BITMAP bm{};
    EXPECT_EQ(mono.GetBitmap(&bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 4);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(bm.bmWidthBytes, 2);
    BYTE back[4] = {};
    EXPECT_EQ(mono.GetBitmapBits(4, back), 4u);
    EXPECT_EQ(std::vector<BYTE>(back, back + 4), std::vector<BYTE>(monoBits, monoBits + 4));

    Canvas cv(3, 1);
    CBitmap colour;
    colour.CreateCompatibleBitmap(&cv.dc, 3, 1);
    colour.GetBitmap(&bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // 3 pixels of 4 bytes make 12, which is already even and needs no padding.
    EXPECT_EQ(bm.bmWidthBytes, 12);
    // A new memory context holds a 1-bit bitmap, so its compatible bitmaps are 1-bit.
    CDC fresh;
    fresh.CreateCompatibleDC(nullptr);
    CBitmap fromFresh;
    fromFresh.CreateCompatibleBitmap(&fresh, 2, 2);
    fromFresh.GetBitmap(&bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(fresh.GetDeviceCaps(BITSPIXEL), 1);
    // The pixels would need 40000 * 40000 * 4 = 6.4 billion bytes. That does not fit in 32 bits,
    // so the call has to fail and not work with a wrapped, smaller size.
    EXPECT_FALSE(CBitmap().CreateBitmap(40000, 40000, 1, 32, nullptr));
}

}  // namespace
