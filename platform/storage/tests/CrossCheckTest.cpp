// Our files read by independent tools (python3-olefile, gsf from libgsf-bin)
// and files made by gsf read by us: same names, sizes and bytes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <sstream>

#include "TestSupport.h"
#include "testsupport/Command.h"

using namespace storage;
using namespace storagetest;
using testsupport::RunCommand;

namespace {

struct Expected {
    std::string path; // UTF-8, storages joined with '/'
    Bytes bytes;
};

// Streams of every kind: empty, mini, just at the cutoff, regular, and one
// large enough for DIFAT sectors; Latin and Cyrillic names; one sub-storage.
std::vector<Expected> WriteSample(const std::string& file)
{
    // 4095 and 4096 sit on either side of the mini stream cutoff. The last stream takes 14454
    // sectors of 512 bytes, and at 128 FAT entries per sector that is 113 FAT sectors, more than
    // the 109 the header can list.
    std::vector<std::pair<std::u16string, Bytes>> top = {
        {u"info_", Pattern(60, 1)},
        {u"ctlginfo_", Pattern(0, 2)},
        {u"objects_", Pattern(4095, 3)},
        {u"symbols_", Pattern(4096, 4)},
        {u"attr_", Pattern(300000, 5)},
        {u"Геологическая карта", Pattern(5000, 6)},
        {u"Легенда ёЁ", Pattern(17, 7)},
        {u"Большой", Pattern(7400000, 8)},
    };
    std::vector<Expected> expected;
    std::unique_ptr<Storage> stg;
    EXPECT_EQ(S_OK, Storage::Create(file, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, stg));
    for (const auto& s : top) {
        PutStream(*stg, s.first, s.second);
        expected.push_back({Utf8(s.first), s.second});
    }
    std::unique_ptr<Storage> sub;
    EXPECT_EQ(S_OK, stg->CreateStorage(u"Папка", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, sub));
    PutStream(*sub, u"внутри", Pattern(700, 9));
    expected.push_back({Utf8(u"Папка/внутри"), Pattern(700, 9)});
    // The sub-storage handle is closed before the root is released.
    sub.reset();
    // There is no Commit before this, so Release itself must leave the finished file on disk for
    // the tools.
    EXPECT_EQ(S_OK, stg->Release());
    return expected;
}

// Size and checksum stand in for the bytes, so a mismatch prints a short line per stream instead
// of megabytes. The map also makes the order of the streams irrelevant.
std::map<std::string, std::pair<size_t, uint32_t>> Summary(const std::vector<Expected>& streams)
{
    std::map<std::string, std::pair<size_t, uint32_t>> out;
    for (const Expected& e : streams)
        out[e.path] = {e.bytes.size(), Crc32(e.bytes)};
    return out;
}

// Expects one line per stream from the script: path, tab, decimal size, tab, checksum in hex.
std::map<std::string, std::pair<size_t, uint32_t>> OlefileSummary(const std::string& file)
{
    std::string script = std::string(NOMRA_TEST_DIR) + "/tests/olefile_dump.py";
    const auto run = RunCommand({"/usr/bin/python3", script, file});
    EXPECT_EQ(0, run.status) << run.output;
    const std::string& out = run.output;
    std::map<std::string, std::pair<size_t, uint32_t>> result;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        // For a line starting "info_", tab, "60", tab, the tabs are at 5 and 8, so the size is the
        // 2 characters from 6. Lines with fewer than two tabs are skipped.
        size_t t1 = line.find('\t'), t2 = line.rfind('\t');
        if (t1 == std::string::npos || t1 == t2)
            continue;
        result[line.substr(0, t1)] = {std::stoul(line.substr(t1 + 1, t2 - t1 - 1)),
                                      uint32_t(std::stoul(line.substr(t2 + 1), nullptr, 16))};
    }
    return result;
}

TEST(CrossCheck, OlefileReadsOurFiles)
{
    TempDir dir;
    std::string file = dir.File("sample.nomra");
    auto expected = WriteSample(file);
    EXPECT_EQ(Summary(expected), OlefileSummary(file));
}

// Maps each path gsf lists as a file to its size; lines of another kind, such as storages, are
// passed over.
std::map<std::string, size_t> GsfList(const std::string& file)
{
    const auto run = RunCommand({"gsf", "list", file});
    EXPECT_EQ(0, run.status) << run.output;
    const std::string& out = run.output;
    std::map<std::string, size_t> result;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        // Fixed columns: kind, 2 spaces, a 19-character date (blank when the
        // element has none), the size in 12 columns, a space, the path.
        if (line.size() < 36 || line[0] != 'f')
            continue;
        // 1 + 2 + 19 puts the size at column 22; its 12 columns and a space put the path at 35.
        // stoul skips the blanks that pad the number.
        result[line.substr(35)] = std::stoul(line.substr(22, 12));
    }
    return result;
}

TEST(CrossCheck, GsfReadsOurFiles)
{
    TempDir dir;
    std::string file = dir.File("sample.nomra");
    auto expected = WriteSample(file);
    // The listing proves names and sizes only, so the bytes are fetched stream by stream below.
    std::map<std::string, size_t> sizes;
    for (const Expected& e : expected)
        sizes[e.path] = e.bytes.size();
    EXPECT_EQ(sizes, GsfList(file));
    for (const Expected& e : expected) {
        const auto run = RunCommand({"gsf", "cat", file, e.path});
        EXPECT_EQ(0, run.status) << e.path;
        // Compared inside EXPECT_TRUE so that a failure does not print both byte arrays.
        EXPECT_TRUE(Bytes(run.output.begin(), run.output.end()) == e.bytes) << e.path;
    }
}

// Changes a finished file in a transaction and checks that the tools see the result: one stream
// removed, one edited in place, the others carried over from the old file.
TEST(CrossCheck, ToolsReadOurRewrite)
{
    TempDir dir;
    std::string file = dir.File("sample.nomra");
    auto expected = WriteSample(file);
    {
        // The block closes the storage before the tools open the file.
        std::unique_ptr<Storage> stg;
        ASSERT_EQ(S_OK, Storage::Open(file, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED, stg));
        ASSERT_EQ(S_OK, stg->DestroyElement(u"attr_"));
        std::unique_ptr<Stream> s;
        ASSERT_EQ(S_OK, stg->OpenStream(u"objects_", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, s));
        ASSERT_EQ(S_OK, s->Write("new", 3)); // 4095 bytes stay 4095
        s.reset();
        // The storage is transacted, so without this call the changes would be dropped at release.
        ASSERT_EQ(S_OK, stg->Commit());
    }
    // Applies the same two changes to the expected list. erase returns the next element, and it++
    // steps on after its old value is used, so each branch advances once.
    for (auto it = expected.begin(); it != expected.end();) {
        if (it->path == "attr_")
            it = expected.erase(it);
        else if (it->path == "objects_")
            std::copy_n("new", 3, (it++)->bytes.begin());
        else
            ++it;
    }
    EXPECT_EQ(Summary(expected), OlefileSummary(file));
    // Eight top-level streams and one nested, less the removed one, leave 8.
    EXPECT_EQ(size_t(expected.size()), GsfList(file).size());
}

// The opposite direction: gsf builds the compound file from ordinary files and folders, and the
// storage must return the same bytes.
TEST(CrossCheck, WeReadGsfFiles)
{
    TempDir dir;
    std::string in = dir.File("in");
    ASSERT_EQ(0, ::mkdir(in.c_str(), 0777));
    ASSERT_EQ(0, ::mkdir((in + "/" + Utf8(u"каталог")).c_str(), 0777));
    // An empty storage name means the file lies at the top level.
    struct File {
        std::u16string storage, name;
        Bytes bytes;
    } files[] = {
        {u"", u"small", Pattern(10, 1)},
        {u"", u"пусто", {}},
        {u"", u"cutoff", Pattern(4096, 2)},
        {u"", u"Крупный файл", Pattern(5000000, 3)},
        {u"каталог", u"вложенный", Pattern(3000, 4)},
    };
    std::string ole = dir.File("gsf.ole");
    std::vector<std::string> args = {"gsf", "createole", ole};
    for (const File& f : files) {
        std::string rel = f.storage.empty() ? Utf8(f.name) : Utf8(f.storage + u"/" + f.name);
        WriteFileBytes(in + "/" + rel, f.bytes);
        // Only top-level files are named one by one; the nested one comes in with its folder,
        // added after the loop.
        if (f.storage.empty())
            args.push_back(rel);
    }
    args.push_back(Utf8(u"каталог"));
    // The inputs are named relative to in, so the temporary directory's path does not become part
    // of the element names.
    ASSERT_EQ(0, RunCommand(args, {in}).status);

    std::unique_ptr<Storage> stg;
    ASSERT_EQ(S_OK, Storage::Open(ole, STGM_READ | STGM_SHARE_DENY_WRITE | STGM_TRANSACTED, stg));
    std::vector<STATSTG> list;
    ASSERT_EQ(S_OK, stg->EnumElements(list));
    // Four top-level streams and the one storage; the nested stream is not counted.
    EXPECT_EQ(5u, list.size());
    for (const File& f : files) {
        if (f.storage.empty()) {
            EXPECT_EQ(f.bytes, GetStream(*stg, f.name)) << Utf8(f.name);
            continue;
        }
        std::unique_ptr<Storage> sub;
        ASSERT_EQ(S_OK, stg->OpenStorage(f.storage, STGM_READ | STGM_SHARE_EXCLUSIVE, sub));
        EXPECT_EQ(f.bytes, GetStream(*sub, f.name)) << Utf8(f.name);
    }
}

} // namespace
