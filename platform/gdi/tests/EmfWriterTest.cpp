// Metafiles made by the writer and by the recording context, read back by
// emf2svg-conv (an independent converter) and by our own header calls.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include "GdiTestUtil.h"
#include "testsupport/Command.h"
#include "gdi/EmfReader.h"
#include "gdi/EmfWriter.h"
#include "gdi/EnhMetaFile.h"

namespace {

// A file that cannot be opened yields an empty string, so a missing file shows up in the caller's
// comparisons.
std::string ReadText(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void WriteBytes(const std::string& path, const std::vector<BYTE>& bytes)
{
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Converts an EMF file to SVG with emf2svg-conv; the SVG text, or "" on failure.
std::string ToSvg(const std::string& emf)
{
    const std::string svg = emf + ".svg";
    // Removes the result of an earlier run, which could otherwise be read as the output of a
    // failed conversion.
    std::remove(svg.c_str());
    const auto run = testsupport::RunCommand({"emf2svg-conv", "-i", emf, "-o", svg}, testsupport::Errors::Merge);
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns a string.
    EXPECT_EQ(run.status, 0) << run.output;
    return ReadText(svg);
}

// The numbers of the first path whose stroke is the given colour.
std::vector<double> PathNumbers(const std::string& svg, const std::string& attr)
{
    std::smatch m;
    // The attribute must follow the path data inside the same tag. It is inserted as part of the
    // expression, so characters special to regular expressions would act as such. Without a match
    // the result is empty.
    std::regex path("<path d=\"([^\"]*)\"[^>]*" + attr);
    std::vector<double> v;
    if (!std::regex_search(svg, m, path))
        return v;
    std::string d = m[1];
    // Path letters and separators are skipped, leaving the coordinates in order as x, y pairs.
    // Exponents are not recognised.
    std::regex num("-?[0-9]+(\\.[0-9]+)?");
    for (auto it = std::sregex_iterator(d.begin(), d.end(), num); it != std::sregex_iterator(); ++it)
        v.push_back(std::stod(it->str()));
    return v;
}

// Builds a file record by record and checks it twice: our reader must see the same header,
// description and record types, and the converter must draw the same shapes.
TEST(EmfWriter, RecordsAreReadByEmf2svg)
{
    CEmfWriter w;
    w.CreatePen(1, PS_SOLID, 0, RGB(255, 0, 0));
    w.SelectObject(1);
    POINT line[] = {{10, 10}, {90, 20}, {50, 80}};
    w.Polyline(line, 3);
    w.CreateBrushIndirect(2, BS_SOLID, RGB(0, 255, 0), 0);
    w.SelectObject(2);
    w.Rectangle(RECTL{20, 30, 60, 70});
    POINT big[] = {{100000, 5}, {100010, 5}};  // needs the 32-bit form
    w.Polyline(big, 2);
    w.SelectObject(ENHMETA_STOCK_OBJECT | NULL_PEN);
    w.DeleteObject(1);
    EmfHeaderInfo info;
    info.bounds = RECTL{0, 0, 99, 99};
    info.frame = RECTL{0, 0, 2646, 2646};
    info.devicePixels = SIZEL{1920, 1080};
    info.deviceMillimeters = SIZEL{508, 286};
    // The length is given because the text contains NULs, at which a plain literal would stop: 13
    // characters, a NUL, 3 characters and a NUL make 18.
    info.description = std::u16string(u"EmfWriterTest\0pic\0", 18);
    const std::vector<BYTE> bytes = w.Finish(info);

    CEmfReader r(bytes.data(), bytes.size());
    ASSERT_TRUE(r.IsValid());
    EXPECT_EQ(r.Header().nBytes, bytes.size());
    EXPECT_EQ(r.Header().nRecords, 11u);  // header, 9 records, end
    // The pen and the brush take indices 1 and 2, and index 0 is reserved, so the handle count is
    // 3.
    EXPECT_EQ(r.Header().nHandles, 3);
    EXPECT_EQ(r.Description(), std::u16string(u"EmfWriterTest\0pic\0", 18));
    std::vector<DWORD> types;
    CEmfRecord rec;
    while (r.Next(rec)) types.push_back(rec.Type());
    EXPECT_FALSE(r.Malformed());
    // The reader's loop yields neither the header nor the end record. The two polylines differ in
    // type because x 100000 does not fit 16 bits, while the small coordinates of the first do.
    EXPECT_EQ(types, (std::vector<DWORD>{EMR_CREATEPEN, EMR_SELECTOBJECT, EMR_POLYLINE16, EMR_CREATEBRUSHINDIRECT,
                                         EMR_SELECTOBJECT, EMR_RECTANGLE, EMR_POLYLINE, EMR_SELECTOBJECT,
                                         EMR_DELETEOBJECT}));

    const std::string path = OutputPath("emf_writer.emf");
    WriteBytes(path, bytes);
    const std::string svg = ToSvg(path);
    // The search stops at the first red path, so the second polyline, drawn with the same pen,
    // does not disturb the comparison.
    EXPECT_EQ(PathNumbers(svg, "stroke=\"#FF0000\""), (std::vector<double>{10, 10, 90, 20, 50, 80}));
    EXPECT_NE(svg.find("<rect x=\"20.0000\" y=\"30.0000\" width=\"40.0000\" height=\"40.0000\"  fill=\"#00FF00\""),
              std::string::npos)
        << svg;
}

TEST(EmfWriter, TextRecordsAreReadByEmf2svg)
{
    CEmfWriter w;
    EmfLogFont f;
    // A negative height asks for the character height without internal leading, as in LOGFONT.
    f.height = -20;
    f.weight = 700;
    f.charSet = 204;
    f.faceName = u"Liberation Sans";
    w.ExtCreateFontIndirectW(1, f);
    w.SelectObject(1);
    w.SetTextColor(RGB(0, 0, 255));
    w.SetBkMode(TRANSPARENT);
    // The rectangle with right and bottom of -1 is empty, and the list has one advance for each of
    // the four characters.
    w.ExtTextOutW(POINT{10, 40}, 0, RECTL{0, 0, -1, -1}, u"Abc\u0416", {12, 12, 12, 14});
    EmfHeaderInfo info;
    info.bounds = RECTL{0, 0, 99, 49};
    info.frame = RECTL{0, 0, 2646, 1323};
    const std::string path = OutputPath("emf_text.emf");
    WriteBytes(path, w.Finish(info));
    const std::string svg = ToSvg(path);
    EXPECT_NE(svg.find("Liberation Sans"), std::string::npos) << svg;
    EXPECT_NE(svg.find("Abc\xD0\x96"), std::string::npos) << svg;  // UTF-8 of U+0416
    EXPECT_NE(svg.find("#0000FF"), std::string::npos) << svg;
}

// The drawing the next tests record: a red polyline and a green box with a black outline.
void Drawing(CDC& dc)
{
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* oldPen = dc.SelectObject(&red);
    POINT line[] = {{10, 10}, {90, 20}, {50, 80}};
    dc.Polyline(line, 3);
    // The old pen goes back before the box is drawn, which gives the box its black outline, and
    // before red is destroyed, so the context is not left holding a dead pen.
    dc.SelectObject(oldPen);
    CBrush green(RGB(0, 255, 0));
    CBrush* oldBrush = dc.SelectObject(&green);
    dc.Rectangle(20, 30, 60, 70);
    dc.SelectObject(oldBrush);
}

TEST(EmfWriter, RecordingContextFileIsReadByEmf2svg)
{
    const std::string path = OutputPath("emf_recorded.emf");
    CMetaFileDC mf;
    ASSERT_TRUE(mf.CreateEnhanced(nullptr, path.c_str(), nullptr, "EmfWriterTest"));
    Drawing(mf);
    HENHMETAFILE h = mf.CloseEnhanced();
    ASSERT_NE(h, nullptr);
    // Deleting the handle frees the metafile object but leaves the file on disk, which is
    // converted next.
    DeleteEnhMetaFile(h);

    const std::string svg = ToSvg(path);
    // The polyline's points in pixels (the records carry sixteenths of a pixel).
    EXPECT_EQ(PathNumbers(svg, "stroke=\"#FF0000\""), (std::vector<double>{10, 10, 90, 20, 50, 80})) << svg;
    // The box: filled green, outlined black on its last pixel row and column.
    EXPECT_EQ(PathNumbers(svg, "fill=\"#00FF00\""), (std::vector<double>{20, 30, 59, 30, 59, 69, 20, 69})) << svg;
    EXPECT_EQ(PathNumbers(svg, "stroke=\"#000000\""), (std::vector<double>{20, 30, 59, 30, 59, 69, 20, 69})) << svg;
}

TEST(EmfWriter, HeaderBoundsAndFrame)
{
    Canvas ref(1, 1);
    ref.dc.SetDeviceResolution(254, 254);  // one pixel = 10 units of 0.01 mm
    struct Case {
        const RECT* frame;
        RECTL wantFrame;
    };
    RECT given{0, 0, 1000, 900};
    // Without a given frame it is computed from the bounds, with the last pixel included: 10 to 90
    // becomes 10 * 10 = 100 to (90 + 1) * 10 = 910, and 10 to 80 becomes 100 to 810. A given frame
    // is stored as it is.
    const Case cases[] = {{nullptr, RECTL{100, 100, 910, 810}}, {&given, RECTL{0, 0, 1000, 900}}};
    for (const Case& c : cases) {
        CMetaFileDC mf;
        ASSERT_TRUE(mf.CreateEnhanced(&ref.dc, nullptr, c.frame, "NomraAuto"));
        EXPECT_EQ(mf.GetDeviceCaps(LOGPIXELSX), 254);
        EXPECT_EQ(mf.GetDeviceCaps(TECHNOLOGY), DT_METAFILE);
        Drawing(mf);
        HENHMETAFILE h = mf.CloseEnhanced();
        ASSERT_NE(h, nullptr);
        ENHMETAHEADER hd{};
        ASSERT_EQ(GetEnhMetaFileHeader(h, sizeof hd, &hd), sizeof hd);
        // Polyline pixels 10..90 x 10..80, box 20..59 x 30..69.
        EXPECT_EQ(hd.rclBounds.left, 10);
        EXPECT_EQ(hd.rclBounds.top, 10);
        EXPECT_EQ(hd.rclBounds.right, 90);
        EXPECT_EQ(hd.rclBounds.bottom, 80);
        EXPECT_EQ(hd.rclFrame.left, c.wantFrame.left);
        EXPECT_EQ(hd.rclFrame.top, c.wantFrame.top);
        EXPECT_EQ(hd.rclFrame.right, c.wantFrame.right);
        EXPECT_EQ(hd.rclFrame.bottom, c.wantFrame.bottom);
        // At 0.1 mm per pixel, a device 508 mm wide has 5080 pixels.
        EXPECT_EQ(hd.szlDevice.cx, 5080);
        EXPECT_EQ(hd.szlMicrometers.cx, 508000);
        EXPECT_EQ(hd.szlMillimeters.cx, 508);
        EXPECT_EQ(hd.nDescription, 11u);  // "NomraAuto", two NULs

        // With a null buffer the call returns the size needed, which sizes the vector for the
        // second call.
        std::vector<BYTE> bytes(GetEnhMetaFileBits(h, 0, nullptr));
        ASSERT_EQ(GetEnhMetaFileBits(h, UINT(bytes.size()), bytes.data()), bytes.size());
        EXPECT_EQ(hd.nBytes, bytes.size());
        CEmfReader r(bytes.data(), bytes.size());
        EXPECT_EQ(r.Description(), std::u16string(u"NomraAuto\0\0", 11));
        DeleteEnhMetaFile(h);
    }
}

// Follows a metafile through its handle calls: reading the bits, making a second one from them,
// copying to a file and loading it again. Each route must give back the same bytes.
TEST(EmfWriter, HandlesBitsCopiesAndFiles)
{
    CMetaFileDC mf;
    ASSERT_TRUE(mf.CreateEnhanced(nullptr, nullptr, nullptr, nullptr));
    Drawing(mf);
    HENHMETAFILE h = mf.CloseEnhanced();
    ASSERT_NE(h, nullptr);
    // Closing hands the recording over to the metafile handle and leaves the context object
    // without a device context.
    EXPECT_EQ(mf.m_hDC, nullptr);
    EXPECT_LT(EnhMetaFileId(h), 0x80000000u);  // a table id, not an address

    std::vector<BYTE> bytes(GetEnhMetaFileBits(h, 0, nullptr));
    // A buffer one byte too short is refused with 0; there is no partial copy to rely on.
    EXPECT_EQ(GetEnhMetaFileBits(h, UINT(bytes.size() - 1), bytes.data()), 0u);
    ASSERT_EQ(GetEnhMetaFileBits(h, UINT(bytes.size()), bytes.data()), bytes.size());

    HENHMETAFILE again = SetEnhMetaFileBits(UINT(bytes.size()), bytes.data());
    ASSERT_NE(again, nullptr);
    // The same bytes give a separate metafile with its own handle, so each must be deleted on its
    // own.
    EXPECT_NE(again, h);
    std::vector<BYTE> back(GetEnhMetaFileBits(again, 0, nullptr));
    GetEnhMetaFileBits(again, UINT(back.size()), back.data());
    EXPECT_EQ(back, bytes);

    const std::string path = OutputPath("emf_copy.emf");
    HENHMETAFILE copy = CopyEnhMetaFile(h, path.c_str());
    ASSERT_NE(copy, nullptr);
    HENHMETAFILE loaded = GetEnhMetaFile(path.c_str());
    ASSERT_NE(loaded, nullptr);
    std::vector<BYTE> fromFile(GetEnhMetaFileBits(loaded, 0, nullptr));
    GetEnhMetaFileBits(loaded, UINT(fromFile.size()), fromFile.data());
    EXPECT_EQ(fromFile, bytes);

    for (HENHMETAFILE x : {h, again, copy, loaded}) EXPECT_TRUE(DeleteEnhMetaFile(x));
    // A handle that has been deleted must be recognised as gone: a second delete fails and asking
    // for its size gives 0.
    EXPECT_FALSE(DeleteEnhMetaFile(h));
    EXPECT_EQ(GetEnhMetaFileBits(h, 0, nullptr), 0u);
    // Ten bytes cannot hold even a metafile header, so no handle is made.
    EXPECT_EQ(SetEnhMetaFileBits(10, bytes.data()), nullptr);
    EXPECT_EQ(GetEnhMetaFile("/nonexistent/x.emf"), nullptr);

    // A file that cannot be created makes no context.
    CMetaFileDC bad;
    EXPECT_FALSE(bad.CreateEnhanced(nullptr, "/nonexistent/dir/x.emf", nullptr, nullptr));
    // A context destroyed without closing leaves nothing behind.
    {
        // The inner block ends the context's life while it is still recording, so its destructor
        // has to deal with the unfinished metafile.
        CMetaFileDC dropped;
        ASSERT_TRUE(dropped.CreateEnhanced(nullptr, nullptr, nullptr, nullptr));
        Drawing(dropped);
    }
}

}  // namespace
