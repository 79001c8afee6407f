// An area layer inside a library file: its hatch line an object of the table,
// its private marker and raster its own; read, drawn and written back.
#include <gtest/gtest.h>

#include "nomralib32/symbols/Dib.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/library/Nomra32Library.h"
#include "nomralib32/symbols/ShadeSymbol.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "testsupport/ByteBuilder.h"
#include "testsupport/LibraryFiles.h"
#include "testsupport/PaintCanvas.h"

using namespace Nomra;

namespace {

// Object 1: a checkerboard whose element marker is private (id 0) and whose
// hatch line is object 2, written inside it; entry 2 refers back to it.
Bytes ObjectsWithShade()
{
    ByteBuilder b;
    b.count(2).u32(1);
    b.newClass(3, "CShadeSymbol").u32(1).null().u32(0xFF0000).null(); // class 1, object 2
    b.u8(1).u16(400).u16(300).u16(50).u16(uint16_t(-50)).u16(60).u16(4);
    b.newClass(2, "CMarkerSymbol").u32(0).null().u32(0x00FF00).null(); // class 3, object 4
    b.raw("NomraGeo").u8(0x64).u16(200).u16(200).u16(0).u16(0).u16(0).u16(0).u8(0).u16(0).u16(0).u32(3);
    b.newClass(1, "CLineSymbol").u32(2).null().u32(0xFF).null(); // class 5, object 6
    b.str("").u16(0).u16(0).u16(0).u16(0).u16(30).u8(0).u8(0).u16(0).u16(0).null().null().null();
    b.null(); // outline
    b.newClass(0, "CDib"); // class 7, object 8
    b.u16(0x4D42).u32(0).u32(0).u32(62).u32(40).u32(2).u32(2).u16(1).u16(1).u32(0).u32(0).u32(0).u32(0);
    b.u32(0).u32(0).u32(0).u32(0xFFFFFF).u32(0x80).u32(0x40);
    b.u32(0); // no metafile
    b.u32(2).ref(6);
    return b.bytes;
}

Bytes SymbolTable()
{
    ByteBuilder b;
    b.count(1).u32(9).newClass(1, "CSymbolInfo").u32(9).null().u32(1).u32(3);
    return b.bytes;
}

} // namespace

TEST(ShadeLibrary, ElementsAreReadBoundDrawnAndWrittenBackUnchanged)
{
    TempDir folder;
    const std::string path = folder.File("fills.nomra");
    WriteCompoundFile(path, MinimalLibrary(ObjectsWithShade(), SymbolTable(), EmptyAttrTable()));
    const Bytes before = ReadCompoundFile(path)["objects_"];
    {
        CNomra32Library library;
        ASSERT_EQ(library.Open(path.c_str(), true), 1);
        auto* shade = dynamic_cast<CShadeSymbol*>(library.GetObject(1));
        ASSERT_NE(shade, nullptr);
        auto* line = dynamic_cast<CLineSymbol*>(library.GetObject(2));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(shade->GetHatchLine(), line);
        EXPECT_EQ(shade->GetHatchLineId(), 2u);
        ASSERT_NE(shade->GetMarker(), nullptr);
        EXPECT_EQ(shade->GetMarkerId(), 0u);
        ASSERT_NE(shade->GetRaster(), nullptr);
        EXPECT_EQ(shade->GetRaster()->GetDimensions(), CSize(2, 2));
        ASSERT_NE(library.GetSymbol(9), nullptr);
        EXPECT_EQ(library.GetSymbol(9)->GetSymbol(), shade);

        PaintCanvas canvas(80, 50, MM_HIMETRIC);
        RECT r = canvas.ClientRect();
        shade->Paint(&canvas.dc, r);
        EXPECT_GT(canvas.InkCount(), 0);
        library.Save();
    }
    EXPECT_EQ(ReadCompoundFile(path)["objects_"], before);
}

TEST(ShadeLibrary, AnElementOfTwoPrivateLayersFailsTheTable)
{
    // Each layer owns its raster: a head whose raster refers back to the one
    // its next layer read would have two owners.
    ByteBuilder b;
    b.count(1).u32(1);
    b.newClass(3, "CShadeSymbol").u32(1);
    b.oldClass(1).u32(1).null().u32(0).null(); // next layer, object 3
    b.u8(8).u16(0).u16(0).u16(0).u16(0).u16(0).u16(0).null().null().null();
    b.newClass(0, "CDib"); // class 4, object 5
    b.u16(0x4D42).u32(0).u32(0).u32(54).u32(40).u32(1).u32(1).u16(1).u16(24).u32(0).u32(0).u32(0).u32(0);
    b.u32(0).u32(0).u32(0);
    b.u32(0);
    b.u32(0).null(); // the head: colour, ramp
    b.u8(8).u16(0).u16(0).u16(0).u16(0).u16(0).u16(0).null().null().null().ref(5).u32(0);
    TempDir folder;
    const std::string path = folder.File("shared.nomra");
    WriteCompoundFile(path, MinimalLibrary(b.bytes, EmptyTable(), EmptyAttrTable()));
    CNomra32Library library;
    library.Open(path.c_str(), false);
    EXPECT_EQ(library.GetObject(1), nullptr);
}

TEST(ShadeLibrary, ARasterShorterThanItsRowsFailsTheTableInsteadOfBeingPainted)
{
    // Drawing reads width x height rows; the raster must hold them all.
    const struct {
        const char* name;
        uint32_t width, height;
        uint16_t bitCount;
        uint32_t compression, sizeImage, bitsBytes;
    } cases[] = {
        {"64 x 64 at 24 bits with an image size of 4", 64, 64, 24, BI_RGB, 4, 4},
        {"bit-field masks past a 40-byte header", 2, 2, 16, BI_BITFIELDS, 0, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ByteBuilder b;
        b.count(1).u32(1);
        b.newClass(3, "CShadeSymbol").u32(1).null().u32(0).null();
        b.u8(8).u16(0).u16(0).u16(0).u16(0).u16(0).u16(0).null().null().null();
        b.newClass(0, "CDib");
        b.u16(0x4D42).u32(0).u32(0).u32(54).u32(40).u32(c.width).u32(c.height).u16(1).u16(c.bitCount);
        b.u32(c.compression).u32(c.sizeImage).u32(0).u32(0).u32(0).u32(0);
        for (uint32_t i = 0; i < c.bitsBytes; ++i)
            b.u8(0x5A);
        b.u32(0); // no metafile
        TempDir folder;
        const std::string path = folder.File("lying.nomra");
        WriteCompoundFile(path, MinimalLibrary(b.bytes, EmptyTable(), EmptyAttrTable()));
        CNomra32Library library;
        library.Open(path.c_str(), false);
        EXPECT_EQ(library.GetObject(1), nullptr);
    }
}
