// The bytes the writer produces and the files the reader accepts or refuses:
// directory trees in the format's order, large files with DIFAT sectors,
// version 4 files, and a table of corrupt files.
#include <gtest/gtest.h>

#include <functional>

#include "TestSupport.h"

using namespace storage;
using namespace storagetest;

namespace {

// Reads a little-endian value: bytes 01 02 00 00 give 513. The offset is not checked, so off + 3
// must lie inside the buffer.
uint32_t Get32(const Bytes& b, size_t off)
{
    return uint32_t(b[off]) | (uint32_t(b[off + 1]) << 8) | (uint32_t(b[off + 2]) << 16) |
           (uint32_t(b[off + 3]) << 24);
}
void Put32(Bytes& b, size_t off, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[off + i] = uint8_t(v >> (8 * i));
}
// Low byte first: 0xFFFE is stored as FE FF.
void Put16(Bytes& b, size_t off, uint16_t v)
{
    b[off] = uint8_t(v);
    b[off + 1] = uint8_t(v >> 8);
}

// Offsets in a version 3 file as our writer lays it out (FAT first,
// directory in consecutive sectors).
size_t SectorOffset(uint32_t sector) { return (size_t(sector) + 1) * 512; }
// The header fills the first 512 bytes, hence the + 1 in SectorOffset. With the directory at
// sector 2, entry 3 is at 1536 + 384 = 1920. This holds only while the directory sectors are
// consecutive.
size_t EntryOffset(const Bytes& f, uint32_t id) { return SectorOffset(Get32(f, 0x30)) + size_t(id) * 128; }
// A FAT sector holds 128 entries of 4 bytes, and the FAT sectors are taken to be 0, 1, 2 and so
// on. The entry for sector 130 is thus in FAT sector 1, at 1024 + 8 = 1032.
size_t FatEntryOffset(uint32_t sector) { return SectorOffset(sector / 128) + (sector % 128) * 4; }

// A directory entry's tree fields as stored: color 0 is red and 1 is black, and a link of
// 0xFFFFFFFF means no entry.
struct RawEntry {
    std::u16string name;
    uint8_t type, color;
    uint32_t left, right, child;
};

RawEntry ReadEntry(const Bytes& f, uint32_t id)
{
    size_t off = EntryOffset(f, id);
    RawEntry e;
    // The length is in bytes and includes the terminating null: "mini" stores 10, and the loop
    // then takes 4 units. Writing the test as i + 1 < len / 2 keeps a length of 0 from wrapping.
    uint16_t len = uint16_t(f[off + 0x40] | (f[off + 0x41] << 8));
    for (size_t i = 0; i + 1 < len / 2u; ++i)
        e.name.push_back(char16_t(f[off + 2 * i] | (f[off + 2 * i + 1] << 8)));
    e.type = f[off + 0x42];
    e.color = f[off + 0x43];
    e.left = Get32(f, off + 0x44);
    e.right = Get32(f, off + 0x48);
    e.child = Get32(f, off + 0x4C);
    return e;
}

// Checks the sibling tree under id: names ascend in order, no red node has a
// red child, every path has the same black count. Returns that count.
int CheckRedBlack(const Bytes& f, uint32_t id, std::vector<std::u16string>& inOrder)
{
    // A missing child counts as one black node, so a black leaf returns 2 and a red leaf 1.
    if (id == 0xFFFFFFFF)
        return 1;
    RawEntry e = ReadEntry(f, id);
    int left = CheckRedBlack(f, e.left, inOrder);
    // Added between the two subtrees, so the list comes out in the order a search of the tree
    // relies on.
    inOrder.push_back(e.name);
    int right = CheckRedBlack(f, e.right, inOrder);
    EXPECT_EQ(left, right) << "black heights differ under " << Utf8(e.name);
    if (e.color == 0) {
        for (uint32_t c : {e.left, e.right}) {
            if (c != 0xFFFFFFFF) {
                EXPECT_EQ(1, ReadEntry(f, c).color) << "red child of red " << Utf8(e.name);
            }
        }
    }
    // Left and right were just compared, so either one can stand for the height; only a black node
    // adds to it.
    return left + (e.color == 1 ? 1 : 0);
}

TEST(Format, DirectoryIsARedBlackTreeInNameOrder)
{
    // 1, 3, 7 and 31 entries can fill a tree completely, while 4, 8 and 16 begin a new level,
    // where coloring is easiest to get wrong.
    for (int n : {1, 2, 3, 4, 5, 7, 8, 16, 31, 100, 200}) {
        auto stg = Storage::CreateInMemory();
        for (int i = 0; i < n; ++i) {
            // Mixed lengths, cases and scripts, so length-first order matters.
            std::u16string name = (i % 3 == 0 ? u"Лист" : i % 3 == 1 ? u"sheet" : u"S") + Utf16Number(i);
            PutStream(*stg, name, Pattern(size_t(i), uint32_t(i)));
        }
        Bytes f;
        ASSERT_EQ(S_OK, stg->SaveToMemory(f));
        RawEntry root = ReadEntry(f, 0);
        ASSERT_EQ(5, root.type);
        // An assertion that stops the test, because the next line uses the child as an index and
        // 0xFFFFFFFF would point far outside the buffer.
        ASSERT_NE(0xFFFFFFFFu, root.child);
        EXPECT_EQ(1, ReadEntry(f, root.child).color) << "the tree's root is black";
        std::vector<std::u16string> inOrder;
        CheckRedBlack(f, root.child, inOrder);
        // Shows that every stream can be reached from the root, so the order check below misses
        // none.
        ASSERT_EQ(size_t(n), inOrder.size());
        // Strictly less, so two equal names in the tree would fail as well.
        for (size_t i = 1; i < inOrder.size(); ++i)
            EXPECT_LT(CompareNames(inOrder[i - 1], inOrder[i]), 0) << n << ": " << Utf8(inOrder[i]);
    }
}

TEST(Format, LargeFileUsesDifatSectors)
{
    auto stg = Storage::CreateInMemory();
    // 7500000 bytes take 14649 sectors, whose entries need 115 FAT sectors. The header lists 109,
    // so the rest have to be listed in a DIFAT sector.
    PutStream(*stg, u"big", Pattern(7500000, 1));
    PutStream(*stg, u"small", Pattern(100, 2));
    Bytes f;
    ASSERT_EQ(S_OK, stg->SaveToMemory(f));
    EXPECT_GT(Get32(f, 0x2C), 109u);  // FAT sectors
    EXPECT_GE(Get32(f, 0x48), 1u);    // DIFAT sectors
    std::unique_ptr<Storage> back;
    ASSERT_EQ(S_OK, Storage::OpenMemory(f.data(), f.size(), STGM_READ, back));
    EXPECT_EQ(Pattern(7500000, 1), GetStream(*back, u"big"));
    EXPECT_EQ(Pattern(100, 2), GetStream(*back, u"small"));
}

// A version 4 file (4096-byte sectors) built by hand: sector 0 FAT, 1
// directory, 2 mini FAT, 3 mini stream, 4-5 a regular stream of 5000 bytes.
Bytes Version4File()
{
    const size_t ss = 4096;
    // Seven blocks: the header takes a full 4096 bytes here, followed by sectors 0 to 5.
    Bytes f(ss * 7, 0);
    const uint8_t sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::copy(sig, sig + 8, f.begin());
    Put16(f, 0x18, 0x3E);
    Put16(f, 0x1A, 4);
    Put16(f, 0x1C, 0xFFFE);
    // Sizes are stored as powers of two: 12 gives sectors of 4096 bytes and the 6 below gives mini
    // sectors of 64.
    Put16(f, 0x1E, 12);
    Put16(f, 0x20, 6);
    Put32(f, 0x28, 1);
    Put32(f, 0x2C, 1);
    Put32(f, 0x30, 1);
    Put32(f, 0x38, 4096);
    Put32(f, 0x3C, 2);
    Put32(f, 0x40, 1);
    Put32(f, 0x44, 0xFFFFFFFE);
    // The header's list of FAT sectors: the first slot names sector 0 and the other 108 are marked
    // unused.
    for (int i = 0; i < 109; ++i)
        Put32(f, 0x4C + 4 * i, i == 0 ? 0 : 0xFFFFFFFF);
    auto sector = [&](uint32_t s) { return (size_t(s) + 1) * ss; };
    // Marks every sector free first; the six that exist are then overwritten from the table below.
    for (size_t i = 0; i < ss / 4; ++i)
        Put32(f, sector(0) + 4 * i, 0xFFFFFFFF);
    // One value per sector: 0 is marked as FAT, 1 to 3 are chains of a single sector, and 4 leads
    // to 5, which ends the chain, as 5000 bytes need two sectors.
    const uint32_t fat[] = {0xFFFFFFFD, 0xFFFFFFFE, 0xFFFFFFFE, 0xFFFFFFFE, 5, 0xFFFFFFFE};
    for (size_t i = 0; i < _countof(fat); ++i)
        Put32(f, sector(0) + 4 * i, fat[i]);
    // The 100-byte stream needs two mini sectors of 64 bytes, so 0 leads to 1 and 1 ends the
    // chain. Together they make the 128 bytes given as the root's size.
    for (size_t i = 0; i < ss / 4; ++i)
        Put32(f, sector(2) + 4 * i, i == 0 ? 1 : i == 1 ? 0xFFFFFFFE : 0xFFFFFFFF);
    auto entry = [&](uint32_t id, const std::u16string& name, uint8_t type, uint32_t left, uint32_t right,
                     uint32_t child, uint32_t start, uint32_t size) {
        size_t off = sector(1) + id * 128;
        for (size_t i = 0; i < name.size(); ++i)
            Put16(f, off + 2 * i, name[i]);
        // The stored length is in bytes and counts the terminating null, so "mini" gives 10.
        Put16(f, off + 0x40, uint16_t((name.size() + 1) * 2));
        f[off + 0x42] = type;
        f[off + 0x43] = 1;
        Put32(f, off + 0x44, left);
        Put32(f, off + 0x48, right);
        Put32(f, off + 0x4C, child);
        Put32(f, off + 0x74, start);
        // Only the low half of the 64-bit size is written; the high half at 0x7C stays zero from
        // the buffer's initial fill.
        Put32(f, off + 0x78, size);
    };
    // Runs over all 32 entries of the sector before any is filled in. A link left at 0 would name
    // the root entry instead of meaning none.
    for (uint32_t id = 0; id < ss / 128; ++id) {
        Put32(f, sector(1) + id * 128 + 0x44, 0xFFFFFFFF);
        Put32(f, sector(1) + id * 128 + 0x48, 0xFFFFFFFF);
        Put32(f, sector(1) + id * 128 + 0x4C, 0xFFFFFFFF);
    }
    // For the root, start and size describe the mini stream: sector 3, 128 bytes. Its child is
    // entry 1.
    entry(0, u"Root Entry", 5, 0xFFFFFFFF, 0xFFFFFFFF, 1, 3, 128);
    // Start 0 is a mini sector number, since 100 bytes lie under the cutoff. The longer name sorts
    // after "mini", so entry 2 hangs on the right.
    entry(1, u"mini", 2, 0xFFFFFFFF, 2, 0xFFFFFFFF, 0, 100);
    entry(2, u"большой", 2, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 4, 5000);
    Bytes mini = Pattern(100, 7), big = Pattern(5000, 8);
    std::copy(mini.begin(), mini.end(), f.begin() + ptrdiff_t(sector(3)));
    std::copy(big.begin(), big.end(), f.begin() + ptrdiff_t(sector(4)));
    return f;
}

TEST(Format, ReadsVersion4Files)
{
    Bytes f = Version4File();
    std::unique_ptr<Storage> stg;
    ASSERT_EQ(S_OK, Storage::OpenMemory(f.data(), f.size(), STGM_READWRITE, stg));
    EXPECT_EQ(Pattern(100, 7), GetStream(*stg, u"mini"));
    // Stored in lower case and asked for in upper case: lookup must fold Cyrillic letters too.
    EXPECT_EQ(Pattern(5000, 8), GetStream(*stg, u"БОЛЬШОЙ"));
    // Saved again as version 3.
    Bytes v3;
    ASSERT_EQ(S_OK, stg->SaveToMemory(v3));
    // The low byte of the version field that Version4File sets to 4.
    EXPECT_EQ(3u, unsigned(v3[0x1A]));
    std::unique_ptr<Storage> back;
    ASSERT_EQ(S_OK, Storage::OpenMemory(v3.data(), v3.size(), STGM_READ, back));
    EXPECT_EQ(Pattern(5000, 8), GetStream(*back, u"большой"));
}

// Our writer's layout of the base file for the corruption table (directory
// ids by name order: 1 "mini" (100 bytes, mini stream), 2 "large" (10000 bytes)).
Bytes BaseFile()
{
    auto stg = Storage::CreateInMemory();
    PutStream(*stg, u"mini", Pattern(100, 1));
    // 10000 bytes are over the cutoff and take 20 regular sectors. The name has 5 units against 4
    // in "mini", so it comes second in the directory.
    PutStream(*stg, u"large", Pattern(10000, 2));
    Bytes f;
    EXPECT_EQ(S_OK, stg->SaveToMemory(f));
    return f;
}

// A file big enough for one DIFAT sector.
Bytes DifatFile()
{
    auto stg = Storage::CreateInMemory();
    // Large enough to need 115 FAT sectors for its data alone, more than the header's 109 slots.
    PutStream(*stg, u"big", Bytes(7500000, 0x5A));
    Bytes f;
    EXPECT_EQ(S_OK, stg->SaveToMemory(f));
    return f;
}

// Directory entries of Version4File: its directory is sector 1.
size_t V4EntryOffset(uint32_t id) { return 2 * 4096 + size_t(id) * 128; }

// The result is a regular sector number or a mini sector number, depending on the size stored in
// the same entry.
uint32_t StartOf(const Bytes& f, uint32_t id) { return Get32(f, EntryOffset(f, id) + 0x74); }

// Opens the file and reads every stream: must fail, with the given result.
HRESULT OpenAndReadAll(const Bytes& f)
{
    // Damage may be noticed when the file is opened, when a stream is opened or when it is read,
    // so the first failure of the three is returned.
    std::unique_ptr<Storage> stg;
    HRESULT hr = Storage::OpenMemory(f.data(), f.size(), STGM_READ, stg);
    if (Failed(hr))
        return hr;
    // Lists the top level only, which is enough because the base files hold no sub-storages.
    std::vector<STATSTG> list;
    stg->EnumElements(list);
    for (const STATSTG& e : list) {
        std::unique_ptr<Stream> s;
        if (Failed(hr = stg->OpenStream(e.name, STGM_READ | STGM_SHARE_EXCLUSIVE, s)))
            return hr;
        // Allocates the size the entry claims, so sizes near 2^64 have to be refused before this
        // point; otherwise the vector would throw instead of a result being returned.
        Bytes buf(size_t(e.size));
        if (Failed(hr = s->Read(buf.data(), ULONG(buf.size()))))
            return hr;
    }
    return S_OK;
}

// Each row damages one intact file in one way and names the exact result expected. For example, a
// size of 10000 + 1024 needs 22 sectors where the chain has 20. For the version 4 rows, rounding
// 2^64 - 1 up by adding 4095 would wrap to 4094 and yield 0 sectors, making a huge stream look
// empty.
TEST(Format, CorruptFilesAreRefused)
{
    struct Case {
        const char* what;
        std::function<Bytes()> base;
        std::function<void(Bytes&)> damage;
        HRESULT expected;
    } cases[] = {
        {"bad signature", BaseFile, [](Bytes& f) { f[0] ^= 0xFF; }, STG_E_INVALIDHEADER},
        {"bad byte order mark", BaseFile, [](Bytes& f) { Put16(f, 0x1C, 0xFEFF); }, STG_E_INVALIDHEADER},
        {"sector size of version 4 in version 3", BaseFile, [](Bytes& f) { Put16(f, 0x1E, 12); },
         STG_E_INVALIDHEADER},
        {"mini stream cutoff not 4096", BaseFile, [](Bytes& f) { Put32(f, 0x38, 100); }, STG_E_INVALIDHEADER},
        {"truncated to the header", BaseFile, [](Bytes& f) { f.resize(600); }, STG_E_DOCFILECORRUPT},
        {"FAT sector count larger than the file", BaseFile, [](Bytes& f) { Put32(f, 0x2C, 0x10000000); },
         STG_E_DOCFILECORRUPT},
        {"FAT sector index past the end", BaseFile, [](Bytes& f) { Put32(f, 0x4C, 0x00FFFFFF); },
         STG_E_DOCFILECORRUPT},
        {"directory chain points at itself", BaseFile,
         [](Bytes& f) { uint32_t d = Get32(f, 0x30); Put32(f, FatEntryOffset(d), d); }, STG_E_DOCFILECORRUPT},
        {"stream chain points at itself", BaseFile,
         [](Bytes& f) { uint32_t s = StartOf(f, 2); Put32(f, FatEntryOffset(s), s); }, STG_E_DOCFILECORRUPT},
        {"FAT entry of a FAT sector reused by a stream", BaseFile,
         [](Bytes& f) { Put32(f, EntryOffset(f, 2) + 0x74, 0); }, STG_E_DOCFILECORRUPT},
        {"stream start past the end", BaseFile,
         [](Bytes& f) { Put32(f, EntryOffset(f, 2) + 0x74, 0x00FFFFFF); }, STG_E_DOCFILECORRUPT},
        {"stream size larger than the file", BaseFile,
         [](Bytes& f) { Put32(f, EntryOffset(f, 2) + 0x78, 0x7FFFFFFF); }, STG_E_DOCFILECORRUPT},
        {"stream size larger than its chain", BaseFile,
         [](Bytes& f) { Put32(f, EntryOffset(f, 2) + 0x78, 10000 + 1024); }, STG_E_DOCFILECORRUPT},
        {"mini stream size larger than the root chain", BaseFile,
         [](Bytes& f) { Put32(f, EntryOffset(f, 0) + 0x78, 512 * 40); }, STG_E_DOCFILECORRUPT},
        {"mini chain points at itself", BaseFile,
         [](Bytes& f) { Put32(f, SectorOffset(Get32(f, 0x3C)), 0); }, STG_E_DOCFILECORRUPT},
        {"mini stream start past the mini stream", BaseFile,
         [](Bytes& f) { Put32(f, EntryOffset(f, 1) + 0x74, 1000); }, STG_E_DOCFILECORRUPT},
        {"two streams share sectors", BaseFile,
         [](Bytes& f) {
             Put32(f, EntryOffset(f, 1) + 0x74, StartOf(f, 2));
             // 5000 is over the cutoff, so the start is taken as a regular sector and both entries
             // claim the same chain. With the old size of 100 it would be taken as a mini sector
             // number.
             Put32(f, EntryOffset(f, 1) + 0x78, 5000);
         },
         STG_E_DOCFILECORRUPT},
        {"directory loop: sibling points back to the first child", BaseFile,
         [](Bytes& f) {
             // The root's child may be either of the two entries, so the other one is worked out
             // from it. Linking that one back to the top closes the loop whichever way the tree
             // was built.
             uint32_t top = Get32(f, EntryOffset(f, 0) + 0x4C);
             uint32_t other = top == 1 ? 2 : 1;
             Put32(f, EntryOffset(f, other) + 0x48, top);
         },
         STG_E_DOCFILECORRUPT},
        {"directory entry is its own sibling", BaseFile,
         [](Bytes& f) { Put32(f, EntryOffset(f, 1) + 0x44, 1); }, STG_E_DOCFILECORRUPT},
        {"child index past the directory", BaseFile,
         [](Bytes& f) { Put32(f, EntryOffset(f, 0) + 0x4C, 5000); }, STG_E_DOCFILECORRUPT},
        {"child is a free entry", BaseFile, [](Bytes& f) { Put32(f, EntryOffset(f, 0) + 0x4C, 3); },
         STG_E_DOCFILECORRUPT},
        {"name length beyond the field", BaseFile, [](Bytes& f) { Put16(f, EntryOffset(f, 1) + 0x40, 70); },
         STG_E_DOCFILECORRUPT},
        {"first entry is not the root", BaseFile, [](Bytes& f) { f[EntryOffset(f, 0) + 0x42] = 1; },
         STG_E_DOCFILECORRUPT},
        {"storage loops into its parent", BaseFile,
         [](Bytes& f) {
             // Type 1 turns the stream into a storage. Its child is then the top of the very tree
             // that contains it, so walking down never ends.
             f[EntryOffset(f, 1) + 0x42] = 1;
             Put32(f, EntryOffset(f, 1) + 0x4C, Get32(f, EntryOffset(f, 0) + 0x4C));
         },
         STG_E_DOCFILECORRUPT},
        {"DIFAT chain points at itself", DifatFile,
         [](Bytes& f) {
             uint32_t d = Get32(f, 0x44);
             // The last of the sector's 128 slots, at byte 508, links to the next DIFAT sector;
             // here it names the sector itself.
             Put32(f, SectorOffset(d) + 127 * 4, d);
             // The header and one DIFAT sector list 109 + 127 = 236 FAT sectors. The count was at
             // least 115, so it is now at least 242 and the reader has to follow the link.
             Put32(f, 0x2C, Get32(f, 0x2C) + 127); // needs a second DIFAT sector
             Put32(f, 0x48, 2);
         },
         STG_E_DOCFILECORRUPT},
        {"DIFAT sector index past the end", DifatFile, [](Bytes& f) { Put32(f, 0x44, 0x0FFFFFFF); },
         STG_E_DOCFILECORRUPT},
        // Version 4 keeps 64-bit sizes: sizes near 2^64 must not wrap the sector count.
        {"version 4 stream of size 2^64 - 1", Version4File,
         [](Bytes& f) { Put32(f, V4EntryOffset(2) + 0x78, 0xFFFFFFFF); Put32(f, V4EntryOffset(2) + 0x7C, 0xFFFFFFFF); },
         STG_E_DOCFILECORRUPT},
        {"version 4 stream of size 2^64 - 4096", Version4File,
         [](Bytes& f) { Put32(f, V4EntryOffset(2) + 0x78, 0xFFFFF000); Put32(f, V4EntryOffset(2) + 0x7C, 0xFFFFFFFF); },
         STG_E_DOCFILECORRUPT},
        {"version 4 stream larger than the file", Version4File,
         [](Bytes& f) { Put32(f, V4EntryOffset(2) + 0x7C, 1); }, STG_E_DOCFILECORRUPT},
        {"version 4 mini stream of size 2^64 - 1", Version4File,
         [](Bytes& f) { Put32(f, V4EntryOffset(0) + 0x78, 0xFFFFFFFF); Put32(f, V4EntryOffset(0) + 0x7C, 0xFFFFFFFF); },
         STG_E_DOCFILECORRUPT},
    };
    for (const Case& c : cases) {
        // Built anew for each row, so damage does not carry over to the next.
        Bytes f = c.base();
        // The undamaged file must read without error; otherwise the failure below could not be put
        // down to the damage.
        ASSERT_EQ(S_OK, OpenAndReadAll(f)) << "intact base of: " << c.what;
        c.damage(f);
        EXPECT_EQ(Describe(c.expected), Describe(OpenAndReadAll(f))) << c.what;
    }
}

} // namespace
