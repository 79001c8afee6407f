// A line layer whose markers are objects of the library's own table: read,
// bound, drawn and written back through the library file.
#include <gtest/gtest.h>

#include "testsupport/ByteBuilder.h"
#include "testsupport/LibraryFiles.h"
#include "RecordingDC.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/library/Nomra32Library.h"
#include "nomralib32/symbols/SymbolInfo.h"

using namespace Nomra;

namespace {

// Object 1: a line whose template marker is object 2, written inside it; the
// table's entry 2 refers back to that marker.
Bytes ObjectsWithLineAndMarker()
{
    ByteBuilder b;
    b.count(2).u32(1);
    b.newClass(1, "CLineSymbol").u32(1).null().u32(0xFF).null();
    b.str("4010").u16(0).u16(100).u16(100).u16(uint16_t(-20)).u16(30).u8(1).u8(0).u16(150).u16(100);
    b.newClass(2, "CMarkerSymbol").u32(2).null().u32(0).null();
    b.raw("NomraGeo").u8(0x21).u16(400).u16(400).u16(0).u16(0).u16(0).u16(0).u8(0).u16(0).u16(0).u32(3);
    b.ref(4).null();
    b.u32(2).ref(4);
    return b.bytes;
}

Bytes SymbolTable()
{
    ByteBuilder b;
    b.count(1).u32(7).newClass(1, "CSymbolInfo").u32(7).null().u32(1).u32(2);
    return b.bytes;
}

} // namespace

TEST(LineLibrary, MarkersOfTheTableAreBorrowedAndSurviveASave)
{
    TempDir folder;
    const std::string path = folder.File("lines.nomra");
    WriteCompoundFile(path, MinimalLibrary(ObjectsWithLineAndMarker(), SymbolTable(), EmptyAttrTable()));
    // Taken before the library opens the file, because Save writes to the same path. The inner
    // block destroys the library before the file is read again.
    const Bytes before = ReadCompoundFile(path)["objects_"];
    {
        CNomra32Library library;
        ASSERT_EQ(library.Open(path.c_str(), true), 1);
        auto* line = dynamic_cast<CLineSymbol*>(library.GetObject(1));
        ASSERT_NE(line, nullptr);
        auto* marker = dynamic_cast<CMarkerSymbol*>(library.GetObject(2));
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(line->GetTemplateMarker(), marker);
        EXPECT_EQ(line->GetBeginMarker(), marker);
        EXPECT_EQ(line->GetTemplateMarkerId(), 2u);
        ASSERT_NE(library.GetSymbol(7), nullptr);
        EXPECT_EQ(library.GetSymbol(7)->GetSymbol(), line);
        // Glyph byte 0x21 is 33, and the lower-case name still finds "NomraGeo". The line itself
        // has no face name, so the match comes through its marker.
        EXPECT_TRUE(line->Find(CString("nomrageo,33")));

        RecordingDC dc;
        POINT pts[2] = {{0, 500}, {2000, 500}};
        line->Paint(&dc, pts, 2, 0, 0, 1.0, LineAllLayers, nullptr);
        // Each group of markers logs two entries, its own font and the old one put back, so two
        // groups give four.
        EXPECT_GE(dc.Only({"Font"}).size(), 4u) << "begin marker and template markers";
        library.Save();
    }
    // Equal bytes mean the marker is still written once, inside the line, with entry 2 a reference
    // to it.
    EXPECT_EQ(ReadCompoundFile(path)["objects_"], before);
}
