/*
 * Checks how CDib reads, writes, copies, archives and draws a bitmap, using BMP images built byte
 * by byte in memory. Bmp turns a BmpLayout into such an image, ReadDib loads it and WriteDib gives
 * the bytes back, so a round trip can be compared byte for byte. The refusal cases start from
 * images that break a rule of the layout and expect an empty raster. The last test paints on a
 * small canvas and reads the colours back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "testsupport/ArchiveBytes.h"
#include "testsupport/ByteBuilder.h"
#include "testsupport/PaintCanvas.h"
#include "framework/MemFile.h"
#include "nomralib32/symbols/Dib.h"

using Nomra::CDib;

namespace {

// The defaults form a valid 1-bit image: 14 + 40 + 8 bytes put the bits at 62, and a 10-pixel row
// takes 2 bytes padded to 4, so two rows need 8. The case tables fill this struct by position, so
// moving a field changes their meaning.
struct BmpLayout {
    uint32_t bitsOffset = 62;
    int32_t width = 10;
    int32_t height = 2;
    uint16_t bitCount = 1;
    uint32_t sizeImage = 0;
    uint32_t clrUsed = 0;
    uint32_t paletteBytes = 8;
    uint32_t bitsBytes = 8;
    uint32_t compression = BI_RGB;
};

// A BMP file image straight from the format table: palette entries are
// (i, 2i, 3i, 0), bits count up from 1.
std::vector<uint8_t> Bmp(const BmpLayout& s)
{
    ByteBuilder b;
    // The file size field stays 0, so the round trip matches only if Write leaves it 0 as well.
    b.u16(0x4D42).u32(0).u16(0).u16(0).u32(s.bitsOffset);
    b.u32(40).u32(uint32_t(s.width)).u32(uint32_t(s.height)).u16(1).u16(s.bitCount).u32(s.compression).u32(s.sizeImage);
    b.u32(0).u32(0).u32(s.clrUsed).u32(s.clrUsed);
    // Byte 5 is entry 1, channel 1, and gets 1 * 2 = 2; the last factor clears the fourth byte of
    // an entry.
    for (uint32_t i = 0; i < s.paletteBytes; ++i)
        b.u8(uint8_t((i / 4) * ((i % 4) + 1) * ((i % 4) != 3)));
    for (uint32_t i = 0; i < s.bitsBytes; ++i)
        b.u8(uint8_t(i + 1));
    return b.bytes;
}

// The bytes and the file are gone on return, so the raster has to hold its own copy of palette and
// bits.
std::unique_ptr<CDib> ReadDib(std::vector<uint8_t> bytes, BOOL* ok = nullptr)
{
    CMemFile file(bytes.data(), UINT(bytes.size()));
    auto dib = std::make_unique<CDib>();
    const BOOL read = dib->Read(&file);
    if (ok)
        *ok = read;
    return dib;
}

std::vector<uint8_t> WriteDib(const CDib& dib)
{
    CMemFile file;
    dib.Write(&file);
    return std::vector<uint8_t>(file.GetData(), file.GetData() + file.GetLength());
}

} // namespace

TEST(Dib, NewRasterHasHeaderAndZeroedPalette)
{
    CDib dib(CSize(4, 3), 8);
    EXPECT_EQ(dib.GetDimensions(), CSize(4, 3));
    EXPECT_EQ(dib.GetColorTableEntries(), 256);
    EXPECT_EQ(dib.GetSizeHeader(), 40 + 1024);
    EXPECT_EQ(dib.GetSizeImage(), 0u);
    EXPECT_EQ(dib.GetHeader()->biClrUsed, 256u);
    EXPECT_EQ(dib.GetPalette()[255].rgbRed, 0);
    EXPECT_EQ(CDib().GetDimensions(), CSize(0, 0));
    EXPECT_EQ(CDib(CSize(2, 2), 24).GetColorTableEntries(), 0);
    EXPECT_EQ(CDib(CSize(2, 2), 4).GetColorTableEntries(), 16);
}

TEST(Dib, FileImageReadsAndWritesBackByteForByte)
{
    // A header image size of 0 is worked out from the rows: 3 pixels of 24 bits are 9 bytes,
    // padded to 12, and two rows make 24. A larger stored size, 28 here, is kept. Bit-field masks
    // take 12 bytes after the header but do not count as colours.
    const struct {
        const char* name;
        BmpLayout layout;
        int entries;
        DWORD image;
    } cases[] = {
        {"1 bit, palette by bit count", {}, 2, 8},
        {"8 bits, used colours", {54 + 12, 3, 2, 8, 0, 3, 12, 8}, 3, 8},
        {"24 bits, no palette", {54, 3, 2, 24, 0, 0, 0, 24}, 0, 24},
        {"stored image size beyond the rows", {54, 3, 2, 24, 28, 0, 0, 28}, 0, 28},
        {"16 bits, bit-field masks after the header", {54 + 12, 2, 2, 16, 0, 0, 12, 8, BI_BITFIELDS}, 0, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = Bmp(c.layout);
        BOOL ok = FALSE;
        auto dib = ReadDib(bytes, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(dib->GetColorTableEntries(), c.entries);
        EXPECT_EQ(dib->GetSizeImage(), c.image);
        EXPECT_EQ(WriteDib(*dib), bytes);
        // A copy keeps palette and bits, and so the same bits offset.
        CDib copy;
        copy = *dib;
        EXPECT_EQ(WriteDib(copy), bytes);
    }
}

TEST(Dib, BrokenImagesAreRefusedAndLeaveTheRasterEmpty)
{
    // Starts from the valid default layout, so the one change is what gets the image refused.
    auto with = [](auto change) {
        BmpLayout s;
        change(s);
        return Bmp(s);
    };
    // Some cases sit right at a limit: three colours need 12 bytes where the block has 8, and 7
    // bytes of bits are one short. The huge counts overflow 32-bit products, and a wrapped size
    // must not pass.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"shorter than the file header", {0x42, 0x4D, 0, 0}},
        {"not BM", [] { auto b = Bmp({}); b[0] = 'X'; return b; }()},
        {"bits offset below 54", with([](BmpLayout& s) { s.bitsOffset = 53; s.paletteBytes = 0; })},
        {"header block beyond the data", with([](BmpLayout& s) { s.bitsOffset = 0x7FFFFFF0; })},
        {"negative height", with([](BmpLayout& s) { s.height = -2; })},
        {"negative width", with([](BmpLayout& s) { s.width = -10; })},
        {"palette larger than its block", with([](BmpLayout& s) { s.clrUsed = 3; })},
        {"huge palette", with([](BmpLayout& s) { s.clrUsed = 0xFFFFFFFF; })},
        {"bits beyond the data", with([](BmpLayout& s) { s.bitsBytes = 7; })},
        {"huge image", with([](BmpLayout& s) { s.width = 0x7FFFFFFF; s.height = 0x7FFFFFFF; })},
        // Drawing reads width x height rows whatever the header's image size says.
        {"stored image size shorter than the rows",
         Bmp({54, 64, 64, 24, 4, 0, 0, 4})},
        {"bit-field masks past a 40-byte header block",
         Bmp({54, 2, 2, 16, 0, 0, 0, 8, BI_BITFIELDS})},
        {"bit-field masks past a 48-byte info header",
         [] {
             auto b = Bmp({54 + 8, 2, 2, 32, 0, 0, 8, 16, BI_BITFIELDS});
             // The info header now claims 48 bytes and ends at 14 + 48 = 62, exactly where the
             // bits begin, which leaves no room for masks.
             b[14] = 48;
             return b;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BOOL ok = TRUE;
        auto dib = ReadDib(c.bytes, &ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(dib->GetDimensions(), CSize(0, 0));
        EXPECT_EQ(dib->GetBits(), nullptr);
    }
}

TEST(Dib, ArchiveRecordIsTheFileImageAndABadOneFailsTheLoad)
{
    const std::vector<uint8_t> image = Bmp({});
    auto dib = ReadDib(image);
    ByteBuilder expected;
    expected.newClass(0, "CDib").raw(std::string(image.begin(), image.end()));
    EXPECT_EQ(testsupport::StoreObject(dib.get()), expected.bytes);

    std::unique_ptr<CObject> back(testsupport::LoadObject(expected.bytes, RUNTIME_CLASS(CDib)));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(WriteDib(*static_cast<CDib*>(back.get())), image);

    std::vector<uint8_t> broken = expected.bytes;
    // Skips the class tag, schema and name length of 2 bytes each and the 4 letters of the name,
    // then goes 10 bytes into the file header. An offset of 20 would lie inside the headers.
    broken[2 + 2 + 2 + 4 + 10] = 20; // bits offset 20
    EXPECT_TRUE(testsupport::LoadFails(broken, RUNTIME_CLASS(CDib)));
}

TEST(Dib, DrawCopiesOrAddsThePixels)
{
    // 2 x 1 pixels of 8 bits: entry 1 is red, entry 0 black.
    ByteBuilder b;
    b.u16(0x4D42).u32(0).u32(0).u32(54 + 8);
    b.u32(40).u32(2).u32(1).u16(1).u16(8).u32(0).u32(0).u32(0).u32(0).u32(2).u32(2);
    // Palette entries are stored blue, green, red, so the 255 in third place is red.
    b.u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(255).u8(0);
    b.u8(1).u8(0).u8(0).u8(0);
    auto dib = ReadDib(b.bytes);
    PaintCanvas canvas(4, 1);
    const RECT all{0, 0, 4, 1};
    canvas.dc.FillSolidRect(&all, RGB(0, 0, 255), 1);
    EXPECT_TRUE(dib->Draw(&canvas.dc, 0, 0, TRUE));
    // FALSE combines with the blue background: red gives magenta, and black leaves the blue as it
    // was.
    EXPECT_TRUE(dib->Draw(&canvas.dc, 2, 0, FALSE));
    EXPECT_EQ(canvas.Pixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(canvas.Pixel(1, 0), RGB(0, 0, 0));
    EXPECT_EQ(canvas.Pixel(2, 0), RGB(255, 0, 255));
    EXPECT_EQ(canvas.Pixel(3, 0), RGB(0, 0, 255));
    EXPECT_FALSE(CDib().Draw(&canvas.dc, 0, 0, TRUE));
}
