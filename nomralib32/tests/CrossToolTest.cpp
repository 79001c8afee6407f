// Library files against independent compound-file tools: python3-olefile reads
// what the library writes; files packed by gsf from stream files open.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "nomralib32/catalogs/CtlgTree.h"
#include "nomralib32/library/Nomra32Library.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "nomralib32/symbols/VariantSymbol.h"
#include "testsupport/ByteBuilder.h"
#include "testsupport/LibraryFiles.h"
#include "testsupport/Command.h"

using namespace Nomra;

namespace {

// The program's standard output; it must succeed.
std::string RunTool(const std::vector<std::string>& argv, const testsupport::CommandOptions& options = {})
{
    // EXPECT is used because ASSERT cannot appear in a function that returns a value. After a
    // failure the output is still returned, and the caller's comparison then fails too.
    const auto run = testsupport::RunCommand(argv, options);
    EXPECT_EQ(run.status, 0) << argv[0];
    return run.output;
}

// The line format has to agree character for character with the expected text built in the first
// test: stream name, size in bytes, lower-case hex, one stream to a line.
const char* const kOlefileScript = "import sys, olefile\n"
                                   "o = olefile.OleFileIO(sys.argv[1])\n"
                                   "for e in sorted(o.listdir()):\n"
                                   "    d = o.openstream(e).read()\n"
                                   "    print(\"/\".join(e), len(d), d.hex())\n";

// Every stream as "name size hex" lines, in name order, as olefile sees them.
std::string OlefileListing(const std::string& path)
{
    // With -c, Python puts the first argument after the script into sys.argv[1], which is where
    // the script looks for the path.
    return RunTool({"/usr/bin/python3", "-c", kOlefileScript, path});
}

// Writes two lower-case digits per byte, high half first, as Python's hex() does: 0xAB becomes
// "ab".
std::string Hex(const Bytes& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (uint8_t b : bytes) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

} // namespace

TEST(CrossTool, OlefileReadsWhatTheLibraryWrites)
{
    TempDir dir;
    const std::string path = dir.File("written.nomra");
    {
        // The inner block ends the library's life before the file is read back, so both readers
        // see a finished file.
        CNomra32Library library;
        ASSERT_EQ(library.Create(path.c_str()), 1);
        CCtlgTree main("Main");
        library.PutCtlgTree(&main, true);
        for (UINT id = 1; id <= 300; ++id) {
            auto* layer = new CVariantSymbol(id);
            layer->SetRgbColor(short(id), 2, 3);
            library.InsertObject(id, layer);
            auto* info = new CSymbolInfo(1000 + id);
            // Symbol 1000 + id refers to layer id, which was inserted just before. The layers use
            // 1 to 300 and the symbols 1001 to 1300, so the two ranges do not overlap.
            info->SetSymbol(id);
            library.InsertSymbol(1000 + id, info);
        }
        library.Save();
    }
    // The listings are compared as one text, so a missing stream, an additional one or a different
    // order counts as a difference, not just changed content.
    std::string expected;
    for (const auto& [name, content] : ReadCompoundFile(path))
        expected += name + " " + std::to_string(content.size()) + " " + Hex(content) + "\n";
    EXPECT_EQ(OlefileListing(path), expected);
    // These two checks keep the test from passing on two equally empty listings. The space after
    // the name stops a longer stream name from matching.
    EXPECT_NE(expected.find("objects_ "), std::string::npos);
    EXPECT_NE(expected.find("Main "), std::string::npos);
}

TEST(CrossTool, FilesPackedByGsfOpen)
{
    TempDir dir;
    const std::string streams = dir.File("streams");
    std::filesystem::create_directory(streams);
    // One layer with code 5 and one symbol with code 50 that refers to it, written by hand so that
    // the library's own writer has no part in the file.
    StreamSet set = MinimalLibrary(
        ByteBuilder().count(1).u32(5).newClass(1, "CVariantSymbol").u32(5).null().u32(0x00ABCDEF).null().bytes,
        ByteBuilder().count(1).u32(50).newClass(1, "CSymbolInfo").u32(50).null().u32(5).u32(0).bytes,
        EmptyAttrTable());
    set["ctlginfo_"] = ByteBuilder().str("Main").count(1).str("Main").bytes;
    set["Main"] = ByteBuilder().count(0).str("Main").bytes;
    const std::string path = dir.File("packed.nomra");
    std::vector<std::string> args = {"gsf", "createole", path};
    // gsf takes the stream names from the file names, so each stream is written under its bare
    // name and the command runs inside that folder.
    for (const auto& [name, content] : set) {
        WriteFileBytes(streams + "/" + name, content);
        args.push_back(name);
    }
    testsupport::CommandOptions inStreams;
    inStreams.folder = streams;
    inStreams.errors = testsupport::Errors::Discard;
    RunTool(args, inStreams);

    CNomra32Library library;
    ASSERT_EQ(library.Open(path.c_str(), false), 1);
    CSymbolInfo* info = library.GetSymbol(50);
    ASSERT_NE(info, nullptr);
    // A layer that is not null shows that opening the file also joined symbol 50 to layer 5.
    ASSERT_NE(info->GetSymbol(), nullptr);
    // A COLORREF keeps red in the lowest byte, so this value is red 0xEF, green 0xCD and blue
    // 0xAB.
    EXPECT_EQ(info->GetSymbol()->GetRGBColor(), COLORREF(0x00ABCDEF));
    std::unique_ptr<CCtlgTree> tree(library.GetCtlgTree(""));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetCaption(), CString("Main"));
}
