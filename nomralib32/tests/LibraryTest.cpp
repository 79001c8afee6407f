// The library container: opening, creating, saving, binding and the tables'
// rules, on files made by hand from the format tables and by the library itself.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>

#include "testsupport/ByteBuilder.h"
#include "testsupport/LibraryFiles.h"
#include "Messages.h"
#include "nomralib32/symbols/ColorRamp.h"
#include "nomralib32/symbols/CompositeSymbolInfo.h"
#include "nomralib32/catalogs/CtlgRef.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "nomralib32/attributes/Description.h"
#include "nomralib32/library/FontResources.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/library/Nomra32Library.h"
#include "nomralib32/symbols/ShadeSymbol.h"
#include "nomralib32/attributes/SymbolAttr.h"

using namespace Nomra;

namespace {

// Object table: a layer 5 whose ramp 9 is written inside it (so entry 9 is a
// back reference), and a chain 7 of three layers.
ByteBuilder GoldenObjects()
{
    // Classes and objects share one running index, starting at 1, which is what ref and oldClass
    // count by. A layer is written as id, next layer, colour, ramp, with the next layer nested
    // inside. The colours of chain 7 therefore come out from the inside: the last layer has 3, the
    // middle one 2 and the head 1.
    return ByteBuilder()
        .count(3)
        .u32(5).newClass(1, "CVariantSymbol").u32(5).null().u32(0x00112233)   // class 1, object 2
        .newClass(1, "CColorRamp").u32(9).null().u32(0x000000FF).u32(0x00FF0000) // class 3, object 4
        .u32(7).oldClass(1).u32(7)                                                // object 5
        .oldClass(1).u32(7)                                                       // object 6
        .oldClass(1).u32(7).null().u32(3).null()                                  // object 7
        .u32(2).null()
        .u32(1).null()
        .u32(9).ref(4);
}

// Symbol table: 100 draws object 7, 101 names the ramp, 200 is a composite of
// 300 (absent) and 100.
ByteBuilder GoldenSymbols()
{
    // The composite ends with its fill code 300 and its outline code 100. The class record here is
    // index 1 and its two objects are 2 and 3, so the composite's class takes 4.
    return ByteBuilder()
        .count(3)
        .u32(100).newClass(1, "CSymbolInfo").u32(100).null().u32(7).u32(2)
        .u32(101).oldClass(1).u32(101).null().u32(9).u32(1)
        .u32(200).newClass(1, "CCompositeSymbolInfo").u32(200).null().u32(0).u32(0).u32(300).u32(100);
}

// Attribute table: one definition; symbols 100 and 200 share one rule object.
ByteBuilder GoldenAttr()
{
    // Definition class and object take indexes 1 and 2, the rule class and object 3 and 4. So
    // ref(2) inside the rule names the definition, and ref(4) gives symbol 200 the rule object of
    // symbol 100.
    return ByteBuilder()
        .count(1)
        .newClass(1, "Description").count(0).u32(5).str("DBF_F").str("Имя").u8(1).u32(0).u32(1).null()
        .count(2)
        .u32(100).newClass(1, "CSymbolAttr").count(1).ref(2).u32(3).count(0)
        .u32(200).ref(4);
}

StreamSet GoldenLibrary()
{
    return MinimalLibrary(GoldenObjects().bytes, GoldenSymbols().bytes, GoldenAttr().bytes);
}

// Counts the head as well and gives 0 for a null head. The chain has to end in null, or the loop
// would not stop.
int ChainLength(CNomra32Object* head)
{
    int n = 0;
    for (CNomra32Object* o = head; o; o = o->GetNextLayer())
        ++n;
    return n;
}

// Stands in for the system's font registration: it notes the paths in call order and reports 1 for
// an added file, so tests can check that what was added is also removed.
class RecordingFonts : public IFontResources {
public:
    int AddFontFile(const std::string& path) override
    {
        added.push_back(path);
        return 1;
    }
    void RemoveFontFile(const std::string& path) override { removed.push_back(path); }
    void BroadcastFontChange() override { ++broadcasts; }
    std::vector<std::string> added, removed;
    int broadcasts = 0;
};

// A set, because a directory is listed in no fixed order and the tests compare whole listings.
std::set<std::string> FolderEntries(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

// Gives a test its own temporary folder and a message log that is already running, so a test can
// count the reports a library makes.
class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override { messages.Start(); }
    // The font hooks outlive a test, while the recorder and the picker's captured variables are
    // locals of the test body. Without the reset the next test would call into destroyed objects.
    void TearDown() override
    {
        SetFontResources(nullptr);
        SetFontFilePicker(nullptr);
    }
    std::string Write(const StreamSet& streams, const std::string& name = "lib.nomra")
    {
        const std::string path = dir.File(name);
        WriteCompoundFile(path, streams);
        return path;
    }
    TempDir dir;
    MessageLog messages;
};

} // namespace

TEST_F(LibraryTest, ReadsTheGoldenTablesAndWritesThemBackByteForByte)
{
    const std::string path = Write(GoldenLibrary());
    const Bytes before = ReadFileBytes(path);
    {
        CNomra32Library library;
        ASSERT_EQ(library.Open(path.c_str(), true), 1);
        EXPECT_EQ(library.GetVersion(), 0xC705u);
        EXPECT_EQ(library.GetHeaderLine(), CString("Friday, December 18, 2026"));
        auto* layer = dynamic_cast<CVariantSymbol*>(library.GetObject(5));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->GetColor(), COLORREF(0x00112233));
        // Entry 9 is a back reference to the ramp written inside layer 5, so loading must yield
        // one object and not two equal ones.
        EXPECT_EQ(layer->GetColorRamp(), library.GetObject(9)) << "the ramp entry is the same object";
        EXPECT_EQ(ChainLength(library.GetObject(7)), 3);

        CSymbolInfo* plain = library.GetSymbol(100);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->GetSymbol(), library.GetObject(7));
        // Symbol 100 takes its rule from the table entry for 100, yet the pointer matches the
        // entry for 200, because the second entry refers back to the first.
        EXPECT_EQ(plain->GetAttributes(), library.GetSymbolAttr(200)) << "one shared rule object";
        ASSERT_NE(library.GetAttrInfo("Имя"), nullptr);
        EXPECT_EQ(library.GetAttrInfo("имя"), nullptr) << "names compare case-sensitively";
        // Lookup by position: 0 is the single definition, while 1 and -1 lie outside the list and
        // must give null.
        EXPECT_EQ(library.GetAttrInfo(0), library.GetAttrInfo("Имя"));
        EXPECT_EQ(library.GetAttrInfo(1), nullptr);
        EXPECT_EQ(library.GetAttrInfo(-1), nullptr);

        // An id that names a ramp binds nothing and is kept.
        CSymbolInfo* rampNamed = library.GetSymbol(101);
        // Object 9 exists but is a colour ramp, not a layer. The id has to survive the failed
        // binding, or the save below would lose it and the symbol stream would differ.
        EXPECT_EQ(rampNamed->GetSymbol(), nullptr);
        EXPECT_EQ(rampNamed->GetSymbolId(), 9u);

        // The composite's fill is missing and its outline is not a line: nothing binds.
        auto* composite = dynamic_cast<CCompositeSymbolInfo*>(library.GetSymbol(200));
        ASSERT_NE(composite, nullptr);
        EXPECT_EQ(composite->GetFillSymbol(), nullptr);
        EXPECT_EQ(composite->GetOutlineSymbol(), nullptr);
        // Binding a second time must arrive at the same objects and must not disturb what is saved
        // next.
        library.InitSymbols();
        EXPECT_EQ(plain->GetSymbol(), library.GetObject(7));
        library.Save();
    }
    const StreamSet after = ReadCompoundFile(path);
    EXPECT_EQ(after.at("objects_"), GoldenObjects().bytes);
    EXPECT_EQ(after.at("symbols_"), GoldenSymbols().bytes);
    EXPECT_EQ(after.at("attr_"), GoldenAttr().bytes);
    EXPECT_EQ(after.at("ctlginfo_"), GoldenLibrary().at("ctlginfo_"));
    // The streams compared above hold the same bytes as before, yet the file as a whole differs,
    // which shows that Save really wrote.
    EXPECT_NE(ReadFileBytes(path), before);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(LibraryTest, CreateSaveCloseOpenKeepsTheContent)
{
    const std::string path = dir.File("new.nomra");
    {
        CNomra32Library library;
        ASSERT_EQ(library.Create(path.c_str()), 1);
        EXPECT_TRUE(library.m_bOpen);
        EXPECT_TRUE(library.IsModified());
        EXPECT_TRUE(library.GetCatalogNames().IsEmpty());
        CCtlgTree tree("Main");
        // The second argument makes this the default catalog, which the next line and the empty
        // name used after reopening rely on.
        ASSERT_TRUE(library.PutCtlgTree(&tree, true));
        EXPECT_EQ(library.GetDefaultCatalogName(), CString("Main"));
        ASSERT_EQ(library.GetCatalogNames().GetCount(), 1);
        EXPECT_EQ(library.GetCatalogNames().GetHead(), CString("Main"));

        auto* layer = new CVariantSymbol(11);
        layer->SetRgbColor(10, 20, 30);
        library.InsertObject(11, layer);
        // The id is already present, so this layer joins the end of chain 11 and makes no second
        // entry. GetCount gives 2 for the one id, so it counts layers.
        library.InsertObject(11, new CVariantSymbol(11));
        EXPECT_EQ(library.GetCount(), 2u);
        auto* info = new CSymbolInfo(500);
        // The symbol is tied to its object by id. The file stores that id, and the reopened
        // library has to find layer 11 again through it.
        info->SetSymbol(UINT(11));
        library.InsertSymbol(500, info);
        library.Save();
        library.Close();
        // Close empties the symbol table but leaves the catalog names readable, so a caller can
        // still ask for them.
        EXPECT_EQ(library.GetDefaultCatalogName(), CString("Main")) << "Close keeps the names";
        EXPECT_EQ(library.GetSymbol(500), nullptr);
    }
    CNomra32Library library;
    ASSERT_EQ(library.Open(path.c_str(), false), 1);
    EXPECT_EQ(library.GetVersion(), 0xC705u);
    EXPECT_EQ(library.GetDefaultCatalogName(), CString("Main"));
    // An empty name asks for the default catalog. The caller owns the returned tree, hence the
    // unique_ptr.
    std::unique_ptr<CCtlgTree> tree(library.GetCtlgTree(""));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetCaption(), CString("Main"));
    EXPECT_EQ(ChainLength(library.GetObject(11)), 2);
    CSymbolInfo* info = library.GetSymbol(500);
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->GetSymbol(), nullptr);
    EXPECT_EQ(info->GetSymbol()->GetRGBColor(), RGB(10, 20, 30));
    // Opening an open library reports success and does not count as an error.
    EXPECT_EQ(library.Open(path.c_str(), false), 1) << "already open";
}

// Create alone must leave a file that opens: the tables are written empty, and the catalog list is
// an empty default name followed by a count of 0. The library goes out of scope without a Save, so
// nothing later fills them in.
TEST_F(LibraryTest, ACreatedLibraryClosedWithoutSaveOpensAgain)
{
    const std::string path = dir.File("empty.nomra");
    {
        CNomra32Library library;
        ASSERT_EQ(library.Create(path.c_str()), 1);
    }
    const StreamSet streams = ReadCompoundFile(path);
    EXPECT_EQ(streams.at("ctlginfo_"), ByteBuilder().str("").count(0).bytes);
    EXPECT_EQ(streams.at("objects_"), EmptyTable());
    EXPECT_EQ(streams.at("symbols_"), EmptyTable());
    EXPECT_EQ(streams.at("attr_"), EmptyAttrTable());
    CNomra32Library library;
    EXPECT_EQ(library.Open(path.c_str(), false), 1);
    EXPECT_EQ(library.GetCtlgTree(""), nullptr) << "no default catalog";
}

// A catalog is written and symbols are bound on a library opened for writing, but without Save
// none of it may reach the file. The whole file is compared, so even a changed housekeeping byte
// would fail the test.
TEST_F(LibraryTest, ReadWriteOpenAndCloseWithoutSaveLeavesTheFileAlone)
{
    const std::string path = Write(GoldenLibrary());
    const Bytes before = ReadFileBytes(path);
    {
        CNomra32Library library;
        ASSERT_EQ(library.Open(path.c_str(), true), 1);
        CCtlgTree tree("Second");
        EXPECT_TRUE(library.PutCtlgTree(&tree, false));
        library.InitSymbols();
        library.Close();
    }
    EXPECT_EQ(ReadFileBytes(path), before);
}

// A rewritten stream is not cut to its new length. Dropping one layer saves 12 bytes: a class tag
// of 2, an id of 4, a colour of 4 and a null ramp of 2. Readers go by the counts and so stop
// before the leftover bytes.
TEST_F(LibraryTest, AShorterRewriteLeavesTheOldTailWhichReadersIgnore)
{
    const std::string path = Write(GoldenLibrary());
    {
        CNomra32Library library;
        ASSERT_EQ(library.Open(path.c_str(), true), 1);
        // The middle layer is taken, not the head, so the chain 7 entry itself stays as it is and
        // the length goes from 3 to 2.
        CNomra32Object* second = library.GetObject(7)->GetNextLayer();
        ASSERT_TRUE(library.DeleteLayer(second));
        library.Save();
    }
    const Bytes objects = ReadCompoundFile(path).at("objects_");
    const Bytes old = GoldenObjects().bytes;
    // The equal size is the proof that the stream was not shortened, and it must hold before the
    // tails are compared.
    ASSERT_EQ(objects.size(), old.size());
    CNomra32Library library;
    ASSERT_EQ(library.Open(path.c_str(), false), 1);
    EXPECT_EQ(ChainLength(library.GetObject(7)), 2);
    EXPECT_NE(library.GetObject(9), nullptr);
    // The new content is a prefix; the last bytes are still the old ones.
    EXPECT_TRUE(std::equal(old.end() - 4, old.end(), objects.end() - 4));
}

// Three outcomes are told apart. A stream that is absent or cut short in the header or catalog
// list fails without a message, a damaged object or symbol table fails with one message, and an
// attribute table that is absent or unreadable does not stop the library from opening.
TEST_F(LibraryTest, OpenFailuresLeaveNothingBehind)
{
    // Ends right after the layer's id, where the reader still expects the next layer.
    const Bytes corrupt = ByteBuilder().count(1).u32(5).newClass(1, "CVariantSymbol").u32(5).bytes;
    struct Case {
        const char* name;
        StreamSet streams;
        int result;
        size_t reports;
    };
    auto without = [](const char* stream) {
        StreamSet s = GoldenLibrary();
        s.erase(stream);
        return s;
    };
    auto with = [](const char* stream, const Bytes& bytes) {
        StreamSet s = GoldenLibrary();
        s[stream] = bytes;
        return s;
    };
    // Version 0xC704 comes before the attribute table is read at all, so the two junk bytes in
    // attr_ must be neither parsed nor reported. From the same set a variant without the stream is
    // made.
    StreamSet oldWithAttr = MinimalLibrary(GoldenObjects().bytes, GoldenSymbols().bytes, {0xFF, 0xFF}, 0xC704);
    StreamSet oldWithout = oldWithAttr;
    oldWithout.erase("attr_");
    StreamSet newWithout = without("attr_");
    // The short info_ holds just 0xC705 in little-endian order and nothing after it. The cut
    // catalog list promises two names and has one. The tag 0x8005 in symbols_ points back to class
    // 5, though no class has been read yet. An empty objects_ lacks even its count.
    const std::vector<Case> cases = {
        {"no info_", without("info_"), 0, 0},
        {"no ctlginfo_", without("ctlginfo_"), 0, 0},
        {"no objects_", without("objects_"), 0, 0},
        {"no symbols_", without("symbols_"), 0, 0},
        {"info_ too short", with("info_", {0x05, 0xC7}), 0, 0},
        {"catalog list cut", with("ctlginfo_", ByteBuilder().str("Main").count(2).str("Main").bytes), 0, 0},
        {"corrupt objects_", with("objects_", corrupt), 0, 1},
        {"corrupt symbols_", with("symbols_", ByteBuilder().count(1).u32(1).u16(0x8005).bytes), 0, 1},
        {"empty objects_", with("objects_", {}), 0, 1},
        {"no attr_ at 0xC705", newWithout, 1, 0},
        {"no attr_ at 0xC704", oldWithout, 1, 0},
        {"junk attr_ at 0xC704 is not read", oldWithAttr, 1, 0},
        {"junk attr_ at 0xC705", with("attr_", {0x01, 0x00, 0x01}), 1, 0},
    };
    for (const Case& c : cases) {
        TempDir folder;
        // A font in the fonts folder gives Open something to register, so a failed open has
        // something to undo.
        std::filesystem::create_directory(folder.File("fonts"));
        WriteFileBytes(folder.File("fonts/a.ttf"), {0});
        const std::string path = folder.File("lib.nomra");
        WriteCompoundFile(path, c.streams);
        RecordingFonts fonts;
        SetFontResources(&fonts);
        // The log starts afresh for this case; otherwise reports from earlier rows would add up
        // and spoil the count.
        messages.Start();
        {
            CNomra32Library library;
            EXPECT_EQ(library.Open(path.c_str(), false), c.result) << c.name;
            EXPECT_EQ(messages.Texts().size(), c.reports) << c.name;
            EXPECT_EQ(library.m_bOpen, c.result == 1) << c.name;
            if (c.result == 0) {
                EXPECT_TRUE(library.m_objects.empty()) << c.name;
                EXPECT_TRUE(library.m_symbols.empty()) << c.name;
                EXPECT_EQ(library.GetSymbol(100), nullptr) << c.name;
                // Checked while the library object still exists, so the fonts must be given back
                // by the failed Open itself and not by the destructor. If the failure came before
                // any font was added, both lists are empty and still match.
                EXPECT_EQ(fonts.removed, fonts.added) << c.name;
            } else {
                EXPECT_TRUE(library.m_descriptions.empty()) << c.name;
                EXPECT_TRUE(library.m_symbolAttrs.empty()) << c.name;
            }
            // A failed open leaves the file free while the library lives on.
            if (c.result == 0) {
                // The exclusive open works only if the failed Open has already let go of the file.
                EXPECT_TRUE(CanOpenExclusively(path)) << c.name;
            }
        }
        // Comes after the library's block, because its destructor still removes fonts through the
        // recorder, and before the recorder itself goes out of scope.
        SetFontResources(nullptr);
    }
}

// The object table must obey more than the byte format: a key is nonzero and equals the object's
// id, a chain has no loops and a single id, and a layer belongs to one chain. A table that breaks
// this is refused as a whole, with one message however deep in the nesting the problem lies.
TEST_F(LibraryTest, BrokenTableRulesAreRefusedWithOneReport)
{
    // Back references count from 1 with the class first. So in the self-referring layer ref(2) is
    // the layer itself, and in the chains of two ref(3) is the second layer of chain 5. In the
    // ramp case oldClass(1) announces another CVariantSymbol where a CColorRamp is due. In the
    // last row nothing has been read before ref(1), so it names nothing.
    const std::pair<const char*, ByteBuilder> cases[] = {
        {"key differs from the id", ByteBuilder().count(1).u32(6).newClass(1, "CVariantSymbol").u32(5).null().u32(0).null()},
        {"key 0", ByteBuilder().count(1).u32(0).newClass(1, "CVariantSymbol").u32(0).null().u32(0).null()},
        {"layer that is its own next layer",
         ByteBuilder().count(1).u32(5).newClass(1, "CVariantSymbol").u32(5).ref(2).u32(0).null()},
        {"layer of another chain's id",
         ByteBuilder().count(1).u32(5).newClass(1, "CVariantSymbol").u32(5).oldClass(1).u32(6).null().u32(0).null().u32(0).null()},
        {"entry that is another chain's layer",
         ByteBuilder().count(2).u32(5).newClass(1, "CVariantSymbol").u32(5).oldClass(1).u32(5).null().u32(0).null().u32(0).null()
             .u32(6).ref(3)},
        {"two chains sharing a layer",
         ByteBuilder().count(2)
             .u32(5).newClass(1, "CVariantSymbol").u32(5).oldClass(1).u32(5).null().u32(0).null().u32(0).null()
             .u32(6).oldClass(1).u32(6).ref(3).u32(0).null()},
        {"ramp reference to a layer",
         ByteBuilder().count(1).u32(5).newClass(1, "CVariantSymbol").u32(5).null().u32(0).oldClass(1)},
        {"schema 2 of a class without versions", ByteBuilder().count(1).u32(5).newClass(2, "CVariantSymbol").u32(5).null()},
        {"unknown class", ByteBuilder().count(1).u32(5).newClass(1, "CNoSuchSymbol").u32(5)},
        {"back reference beyond the last index", ByteBuilder().count(1).u32(5).ref(1)},
    };
    for (const auto& [name, objects] : cases) {
        // The file is replaced on each pass under the same name; the library of the previous pass
        // has been destroyed by then and no longer holds it.
        const std::string path = Write(MinimalLibrary(objects.bytes, EmptyTable(), EmptyAttrTable()));
        messages.Start();
        CNomra32Library library;
        EXPECT_EQ(library.Open(path.c_str(), false), 0) << name;
        EXPECT_EQ(messages.Texts().size(), 1u) << name;
    }
    // The same key rule for the symbol table: the entry says 8 and the symbol inside says 9. The
    // other tables are empty, so nothing else can cause the refusal.
    const std::string path = Write(MinimalLibrary(
        EmptyTable(), ByteBuilder().count(1).u32(8).newClass(1, "CSymbolInfo").u32(9).null().u32(0).u32(0).bytes,
        EmptyAttrTable()));
    CNomra32Library library;
    EXPECT_EQ(library.Open(path.c_str(), false), 0) << "symbol key differs from the code";
}

TEST_F(LibraryTest, ADuplicateEntryIsReadButNotStored)
{
    // The second entry cannot be skipped unread, because the stream has no record lengths. It is
    // parsed in full and then dropped, so the colour stays 1 from the first entry and does not
    // become 2.
    const ByteBuilder objects = ByteBuilder()
                                    .count(2)
                                    .u32(5).newClass(1, "CVariantSymbol").u32(5).null().u32(1).null()
                                    .u32(5).oldClass(1).u32(5).null().u32(2).null();
    const std::string path = Write(MinimalLibrary(objects.bytes, EmptyTable(), EmptyAttrTable()));
    CNomra32Library library;
    ASSERT_EQ(library.Open(path.c_str(), false), 1);
    EXPECT_EQ(library.m_objects.size(), 1u);
    EXPECT_EQ(static_cast<CVariantSymbol*>(library.GetObject(5))->GetColor(), COLORREF(1));
}

// Symbol 1 names itself for fill and outline, and symbols 2 and 3 name each other. Binding that
// simply followed the codes would go 2, 3, 2 and so on without end; it has to stop and leave the
// parts unbound.
TEST_F(LibraryTest, CompositesThatNameEachOtherStop)
{
    CNomra32Library library;
    ASSERT_EQ(library.Create(dir.File("loop.nomra").c_str()), 1);
    auto* self = new CCompositeSymbolInfo(1);
    self->SetSymbolIds(1, 1);
    library.InsertSymbol(1, self);
    auto* a = new CCompositeSymbolInfo(2);
    a->SetSymbolIds(3, 3);
    auto* b = new CCompositeSymbolInfo(3);
    b->SetSymbolIds(2, 2);
    library.InsertSymbol(2, a);
    library.InsertSymbol(3, b);
    EXPECT_EQ(library.GetSymbol(1), self);
    EXPECT_EQ(self->GetSymbol(), nullptr);
    EXPECT_EQ(library.GetSymbol(2), a);
    // Binds the whole table in one go, so the loops are met again from this side.
    library.InitSymbols();
    EXPECT_EQ(a->GetFillSymbol(), nullptr);
}

// A fill part accepts a shade layer and an outline part a line layer. The parts bind
// independently, so one that cannot be bound does not hold back the other.
TEST_F(LibraryTest, CompositeBindsFillAndOutlineOfTheirKinds)
{
    CNomra32Library library;
    ASSERT_EQ(library.Create(dir.File("c.nomra").c_str()), 1);
    library.InsertObject(40, new CLineSymbol(40));
    auto* outline = new CSymbolInfo(4);
    outline->SetSymbol(UINT(40));
    library.InsertSymbol(4, outline);
    auto* composite = new CCompositeSymbolInfo(10);
    // Fill code first, then outline code. No symbol 3 exists yet, while 4 leads to line object 40.
    composite->SetSymbolIds(3, 4);
    library.InsertSymbol(10, composite);
    ASSERT_EQ(library.GetSymbol(10), composite);
    EXPECT_EQ(composite->GetFillSymbol(), nullptr) << "fill code names no symbol";
    EXPECT_EQ(static_cast<CNomra32Object*>(composite->GetOutlineSymbol()), library.GetObject(40));
    // The composite counts as a shade even while its fill is unbound.
    EXPECT_EQ(composite->TypeIs(), UINT(ShadeLayer));
    // With no fill to offer, GetSymbol falls back to the outline's layer.
    EXPECT_EQ(composite->GetSymbol(), library.GetObject(40));

    // The missing fill turns up later: the next GetSymbol binds it.
    library.InsertObject(30, new CShadeSymbol(30));
    auto* fill = new CSymbolInfo(3);
    fill->SetSymbol(UINT(30));
    library.InsertSymbol(3, fill);
    // Called for its effect: asking the library for the symbol makes it bind the fill that has
    // just been added.
    library.GetSymbol(10);
    EXPECT_EQ(static_cast<CNomra32Object*>(composite->GetFillSymbol()), library.GetObject(30));

    // A fill symbol whose layer is a line binds nothing.
    auto* wrong = new CCompositeSymbolInfo(11);
    // Code 4 serves both parts. Its line layer does not suit the fill but does suit the outline,
    // so just the outline binds.
    wrong->SetSymbolIds(4, 4);
    library.InsertSymbol(11, wrong);
    library.GetSymbol(11);
    EXPECT_EQ(wrong->GetFillSymbol(), nullptr);
    EXPECT_NE(wrong->GetOutlineSymbol(), nullptr);
}

// The table entry and bound symbols point at the head, so deleting it must not change that
// address. The head takes over the content of the second layer, and that layer leaves the chain in
// its place.
TEST_F(LibraryTest, DeleteLayerKeepsTheHeadsIdentity)
{
    CNomra32Library library;
    ASSERT_EQ(library.Create(dir.File("d.nomra").c_str()), 1);
    auto* head = new CVariantSymbol(3);
    library.InsertObject(3, head);
    // Removing the one layer would leave an empty chain, so the call reports success and changes
    // nothing.
    EXPECT_TRUE(library.DeleteLayer(head)) << "a one-layer chain stays as it is";
    EXPECT_EQ(library.GetObject(3), head);
    auto* second = new CVariantSymbol(3);
    second->SetRgbColor(1, 2, 3);
    library.InsertObject(3, second);
    library.InsertObject(3, new CVariantSymbol(3));
    EXPECT_TRUE(library.DeleteLayer(head));
    EXPECT_EQ(library.GetObject(3), head);
    // The colour 1, 2, 3 belonged to the second layer and is now found in the unchanged head
    // object; three layers have become two.
    EXPECT_EQ(head->GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(ChainLength(head), 2);
    CVariantSymbol stranger(99);
    // A layer whose id is not in the table belongs to no chain of this library, so the call
    // returns false.
    EXPECT_FALSE(library.DeleteLayer(&stranger));
    // A head whose second layer is of another kind is left alone.
    library.InsertObject(3, new CLineSymbol(3));
    CNomra32Object* last = head->GetLastLayer();
    // Takes out the middle variant layer, so that the line layer follows the head directly.
    library.DeleteLayer(head->GetNextLayer());
    EXPECT_EQ(head->GetNextLayer(), last);
    // The head is a CVariantSymbol and cannot take over the content of a CLineSymbol, so the
    // deletion is refused and both layers stay.
    EXPECT_FALSE(library.DeleteLayer(head));
    EXPECT_EQ(ChainLength(head), 2);
}

// Deleting a definition must also take it out of the rules that refer to it, both in memory and in
// the saved table. Otherwise a rule would keep pointing at a definition that no longer exists.
TEST_F(LibraryTest, RemovedDefinitionsLeaveNoRuleBehind)
{
    const std::string path = Write(GoldenLibrary());
    {
        CNomra32Library library;
        ASSERT_EQ(library.Open(path.c_str(), true), 1);
        CString name("Имя");
        library.RemoveAttrInfo(name);
        EXPECT_EQ(library.GetAttrInfo("Имя"), nullptr);
        EXPECT_TRUE(library.GetSymbolAttr(100)->m_definitions.empty());
        library.Save();
    }
    // With no definition written, the numbering moves up: the rule class becomes 1 and the rule
    // object 2, so symbol 200 now holds ref(2) where it held ref(4). The rule object itself stays,
    // with two empty lists.
    const Bytes expected = ByteBuilder()
                               .count(0)
                               .count(2)
                               .u32(100).newClass(1, "CSymbolAttr").count(0).count(0)
                               .u32(200).ref(2)
                               .bytes;
    const Bytes attr = ReadCompoundFile(path).at("attr_");
    // Compares the new content as a prefix, because the stream keeps its old length and old tail.
    // That length also guarantees that the comparison does not run past the end.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), attr.begin()));
}

TEST_F(LibraryTest, SaveAsCopiesEverythingAndReportsMissingCatalogs)
{
    const std::string source = dir.File("src.nomra");
    CNomra32Library library;
    ASSERT_EQ(library.Create(source.c_str()), 1);
    CCtlgTree main("Main");
    library.PutCtlgTree(&main, true);
    library.InsertObject(7, new CVariantSymbol(7));
    library.Save();
    const std::string copy = dir.File("copy.nomra");
    ASSERT_TRUE(library.SaveAs(copy.c_str()));
    // SaveAs makes a copy and does not move the library over to it; later saves still go to the
    // source.
    EXPECT_EQ(library.GetPathLibrary(), CString(source.c_str()));
    {
        CNomra32Library other;
        ASSERT_EQ(other.Open(copy.c_str(), false), 1);
        EXPECT_NE(other.GetObject(7), nullptr);
        std::unique_ptr<CCtlgTree> tree(other.GetCtlgTree("Main"));
        EXPECT_NE(tree, nullptr);
    }
    // Saved over an existing library, the copy replaces it whole.
    const std::string existing = Write(GoldenLibrary(), "existing.nomra");
    ASSERT_TRUE(library.SaveAs(existing.c_str()));
    {
        CNomra32Library other;
        ASSERT_EQ(other.Open(existing.c_str(), false), 1);
        EXPECT_NE(other.GetObject(7), nullptr);
    }
    // A copy that misses a catalog is not complete: it replaces nothing and
    // makes no file; nothing is left beside the target either.
    CString ghost("Ghost");
    // Adds the name to the list without writing a tree, so the copy finds no stream to take for
    // it.
    library.AddCatalogName(ghost);
    const Bytes before = ReadFileBytes(existing);
    EXPECT_FALSE(library.SaveAs(existing.c_str())) << "a catalog that could not be copied";
    // Comparing the full bytes shows that the old target survives a failed copy untouched.
    EXPECT_EQ(ReadFileBytes(existing), before);
    const std::string partial = dir.File("partial.nomra");
    EXPECT_FALSE(library.SaveAs(partial.c_str()));
    EXPECT_NE(::access(partial.c_str(), F_OK), 0);
    // Lists the whole folder, so a leftover temporary file would show up as an extra name.
    EXPECT_EQ(FolderEntries(dir.File(".")), (std::set<std::string>{"copy.nomra", "existing.nomra", "src.nomra"}));
}

TEST_F(LibraryTest, CatalogWritesAndRemovals)
{
    const std::string path = dir.File("cat.nomra");
    {
        CNomra32Library library;
        ASSERT_EQ(library.Create(path.c_str()), 1);
        CCtlgTree main("Main"), other("Other");
        library.PutCtlgTree(&main, true);
        library.PutCtlgTree(&other, false);
        // Writing a catalog again under the same name replaces it, so the list holds two names and
        // not three.
        library.PutCtlgTree(&other, false);
        EXPECT_EQ(library.GetCatalogNames().GetCount(), 2);
        library.RemoveCatalog("Main");
        EXPECT_EQ(library.GetCatalogNames().GetCount(), 2) << "the default catalog stays";
        library.RemoveCatalog("Other");
        EXPECT_EQ(library.GetCatalogNames().GetCount(), 1);
        EXPECT_EQ(library.GetCtlgTree("Other"), nullptr);
        // The name has 32 characters, one more than the 31 a stream name in a compound file may
        // have. The refusal gives one message.
        CCtlgTree longName("A catalog name of thirty-two chr");
        EXPECT_FALSE(library.PutCtlgTree(&longName, false)) << "too long for a stream name";
        EXPECT_EQ(messages.Texts().size(), 1u);
        library.Save();
    }
    // The stream itself must be gone from the file, not just the name from the list.
    EXPECT_EQ(ReadCompoundFile(path).count("Other"), 0u);
    CNomra32Library library;
    ASSERT_EQ(library.Open(path.c_str(), false), 1);
    CCtlgTree tree("Main");
    messages.Start();
    EXPECT_FALSE(library.PutCtlgTree(&tree, false)) << "read-only";
    // Asserted before the text is looked at, because an empty log has no element 0.
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], CString("Не удалось открыть поток на запись"));
}

TEST_F(LibraryTest, FontsComeFromTheFontsFolderThenTheLibraryFolderThenTheUser)
{
    RecordingFonts fonts;
    SetFontResources(&fonts);
    std::vector<CString> asked;
    // Returning false means the user cancelled. The titles are kept to see how often the question
    // is asked.
    SetFontFilePicker([&](const CString& title, const CString&, const CString&, std::string&) {
        asked.push_back(title);
        return false;
    });
    const std::string path = Write(GoldenLibrary());
    {
        CNomra32Library library;
        ASSERT_EQ(library.Open(path.c_str(), false), 1);
        // Neither a fonts folder nor a font beside the library exists yet, so the user is asked
        // exactly once, and the library opens although the answer was a cancel.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], CString("Укажите путь к директории шрифтов"));
        EXPECT_TRUE(fonts.added.empty());
        EXPECT_EQ(fonts.broadcasts, 0) << "a cancelled question broadcasts nothing";
    }
    // The extension in capitals also checks that it is compared without regard to case.
    WriteFileBytes(dir.File("beside.TTF"), {0});
    {
        CNomra32Library library;
        ASSERT_EQ(library.Open(path.c_str(), false), 1);
        ASSERT_EQ(fonts.added.size(), 1u);
        EXPECT_EQ(fonts.added[0], dir.File("beside.TTF"));
    }
    // The library is destroyed by now and must have removed what it added.
    EXPECT_EQ(fonts.removed, fonts.added);
    std::filesystem::create_directory(dir.File("fonts"));
    // Written with b before a, while the list expected below is in name order. The folder also
    // takes precedence: beside.TTF still lies next to the library but is not added this time.
    WriteFileBytes(dir.File("fonts/b.ttf"), {0});
    WriteFileBytes(dir.File("fonts/a.ttf"), {0});
    WriteFileBytes(dir.File("fonts/e.TtF"), {0});
    // Not fonts: a bare extension, another extension, no dot, a folder.
    for (const char* decoy : {"fonts/.ttf", "fonts/c.ttf.bak", "fonts/dttf"})
        WriteFileBytes(dir.File(decoy), {0});
    // A folder with a font's extension, which must be passed over because it is not a file.
    std::filesystem::create_directory(dir.File("fonts/f.ttf"));
    fonts.added.clear();
    {
        CNomra32Library library;
        ASSERT_EQ(library.Open(path.c_str(), false), 1);
        EXPECT_EQ(fonts.added, (std::vector<std::string>{dir.File("fonts/a.ttf"), dir.File("fonts/b.ttf"),
                                                         dir.File("fonts/e.TtF")}));
    }
    // Still the one question from the start, since fonts were found on the later opens.
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(LibraryTest, GetCtlgTreeResolvesReferencesInTheTree)
{
    const std::string path = dir.File("refs.nomra");
    {
        CNomra32Library library;
        ASSERT_EQ(library.Create(path.c_str()), 1);
        CCtlgTree tree("Main");
        tree.InsertAt(0, new CCtlgItem(10, 9, 0, "Leaf", ""));
        // The reference names its target by id 10, the id of the leaf in front of it. The tree
        // takes over both items made with new.
        tree.InsertAt(1, new CCtlgRef(11, 4, 0, "Ref", "", 10, 1));
        ASSERT_TRUE(library.PutCtlgTree(&tree, true));
        library.Save();
    }
    CNomra32Library library;
    ASSERT_EQ(library.Open(path.c_str(), false), 1);
    std::unique_ptr<CCtlgTree> tree(library.GetCtlgTree(""));
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->GetSize(), 2);
    CCtlgRef* ref = CCtlgRef::FromItem(tree->GetAt(1));
    ASSERT_NE(ref, nullptr);
    // A pointer cannot be stored in the file, so it has to be set again on loading. It must lead
    // to the leaf of this very tree, which lives as long as the reference does.
    EXPECT_EQ(ref->m_pTarget, tree->GetAt(0));
}

// Copying a symbol into another library has to bring along its whole chain and the ramp those
// layers use. The copies may not point into the source, because both libraries free their own
// objects.
TEST_F(LibraryTest, ClonesIntoAnotherLibraryShareItsRampsAndFreeCleanly)
{
    CNomra32Library source, target;
    ASSERT_EQ(source.Create(dir.File("a.nomra").c_str()), 1);
    ASSERT_EQ(target.Create(dir.File("b.nomra").c_str()), 1);
    auto* ramp = new CColorRamp(9, 255, 0, 0, 0, 0, 255);
    source.InsertObject(9, ramp);
    for (int i = 0; i < 2; ++i) {
        auto* layer = new CVariantSymbol(7);
        // Both layers share the ramp that is also entry 9, so the copy has to end up with one ramp
        // and not one per layer.
        layer->SetColorRamp(ramp);
        source.InsertObject(7, layer);
    }
    auto* info = new CSymbolInfo(70);
    info->SetSymbol(UINT(7));
    source.InsertSymbol(70, info);
    // Makes sure the source symbol is bound to chain 7, since the checks on copied layers mean
    // nothing without it.
    ASSERT_NE(source.GetSymbol(70)->GetSymbol(), nullptr);

    CNomra32Object* copy = source.GetSymbol(70)->Clone(&target, false);
    auto* copied = dynamic_cast<CSymbolInfo*>(copy);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(target.GetSymbol(70), copied);
    CNomra32Object* head = target.GetObject(7);
    ASSERT_NE(head, nullptr);
    EXPECT_NE(head, source.GetObject(7));
    EXPECT_EQ(ChainLength(head), 2) << "the copied layers join the copied head";
    CNomra32Object* targetRamp = target.GetObject(9);
    ASSERT_NE(targetRamp, nullptr);
    EXPECT_NE(targetRamp, ramp);
    // Walks both copied layers: a pointer left to the source's ramp would tie the target to
    // objects it does not own.
    for (CNomra32Object* o = head; o; o = o->GetNextLayer())
        EXPECT_EQ(static_cast<CVariantSymbol*>(o)->GetColorRamp(), targetRamp);
    // A second copy must find the ramp already under id 9 and return it; a new object would give
    // the target two ramps for one id. The same goes for symbol 70 below.
    EXPECT_EQ(ramp->Clone(&target, false), targetRamp) << "an existing ramp is reused";
    EXPECT_EQ(source.GetSymbol(70)->Clone(&target, false), copied) << "an existing symbol is returned";
    target.Save();
    // Close empties the target's tables, so the pointers taken above are of no more use and the
    // chain is fetched anew from the reopened file.
    target.Close();
    ASSERT_EQ(target.Open(dir.File("b.nomra").c_str(), false), 1);
    EXPECT_EQ(ChainLength(target.GetObject(7)), 2);
}

// Not understanding the table is no reason to lose it. The library opens with no definitions, and
// both ways of saving must carry the original bytes over instead of writing an empty table.
TEST_F(LibraryTest, AnAttributeTableThatCannotBeReadIsKeptBySaveAndSaveAs)
{
    // A definition with an admissible value, whose class this library cannot make.
    const Bytes attr = ByteBuilder()
                           .count(1)
                           .newClass(1, "Description").count(1).newClass(1, "Value").u16(3).u16(3).u32(12).u8(1).null()
                           .bytes;
    const std::string path = Write(MinimalLibrary(GoldenObjects().bytes, GoldenSymbols().bytes, attr));
    {
        CNomra32Library library;
        ASSERT_EQ(library.Open(path.c_str(), true), 1);
        // Shows that the table really was not loaded, so the equal bytes below come from keeping
        // the stream and not from writing it out again.
        EXPECT_TRUE(library.m_descriptions.empty());
        library.Save();
        ASSERT_TRUE(library.SaveAs(dir.File("copy.nomra").c_str()));
    }
    EXPECT_EQ(ReadCompoundFile(path).at("attr_"), attr);
    EXPECT_EQ(ReadCompoundFile(dir.File("copy.nomra")).at("attr_"), attr);
}
