// The reader trusts nothing: damaged metafiles play up to the damage and stop.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "GdiTestUtil.h"
#include "gdi/EmfReader.h"
#include "gdi/EmfWriter.h"
#include "gdi/EnhMetaFile.h"

namespace {

// Plays metafiles built with CEmfWriter, whole or damaged, and calls the bounds checks directly
// with sizes around their limits. TwoBoxes() is the sample for the damage cases: each patches its
// bytes, often at a record found with RecordAt(), and states which box still appears and whether
// playback reports success. Put32 and Get32 use little-endian order and need four bytes in place
// from the offset on; neither grows the vector. Later tests write transforms, clips, arcs and
// round rectangles and check single pixels on either side of the expected edges.
void Put32(std::vector<BYTE>& b, size_t at, DWORD v)
{
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = BYTE(v >> (8 * i));
}

DWORD Get32(const std::vector<BYTE>& b, size_t at)
{
    return DWORD(b[at]) | DWORD(b[at + 1]) << 8 | DWORD(b[at + 2]) << 16 | DWORD(b[at + 3]) << 24;
}

// A red 20 x 20 box, then a blue one, as a metafile of MM_TEXT pixels (frame 1 pixel = 10 units).
std::vector<BYTE> TwoBoxes()
{
    // The damage cases address these records by number: 0 to 3 set up and draw the red box, 4 to 6
    // the blue one. Adding or moving a record shifts those numbers.
    CEmfWriter w;
    w.CreateBrushIndirect(1, BS_SOLID, RGB(255, 0, 0), 0);
    w.SelectObject(1);
    w.SelectObject(ENHMETA_STOCK_OBJECT | NULL_PEN);
    // With the null pen the right and bottom edges go missing, so 21 gives 20 filled pixels,
    // columns 0 to 19.
    w.Rectangle(RECTL{0, 0, 21, 21});
    w.CreateBrushIndirect(2, BS_SOLID, RGB(0, 0, 255), 0);
    w.SelectObject(2);
    w.Rectangle(RECTL{20, 0, 41, 21});
    EmfHeaderInfo info;
    info.bounds = RECTL{0, 0, 39, 19};
    info.frame = RECTL{0, 0, 400, 200};
    info.devicePixels = SIZEL{1000, 1000};
    info.deviceMillimeters = SIZEL{100, 100};
    return w.Finish(info);
}

// Offset of the n-th record after the header.
size_t RecordAt(const std::vector<BYTE>& b, int n)
{
    // Offset 4 of the header and of every record holds its size, so n hops lead to record n. The
    // sizes are taken as they stand, so look a record up before damaging one.
    size_t at = Get32(b, 4);
    for (int i = 0; i < n; ++i) at += Get32(b, at + 4);
    return at;
}

// red and blue are judged at one pixel inside each box, so a box drawn with the other brush counts
// as missing.
struct Damage {
    const char* name;
    std::function<void(std::vector<BYTE>&)> apply;
    bool valid;       // the header is still accepted
    bool red, blue;   // which boxes are drawn
    bool playOk;      // PlayEnhMetaFileBits reports success
};

class EmfDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(EmfDamage, PlaysWhatItCanAndStops)
{
    const Damage& d = GetParam();
    std::vector<BYTE> b = TwoBoxes();
    d.apply(b);
    CEmfReader r(b.data(), b.size());
    EXPECT_EQ(r.IsValid(), d.valid);
    CEmfRecord rec;
    // Walking to the end must terminate for each damage; a reader that stepped by a record size of
    // 0 would hang here.
    while (r.Next(rec)) {
    }
    Canvas c(40, 20);
    RECT rect{0, 0, 40, 20};
    EXPECT_EQ(PlayEnhMetaFileBits(c.dc, b.data(), b.size(), &rect) != FALSE, d.playOk);
    EXPECT_EQ(c.dc.GetPixel(5, 5) == kRed, d.red);
    EXPECT_EQ(c.dc.GetPixel(25, 5) == kBlue, d.blue);
}

// playOk depends on where the data breaks off: a cut between records, as in cut_after_first_box,
// still succeeds, while a broken size or a record cut in the middle fails. In
// bad_object_index_ignored the red brush stays selected, so the second box comes out red and only
// blue is false.
const Damage kDamage[] = {
    {"intact", [](std::vector<BYTE>&) {}, true, true, true, true},
    {"empty", [](std::vector<BYTE>& b) { b.clear(); }, false, false, false, false},
    {"short_header", [](std::vector<BYTE>& b) { b.resize(60); }, false, false, false, false},
    {"bad_signature", [](std::vector<BYTE>& b) { b[40] = 'X'; }, false, false, false, false},
    {"header_size_past_end", [](std::vector<BYTE>& b) { Put32(b, 4, DWORD(b.size() + 4)); }, false, false, false, false},
    {"header_size_odd", [](std::vector<BYTE>& b) { Put32(b, 4, 90); }, false, false, false, false},
    {"truncated_in_second_box", [](std::vector<BYTE>& b) { b.resize(RecordAt(b, 6) + 12); }, true, true, false, false},
    {"cut_after_first_box", [](std::vector<BYTE>& b) { b.resize(RecordAt(b, 4)); }, true, true, false, true},
    {"record_size_zero", [](std::vector<BYTE>& b) { Put32(b, RecordAt(b, 4) + 4, 0); }, true, true, false, false},
    {"record_size_unaligned", [](std::vector<BYTE>& b) { Put32(b, RecordAt(b, 4) + 4, 22); }, true, true, false, false},
    {"record_size_huge", [](std::vector<BYTE>& b) { Put32(b, RecordAt(b, 4) + 4, 0xFFFFFFF0u); }, true, true, false, false},
    {"rectangle_too_short", [](std::vector<BYTE>& b) {
         // The second rectangle claims 12 bytes; its box is missing.
         const size_t at = RecordAt(b, 6);
         // 8 bytes of type and size plus a 16-byte box make 24; cutting bytes 12 to 23 leaves just
         // what the record now claims.
         Put32(b, at + 4, 12);
         b.erase(b.begin() + long(at) + 12, b.begin() + long(at) + 24);
         // The total size is corrected too, so the short record is the only damage.
         Put32(b, 48, DWORD(b.size()));
     }, true, true, false, false},
    {"unknown_record_skipped", [](std::vector<BYTE>& b) { Put32(b, RecordAt(b, 2), 0x7777); }, true, true, true, true},
    {"nbytes_too_large", [](std::vector<BYTE>& b) { Put32(b, 48, 0x7FFFFFFF); }, true, true, true, true},
    {"nbytes_shorter_ends_early", [](std::vector<BYTE>& b) { Put32(b, 48, DWORD(RecordAt(b, 4))); }, true, true, false, true},
    {"bad_object_index_ignored", [](std::vector<BYTE>& b) { Put32(b, RecordAt(b, 5) + 8, 0x1234); }, true, true, false, true},
    {"eof_first", [](std::vector<BYTE>& b) { Put32(b, RecordAt(b, 0), EMR_EOF); }, true, false, false, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, EmfDamage, ::testing::ValuesIn(kDamage),
                         [](const ::testing::TestParamInfo<Damage>& i) { return std::string(i.param.name); });

// Counts and offsets inside records are checked before anything is read or allocated.
TEST(EmfReader, RecordFieldsAreBounded)
{
    std::vector<BYTE> raw(40, 0);
    Put32(raw, 0, EMR_POLYLINE16);
    Put32(raw, 4, 40);
    CEmfRecord r(raw.data(), 40);
    std::vector<POINT> pts;
    EXPECT_TRUE(r.Points(28, 3, true, pts));   // 12 bytes left: three 16-bit points
    EXPECT_EQ(pts.size(), 3u);
    EXPECT_FALSE(r.Points(28, 4, true, pts));
    EXPECT_FALSE(r.Points(28, 2, false, pts));
    // In 32 bits, 28 + 0xFFFFFFFF * 8 wraps to 20 and would seem to fit.
    EXPECT_FALSE(r.Points(28, 0xFFFFFFFFu, false, pts));
    // An offset past the end is refused even for no points, unlike the empty block below.
    EXPECT_FALSE(r.Points(44, 0, false, pts));
    DWORD v;
    EXPECT_TRUE(r.U32(36, v));
    EXPECT_FALSE(r.U32(37, v));
    EXPECT_FALSE(r.U32(size_t(-1), v));
    const BYTE* p;
    EXPECT_TRUE(r.Block(8, 32, p));
    EXPECT_FALSE(r.Block(8, 33, p));
    // The 32-bit sum wraps to 0x10, which lies inside the record.
    EXPECT_FALSE(r.Block(0xFFFFFFF0u, 0x20, p));
    EXPECT_FALSE(r.Block(0, 4, p));  // a block never overlaps the record header
    EXPECT_TRUE(r.Block(0xFFFFFFF0u, 0, p));
}

TEST(EmfReader, DibChecks)
{
    auto header = [](LONG w, LONG h, WORD bpp, DWORD comp, DWORD used) {
        std::vector<BYTE> b(40, 0);
        Put32(b, 0, 40);
        Put32(b, 4, DWORD(w));
        Put32(b, 8, DWORD(h));
        b[12] = 1;
        b[14] = BYTE(bpp);
        Put32(b, 16, comp);
        Put32(b, 32, used);
        return b;
    };
    struct Case {
        const char* name;
        std::vector<BYTE> info;
        DWORD palette;  // bytes of colour table appended
        DWORD bits;
        bool ok;
    };
    // Rows are padded to 4 bytes: 33 mono pixels take 5 bytes, so 8, and two rows need 16. A mono
    // table is 2 entries of 4 bytes; BI_BITFIELDS needs three masks, 12 bytes. 300 colours exceed
    // the 256 of 8 bits although the table is there. huge needs 2^17 bytes in each of 2^20 rows,
    // 2^37 in all, which is 0 in 32-bit arithmetic.
    const Case cases[] = {
        {"rgb32", header(4, 2, 32, BI_RGB, 0), 0, 32, true},
        {"rgb32_short_bits", header(4, 2, 32, BI_RGB, 0), 0, 31, false},
        {"top_down", header(4, -2, 32, BI_RGB, 0), 0, 32, true},
        {"mono_rows_padded", header(33, 2, 1, BI_RGB, 0), 8, 16, true},
        {"mono_no_palette", header(8, 2, 1, BI_RGB, 0), 0, 8, false},
        {"pal8_used_2", header(2, 2, 8, BI_RGB, 2), 8, 8, true},
        {"pal8_used_too_many", header(2, 2, 8, BI_RGB, 300), 1200, 8, false},
        {"bitfields_masks", header(2, 2, 16, BI_BITFIELDS, 0), 12, 8, true},
        {"bitfields_no_masks", header(2, 2, 16, BI_BITFIELDS, 0), 0, 8, false},
        {"rle_refused", header(2, 2, 8, BI_RLE8, 0), 1024, 8, false},
        {"zero_width", header(0, 2, 32, BI_RGB, 0), 0, 8, false},
        {"huge", header(1 << 20, 1 << 20, 1, BI_RGB, 0), 8, 0xFFFFFFFFu, false},
        {"bpp_7", header(2, 2, 7, BI_RGB, 0), 512, 64, false},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> info = c.info;
        info.resize(info.size() + c.palette, 0);
        EmfDibInfo out;
        EXPECT_EQ(EmfCheckDib(info.data(), DWORD(info.size()), c.bits, out), c.ok) << c.name;
    }
    EmfDibInfo out;
    EXPECT_FALSE(EmfCheckDib(nullptr, 40, 100, out));
    std::vector<BYTE> h = header(2, 2, 32, BI_RGB, 0);
    EXPECT_FALSE(EmfCheckDib(h.data(), 39, 100, out));
    Put32(h, 0, 64);  // header claims more than the block holds
    EXPECT_FALSE(EmfCheckDib(h.data(), 40, 100, out));
}

// Metafiles of other programs: 32-bit records, world transforms, metric modes, clip regions.
TEST(EmfReader, ForeignRecordsPlay)
{
    CEmfWriter w;
    w.SetMapMode(MM_HIMETRIC);  // 0.01 mm, y up: 1000 px = 100 mm, so 1 px = 10 units
    w.CreateBrushIndirect(1, BS_SOLID, RGB(255, 0, 0), 0);
    w.SelectObject(1);
    w.SelectObject(ENHMETA_STOCK_OBJECT | NULL_PEN);
    // 100000 units are 10000 pixels, and the value does not fit 16 bits; y is negative because the
    // mode points y up.
    POINT box[] = {{0, 0}, {100000, 0}, {100000, -100}, {0, -100}};  // 32-bit points
    w.Polygon(box, 4);
    w.SetMapMode(MM_TEXT);
    EMFXFORM shift{1, 0, 0, 1, 20, 0};
    w.SetWorldTransform(shift);
    EMFXFORM twice{2, 0, 0, 2, 0, 0};
    // Point (5, 10) goes to (10, 20) and then to (30, 20). Shifting first would give x = 50, off
    // the canvas.
    w.ModifyWorldTransform(twice, 2);  // left multiply: scale first, then shift
    // A clip region is in device units, so the world transform set above does not move it.
    w.ExtSelectClipRgn(RGN_COPY, {RECTL{0, 12, 40, 20}});
    w.CreateBrushIndirect(2, BS_SOLID, RGB(0, 0, 255), 0);
    w.SelectObject(2);
    POINT small[] = {{0, 0}, {5, 0}, {5, 10}, {0, 10}};  // to (20, 0) - (30, 20), clipped to y >= 12
    w.Polygon(small, 4);
    EmfHeaderInfo info;
    info.bounds = RECTL{0, 0, 39, 19};
    info.frame = RECTL{0, 0, 400, 200};
    info.devicePixels = SIZEL{1000, 1000};
    info.deviceMillimeters = SIZEL{100, 100};
    std::vector<BYTE> b = w.Finish(info);
    Canvas c(40, 20);
    RECT rect{0, 0, 40, 20};
    EXPECT_TRUE(PlayEnhMetaFileBits(c.dc, b.data(), b.size(), &rect));
    c.Save("emf_foreign", 8);
    EXPECT_EQ(c.dc.GetPixel(5, 5), kRed);     // rows 0..9 of the HIMETRIC box
    EXPECT_EQ(c.dc.GetPixel(5, 11), kWhite);
    EXPECT_EQ(c.dc.GetPixel(25, 5), kRed);     // blue clipped away above row 12
    EXPECT_EQ(c.dc.GetPixel(25, 15), kBlue);
    EXPECT_EQ(c.dc.GetPixel(31, 15), kWhite);
    EXPECT_EQ(c.dc.GetPixel(19, 15), kWhite);
}

TEST(EmfReader, ArcsPiesAndRoundRectangles)
{
    CEmfWriter w;
    w.CreateBrushIndirect(1, BS_SOLID, RGB(255, 0, 0), 0);
    w.SelectObject(1);
    w.SelectObject(ENHMETA_STOCK_OBJECT | NULL_PEN);
    // The top right quarter of a circle, counterclockwise from east to north.
    w.ArcRecord(EMR_PIE, RECTL{0, 0, 40, 40}, POINT{40, 20}, POINT{20, 0});
    // Corner ellipses of 20 give a radius of 10 around (60, 10), which leaves pixel (51, 1)
    // outside.
    w.RoundRect(RECTL{50, 0, 90, 40}, 20, 20);
    // The pen comes back only for the arc, so black pixels can come from nothing else.
    w.SelectObject(ENHMETA_STOCK_OBJECT | BLACK_PEN);
    w.ArcRecord(EMR_ARC, RECTL{0, 0, 40, 40}, POINT{0, 20}, POINT{20, 40});  // west to south
    EmfHeaderInfo info;
    info.bounds = RECTL{0, 0, 99, 39};
    info.frame = RECTL{0, 0, 1000, 400};
    info.devicePixels = SIZEL{1000, 1000};
    info.deviceMillimeters = SIZEL{100, 100};
    std::vector<BYTE> b = w.Finish(info);
    Canvas c(100, 40);
    RECT rect{0, 0, 100, 40};
    EXPECT_TRUE(PlayEnhMetaFileBits(c.dc, b.data(), b.size(), &rect));
    c.Save("emf_arcs", 4);
    EXPECT_EQ(c.dc.GetPixel(30, 10), kRed);
    EXPECT_EQ(c.dc.GetPixel(10, 10), kWhite);
    EXPECT_EQ(c.dc.GetPixel(30, 30), kWhite);
    EXPECT_EQ(c.dc.GetPixel(70, 20), kRed);
    EXPECT_EQ(c.dc.GetPixel(51, 1), kWhite);   // rounded corner
    EXPECT_EQ(c.dc.GetPixel(70, 1), kRed);
    // Counterclockwise from west to south is the lower left quarter only.
    EXPECT_FALSE(c.Art(kBlack, 0, 20, 20, 20) == std::vector<std::string>(20, std::string(20, '.')));
    // A clockwise sweep from west to south would pass through this quarter; the red pie there does
    // not count as black.
    EXPECT_EQ(c.Art(kBlack, 20, 0, 20, 20), std::vector<std::string>(20, std::string(20, '.')));
}

}  // namespace
