// Behaviour of storages and streams: transactions, the no-shorten rule, names,
// modes, sharing and error results.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestSupport.h"

using namespace storage;
using namespace storagetest;

namespace {

// Deny-write sharing lets several readers hold one file at once, while the exclusive mode in
// kReadWrite admits no second open, not even for reading.
const DWORD kReadShared = STGM_READ | STGM_SHARE_DENY_WRITE | STGM_TRANSACTED;
const DWORD kReadWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED;
// kStreamR also works in a storage opened for reading; kStreamRW is refused there with
// STG_E_ACCESSDENIED.
const DWORD kStreamRW = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
const DWORD kStreamR = STGM_READ | STGM_SHARE_EXCLUSIVE;

// A committed file holding the given streams.
void MakeFile(const std::string& path, const std::vector<std::pair<std::u16string, Bytes>>& streams)
{
    // The exclusive hold ends when stg goes out of scope here, so a test can open the file as soon
    // as this helper returns.
    std::unique_ptr<Storage> stg;
    // ASSERT_* needs a function returning void, and a failure ends this helper rather than the
    // test that called it.
    ASSERT_EQ(S_OK, Storage::Create(path, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, stg));
    for (const auto& s : streams)
        PutStream(*stg, s.first, s.second);
    // Release would write the file as well, but it hands back no result; an explicit Commit turns
    // a failed write into a failed assertion.
    ASSERT_EQ(S_OK, stg->Commit());
}

// Names come in directory order, unsorted, so callers check the count or a single expected name. A
// folder that can't be opened gives an empty list.
std::vector<std::string> FilesIn(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        ::closedir(d);
    }
    return names;
}

// The terminating NUL is left out: Text("latin") gives 5 bytes.
Bytes Text(const char* s) { return Bytes(s, s + strlen(s)); }

TEST(Storage, StreamsOfEverySizeRoundTrip)
{
    // The sizes sit on and beside 64, 512 and 4096, which in the compound file format are the mini
    // sector, the sector and the cutoff below which a stream lives in mini sectors. With 512-byte
    // sectors 70000 bytes take 137 of them, more than the 128 entries one allocation table sector
    // holds.
    const size_t sizes[] = {0, 1, 63, 64, 65, 511, 512, 4095, 4096, 4097, 70000};
    auto stg = Storage::CreateInMemory();
    // The index picks both the name and the second Pattern argument, and the reading loop below
    // must build them the same way: i = 10 is the 70000-byte stream u"sK".
    for (size_t i = 0; i < _countof(sizes); ++i)
        PutStream(*stg, u"s" + std::u16string(1, char16_t(u'A' + i)), Pattern(sizes[i], uint32_t(i)));
    Bytes file;
    ASSERT_EQ(S_OK, stg->SaveToMemory(file));

    // Declared after the buffer, so back is destroyed first and the bytes it was opened from
    // outlive it.
    std::unique_ptr<Storage> back;
    ASSERT_EQ(S_OK, Storage::OpenMemory(file.data(), file.size(), STGM_READ, back));
    std::vector<STATSTG> list;
    ASSERT_EQ(S_OK, back->EnumElements(list));
    // The loop below looks streams up by name and would not notice an extra element; the count
    // does.
    ASSERT_EQ(_countof(sizes), list.size());
    for (size_t i = 0; i < _countof(sizes); ++i) {
        std::u16string name = u"s" + std::u16string(1, char16_t(u'A' + i));
        EXPECT_EQ(Pattern(sizes[i], uint32_t(i)), GetStream(*back, name)) << sizes[i];
    }
}

TEST(Storage, RewriteNeverShortensUntilSetSize)
{
    TempDir dir;
    std::string path = dir.File("lib.nomra");
    MakeFile(path, {{u"objects_", Pattern(100, 1)}});
    {
        std::unique_ptr<Storage> stg;
        ASSERT_EQ(S_OK, Storage::Open(path, kReadWrite, stg));
        std::unique_ptr<Stream> s;
        ASSERT_EQ(S_OK, stg->OpenStream(u"objects_", kStreamRW, s));
        // Ten bytes written at position 0 replace bytes 0 to 9 and leave 10 to 99, so the size
        // stays 100.
        ASSERT_EQ(S_OK, s->Write("0123456789", 10));
        ULONGLONG size = 0;
        ASSERT_EQ(S_OK, s->GetSize(&size));
        EXPECT_EQ(100u, size);
        ASSERT_EQ(S_OK, stg->Commit());
    }
    Bytes expected = Pattern(100, 1);
    std::copy_n("0123456789", 10, expected.begin());
    std::unique_ptr<Storage> stg;
    ASSERT_EQ(S_OK, Storage::Open(path, kReadWrite, stg));
    EXPECT_EQ(expected, GetStream(*stg, u"objects_"));

    std::unique_ptr<Stream> s;
    ASSERT_EQ(S_OK, stg->OpenStream(u"objects_", kStreamRW, s));
    ASSERT_EQ(S_OK, s->SetSize(10));
    // A stream still held refuses a second open with STG_E_ACCESSDENIED, so the handle goes before
    // GetStream reads the same stream.
    s.reset();
    ASSERT_EQ(S_OK, stg->Commit());
    EXPECT_EQ(Text("0123456789"), GetStream(*stg, u"objects_"));
}

TEST(Storage, ReleaseWithoutCommitLeavesFileByteIdentical)
{
    TempDir dir;
    std::string path = dir.File("lib.nomra");
    MakeFile(path, {{u"info_", Pattern(30, 1)}, {u"objects_", Pattern(9000, 2)}});
    Bytes before = ReadFileBytes(path);
    {
        // Three kinds of change are left pending here: a rewrite that grows a stream, a new stream
        // and a removal. The end of the block releases the storage without a Commit, which must
        // drop them together.
        std::unique_ptr<Storage> stg;
        ASSERT_EQ(S_OK, Storage::Open(path, kReadWrite, stg));
        PutStream(*stg, u"info_", Pattern(5000, 3));
        PutStream(*stg, u"Main", Pattern(10, 4));
        ASSERT_EQ(S_OK, stg->DestroyElement(u"objects_"));
    }
    EXPECT_EQ(before, ReadFileBytes(path));
    EXPECT_EQ(1u, FilesIn(dir.Path()).size());
}

TEST(Storage, RevertDropsChangesAndOpenHandles)
{
    TempDir dir;
    std::string path = dir.File("lib.nomra");
    MakeFile(path, {{u"info_", Pattern(30, 1)}});
    std::unique_ptr<Storage> stg;
    ASSERT_EQ(S_OK, Storage::Open(path, kReadWrite, stg));
    std::unique_ptr<Stream> info;
    ASSERT_EQ(S_OK, stg->OpenStream(u"info_", kStreamRW, info));
    ASSERT_EQ(S_OK, info->Write("xx", 2));
    PutStream(*stg, u"new", Pattern(10, 2));

    ASSERT_EQ(S_OK, stg->Revert());
    // The handle is dead although info_ itself still exists in the file: Revert cuts off handles
    // opened before it, whatever their stream.
    EXPECT_EQ(STG_E_REVERTED, info->Write("yy", 2));
    // This read works while info is still alive, so a reverted handle no longer counts as the one
    // allowed open of the stream.
    EXPECT_EQ(Pattern(30, 1), GetStream(*stg, u"info_"));
    std::unique_ptr<Stream> gone;
    EXPECT_EQ(STG_E_FILENOTFOUND, stg->OpenStream(u"new", kStreamR, gone));
}

TEST(Storage, CommitReplacesFileAndStreamsStayUsable)
{
    TempDir dir;
    std::string path = dir.File("lib.nomra");
    MakeFile(path, {{u"objects_", Pattern(6000, 1)}, {u"symbols_", Pattern(200, 2)}});
    struct stat st;
    // A commit puts a new file in place of the old one, so the permission bits have to be carried
    // over. 0640 differs from the 0644 that a common umask of 022 would give, which makes a lost
    // mode visible.
    ASSERT_EQ(0, ::chmod(path.c_str(), 0640));

    std::unique_ptr<Storage> stg;
    ASSERT_EQ(S_OK, Storage::Open(path, kReadWrite, stg));
    std::unique_ptr<Stream> objects;
    ASSERT_EQ(S_OK, stg->OpenStream(u"objects_", kStreamRW, objects));
    ASSERT_EQ(S_OK, objects->Write("AB", 2));
    ASSERT_EQ(S_OK, stg->Commit());
    // The stream kept open across the commit reads and writes on.
    ASSERT_EQ(S_OK, objects->Seek(0, STREAM_SEEK_SET));
    char two[2];
    ASSERT_EQ(S_OK, objects->Read(two, 2));
    EXPECT_EQ(0, memcmp(two, "AB", 2));
    // The read left the position at 2, so these bytes land at 2 and 3 and the stream begins with
    // "ABCD" after the second commit.
    ASSERT_EQ(S_OK, objects->Write("CD", 2));
    ASSERT_EQ(S_OK, stg->Commit());
    objects.reset();
    // The exclusive hold has to end before the file can be opened again for reading below.
    stg.reset();

    ASSERT_EQ(0, ::stat(path.c_str(), &st));
    EXPECT_EQ(0640u, st.st_mode & 0777);
    EXPECT_EQ(1u, FilesIn(dir.Path()).size()); // no temporary file left behind
    ASSERT_EQ(S_OK, Storage::Open(path, kReadShared, stg));
    Bytes expected = Pattern(6000, 1);
    std::copy_n("ABCD", 4, expected.begin());
    EXPECT_EQ(expected, GetStream(*stg, u"objects_"));
    EXPECT_EQ(Pattern(200, 2), GetStream(*stg, u"symbols_"));
}

TEST(Storage, DestroyThenCommitRemovesTheStream)
{
    TempDir dir;
    std::string path = dir.File("lib.nomra");
    MakeFile(path, {{u"Main", Pattern(50, 1)}, {u"Другой", Pattern(5000, 2)}, {u"info_", Pattern(7, 3)}});
    {
        std::unique_ptr<Storage> stg;
        ASSERT_EQ(S_OK, Storage::Open(path, kReadWrite, stg));
        // Removal finds the element by its folded name and takes effect in the open storage at
        // once: the second call, with the spelling used at creation, finds nothing even before the
        // commit.
        ASSERT_EQ(S_OK, stg->DestroyElement(u"ДРУГОЙ"));
        EXPECT_EQ(STG_E_FILENOTFOUND, stg->DestroyElement(u"Другой"));
        ASSERT_EQ(S_OK, stg->Commit(STGC_OVERWRITE));
    }
    std::unique_ptr<Storage> stg;
    ASSERT_EQ(S_OK, Storage::Open(path, kReadShared, stg));
    std::vector<STATSTG> list;
    ASSERT_EQ(S_OK, stg->EnumElements(list));
    ASSERT_EQ(2u, list.size());
    // The index checks need Main in front, which agrees with the format's order: four units come
    // before five.
    EXPECT_EQ(u"Main", list[0].name);
    EXPECT_EQ(u"info_", list[1].name);
    EXPECT_EQ(Pattern(50, 1), GetStream(*stg, u"Main"));
}

TEST(Storage, NamesCompareWithoutCase)
{
    auto stg = Storage::CreateInMemory();
    PutStream(*stg, u"Main", Text("latin"));
    PutStream(*stg, u"Карта ёж", Text("cyrillic"));
    struct Case {
        const char16_t* other;
    } cases[] = {{u"MAIN"}, {u"main"}, {u"КАРТА ЁЖ"}, {u"карта Ёж"}};
    for (const Case& c : cases) {
        // Declared inside the loop so that each handle is released before the next spelling opens
        // the same stream; otherwise that open would get STG_E_ACCESSDENIED.
        std::unique_ptr<Stream> s;
        EXPECT_EQ(STG_E_FILEALREADYEXISTS, stg->CreateStream(c.other, kStreamRW, s)) << Utf8(c.other);
        EXPECT_EQ(S_OK, stg->OpenStream(c.other, kStreamR, s)) << Utf8(c.other);
    }
    std::vector<STATSTG> list;
    ASSERT_EQ(S_OK, stg->EnumElements(list));
    // The refused creations must not have added anything.
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ(u"Main", list[0].name); // kept as created
    EXPECT_EQ(Text("cyrillic"), GetStream(*stg, u"КАРТА ЁЖ"));
}

TEST(Storage, InvalidNamesAreRefused)
{
    auto stg = Storage::CreateInMemory();
    // 32 units is one over the limit. The name with an embedded NUL is built with an explicit
    // length, since a plain literal would end at the NUL and become the valid name "a".
    const std::u16string bad[] = {u"", std::u16string(32, u'x'), u"a/b", u"a\\b", u"a:b", u"a!b",
                                  std::u16string(u"a\0b", 3)};
    for (const auto& name : bad) {
        std::unique_ptr<Stream> s;
        EXPECT_EQ(STG_E_INVALIDNAME, stg->CreateStream(name, kStreamRW, s)) << Utf8(name);
        // The name is checked before the lookup: opening gives STG_E_INVALIDNAME here, not
        // STG_E_FILENOTFOUND.
        EXPECT_EQ(STG_E_INVALIDNAME, stg->OpenStream(name, kStreamR, s)) << Utf8(name);
    }
    std::unique_ptr<Stream> s;
    // The limit counts UTF-16 units, not bytes: 31 of these letters would be 62 bytes in UTF-8 and
    // still pass.
    EXPECT_EQ(S_OK, stg->CreateStream(std::u16string(31, u'Я'), kStreamRW, s));
}

TEST(Storage, CreateStreamReplacesOnlyWithCreateFlag)
{
    auto stg = Storage::CreateInMemory();
    PutStream(*stg, u"info_", Pattern(100, 1));
    std::unique_ptr<Stream> s;
    EXPECT_EQ(STG_E_FILEALREADYEXISTS, stg->CreateStream(u"info_", kStreamRW, s));
    ASSERT_EQ(S_OK, stg->CreateStream(u"info_", kStreamRW | STGM_CREATE, s));
    // Starts at 1 so that a GetSize that succeeds without storing a value can't pass for an empty
    // stream.
    ULONGLONG size = 1;
    ASSERT_EQ(S_OK, s->GetSize(&size));
    EXPECT_EQ(0u, size);
}

TEST(Storage, StreamIsOpenOnceAndDiesWithItsStorage)
{
    auto stg = Storage::CreateInMemory();
    PutStream(*stg, u"a", Pattern(10, 1));
    std::unique_ptr<Stream> first, second;
    ASSERT_EQ(S_OK, stg->OpenStream(u"a", kStreamRW, first));
    // The second open is refused even for reading, and STGM_CREATE does not get round the open
    // handle either.
    EXPECT_EQ(STG_E_ACCESSDENIED, stg->OpenStream(u"a", kStreamR, second));
    EXPECT_EQ(STG_E_ACCESSDENIED, stg->CreateStream(u"a", kStreamRW | STGM_CREATE, second));
    first.reset();
    ASSERT_EQ(S_OK, stg->OpenStream(u"a", kStreamRW, second));
    ASSERT_EQ(S_OK, stg->DestroyElement(u"a"));
    // Removing the element kills the handle that is still open on it, with the same result as a
    // Revert.
    EXPECT_EQ(STG_E_REVERTED, second->Write("x", 1));

    PutStream(*stg, u"b", Pattern(10, 1));
    ASSERT_EQ(S_OK, stg->OpenStream(u"b", kStreamRW, first));
    // Release closes the storage while the object itself lives on, so later calls on it and on its
    // streams are still valid C++ and must answer STG_E_REVERTED.
    ASSERT_EQ(S_OK, stg->Release());
    char c;
    EXPECT_EQ(STG_E_REVERTED, first->Read(&c, 1));
    EXPECT_EQ(STG_E_REVERTED, stg->OpenStream(u"b", kStreamR, second));
}

TEST(Storage, SeekAndWritePastTheEndFillsZeros)
{
    auto stg = Storage::CreateInMemory();
    std::unique_ptr<Stream> s;
    ASSERT_EQ(S_OK, stg->CreateStream(u"a", kStreamRW, s));
    ULONGLONG pos = 0;
    // Seeking past the end is allowed and doesn't change the size; the write that follows fills
    // bytes 0 to 4 with zeros and makes the stream 6 bytes long.
    ASSERT_EQ(S_OK, s->Seek(5, STREAM_SEEK_SET, &pos));
    ASSERT_EQ(S_OK, s->Write("z", 1));
    // Two back from the end of 6 bytes is position 4.
    ASSERT_EQ(S_OK, s->Seek(-2, STREAM_SEEK_END, &pos));
    EXPECT_EQ(4u, pos);
    // 4 - 10 would be before the start, and 7 is not one of the seek origins 0, 1 and 2; both are
    // refused with the same error.
    EXPECT_EQ(STG_E_INVALIDFUNCTION, s->Seek(-10, STREAM_SEEK_CUR, &pos));
    EXPECT_EQ(STG_E_INVALIDFUNCTION, s->Seek(0, 7, &pos));
    ASSERT_EQ(S_OK, s->Seek(LONGLONG(1) << 40, STREAM_SEEK_SET));
    EXPECT_EQ(STG_E_MEDIUMFULL, s->Write("x", 1)); // no huge allocation
    ASSERT_EQ(S_OK, s->Seek(0, STREAM_SEEK_SET));
    s.reset();
    // Still 6 bytes: the write refused at the far position must not have grown the stream.
    Bytes expected = {0, 0, 0, 0, 0, 'z'};
    EXPECT_EQ(expected, GetStream(*stg, u"a"));
}

TEST(Storage, ReadOnlyStorageRefusesEveryChange)
{
    TempDir dir;
    std::string path = dir.File("lib.nomra");
    MakeFile(path, {{u"info_", Pattern(30, 1)}});
    std::unique_ptr<Storage> stg;
    ASSERT_EQ(S_OK, Storage::Open(path, kReadShared, stg));
    std::unique_ptr<Stream> s;
    EXPECT_EQ(STG_E_ACCESSDENIED, stg->CreateStream(u"x", kStreamRW, s));
    EXPECT_EQ(STG_E_ACCESSDENIED, stg->OpenStream(u"info_", kStreamRW, s));
    EXPECT_EQ(STG_E_ACCESSDENIED, stg->DestroyElement(u"info_"));
    // Reading stays possible, and from here on the stream handle has to refuse changes by itself.
    ASSERT_EQ(S_OK, stg->OpenStream(u"info_", kStreamR, s));
    EXPECT_EQ(STG_E_ACCESSDENIED, s->Write("x", 1));
    EXPECT_EQ(STG_E_ACCESSDENIED, s->SetSize(0));
    // Commit is refused for lack of write access even though there is nothing to write.
    EXPECT_EQ(STG_E_ACCESSDENIED, stg->Commit());
}

TEST(Storage, OpenAndCreateReportFileErrors)
{
    TempDir dir;
    WriteFileBytes(dir.File("text.txt"), Text("plain text, not a compound file at all, long enough to pass 512 "
                                              "bytes? no, but short files are refused too"));
    WriteFileBytes(dir.File("empty"), {});
    MakeFile(dir.File("lib.nomra"), {});
    // Open answers STG_E_FILENOTFOUND for a missing folder as well as for a missing file, while
    // Create below tells the missing folder apart with STG_E_PATHNOTFOUND.
    struct Case {
        std::string path;
        HRESULT expected;
    } cases[] = {
        {dir.File("missing.nomra"), STG_E_FILENOTFOUND},
        {dir.File("nofolder/x.nomra"), STG_E_FILENOTFOUND},
        {dir.Path(), STG_E_ACCESSDENIED},
        {dir.File("text.txt"), STG_E_INVALIDHEADER},
        {dir.File("empty"), STG_E_INVALIDHEADER},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Storage> stg;
        EXPECT_EQ(Describe(c.expected), Describe(Storage::Open(c.path, kReadShared, stg))) << c.path;
        // A failed open must leave the caller's pointer empty.
        EXPECT_FALSE(stg);
    }
    std::unique_ptr<Storage> stg;
    // Without STGM_CREATE an existing file is refused rather than replaced.
    const DWORD create = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    EXPECT_EQ(STG_E_FILEALREADYEXISTS, Storage::Create(dir.File("lib.nomra"), create, stg));
    EXPECT_EQ(STG_E_PATHNOTFOUND, Storage::Create(dir.File("nofolder/x.nomra"), create, stg));
    // No such file exists, so it is the mode that is refused: creating needs write access.
    EXPECT_EQ(STG_E_INVALIDFLAG, Storage::Create(dir.File("y.nomra"), STGM_READ, stg));
}

TEST(Storage, CreateIsDirectAndWritesAtRelease)
{
    TempDir dir;
    std::string path = dir.File("new.nomra");
    {
        // Without STGM_TRANSACTED no Commit is needed; the end of this block releases the storage
        // and that writes the file.
        std::unique_ptr<Storage> stg;
        ASSERT_EQ(S_OK, Storage::Create(path, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, stg));
        PutStream(*stg, u"info_", Pattern(40, 1));
        PutStream(*stg, u"objects_", {});
    }
    std::unique_ptr<Storage> stg;
    ASSERT_EQ(S_OK, Storage::Open(path, kReadShared, stg));
    EXPECT_EQ(Pattern(40, 1), GetStream(*stg, u"info_"));
    // An empty stream has to survive as an element of its own, not vanish for lack of data.
    EXPECT_EQ(Bytes(), GetStream(*stg, u"objects_"));
    // A reader still holding the file would make the exclusive Create fail with
    // STG_E_SHAREVIOLATION.
    stg.reset();

    // Replacing it: the old content is gone even before anything is written.
    ASSERT_EQ(S_OK, Storage::Create(path, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, stg));
    stg.reset();
    ASSERT_EQ(S_OK, Storage::Open(path, kReadShared, stg));
    std::vector<STATSTG> list;
    ASSERT_EQ(S_OK, stg->EnumElements(list));
    EXPECT_TRUE(list.empty());
}

TEST(Storage, TransactedCreateReplacesTheFileOnlyAtCommit)
{
    TempDir dir;
    const std::string path = dir.File("lib.nomra");
    MakeFile(path, {{u"old", Pattern(700, 1)}});
    const Bytes before = ReadFileBytes(path);
    // STGM_TRANSACTED makes the difference from the direct create in the test above: the existing
    // file must stay as it is until Commit.
    const DWORD create = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE | STGM_TRANSACTED;
    {
        std::unique_ptr<Storage> stg;
        ASSERT_EQ(S_OK, Storage::Create(path, create, stg));
        PutStream(*stg, u"new", Pattern(100, 2));
        EXPECT_EQ(before, ReadFileBytes(path)) << "written before Commit";
    } // released without Commit
    EXPECT_EQ(before, ReadFileBytes(path));
    std::unique_ptr<Storage> stg;
    ASSERT_EQ(S_OK, Storage::Create(path, create, stg));
    PutStream(*stg, u"new", Pattern(100, 2));
    ASSERT_EQ(S_OK, stg->Commit());
    stg.reset();
    ASSERT_EQ(S_OK, Storage::Open(path, kReadShared, stg));
    std::vector<STATSTG> list;
    ASSERT_EQ(S_OK, stg->EnumElements(list));
    // The new content replaces the old instead of merging with it, so the stream "old" is gone.
    ASSERT_EQ(1u, list.size());
    EXPECT_EQ(Pattern(100, 2), GetStream(*stg, u"new"));
    EXPECT_EQ(std::vector<std::string>{"lib.nomra"}, FilesIn(dir.Path()));
    // A new file that is never committed is never made.
    std::unique_ptr<Storage> never;
    // Create reports success although no file exists yet; just a commit would make it appear.
    ASSERT_EQ(S_OK, Storage::Create(dir.File("never.nomra"), create, never));
    never.reset();
    EXPECT_EQ(std::vector<std::string>{"lib.nomra"}, FilesIn(dir.Path()));
}

// Opens within this process and from a child process.
TEST(Storage, SharingModesHoldAcrossOpens)
{
    TempDir dir;
    std::string path = dir.File("lib.nomra");
    MakeFile(path, {{u"info_", Pattern(30, 1)}});
    std::unique_ptr<Storage> reader1, reader2, writer;
    ASSERT_EQ(S_OK, Storage::Open(path, kReadShared, reader1));
    ASSERT_EQ(S_OK, Storage::Open(path, kReadShared, reader2));
    EXPECT_EQ(STG_E_SHAREVIOLATION, Storage::Open(path, kReadWrite, writer));
    // STGM_CREATE allows replacing a file, but not one that others hold open.
    EXPECT_EQ(STG_E_SHAREVIOLATION,
              Storage::Create(path, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, writer));
    reader1.reset();
    reader2.reset();

    ASSERT_EQ(S_OK, Storage::Open(path, kReadWrite, writer));
    EXPECT_EQ(STG_E_SHAREVIOLATION, Storage::Open(path, kReadShared, reader1));
    PutStream(*writer, u"Main", Pattern(10, 2));
    ASSERT_EQ(S_OK, writer->Commit()); // the new file is locked as the old one was
    EXPECT_EQ(STG_E_SHAREVIOLATION, Storage::Open(path, kReadShared, reader1));

    // The second process is a case of its own: some kinds of file lock, such as POSIX record
    // locks, don't conflict within one process, and others do.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit so that destructors of the inherited objects, such as the
    // temporary folder and the writer, don't run twice. Its exit code carries the result: 0 for
    // the expected sharing violation, 1 for anything else.
    if (child == 0) {
        std::unique_ptr<Storage> other;
        HRESULT hr = Storage::Open(path, kReadShared, other);
        ::_exit(hr == STG_E_SHAREVIOLATION ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    writer.reset();
    // Releasing the writer must free the file again, also after a commit has replaced it.
    EXPECT_EQ(S_OK, Storage::Open(path, kReadShared, reader1));
}

// A commit that runs out of room (here: a file size limit) fails cleanly and
// leaves the old file as it was, without a temporary file.
TEST(Storage, FullDiskLeavesTheOldFile)
{
    TempDir dir;
    std::string path = dir.File("lib.nomra");
    MakeFile(path, {{u"info_", Pattern(30, 1)}});
    Bytes before = ReadFileBytes(path);
    // The size limit belongs to a process and an unprivileged one can't raise a lowered hard limit
    // again, so it is set in a child and the other tests run without it.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // SIGXFSZ would by default kill the process at the limit; once ignored, the write fails with
    // EFBIG instead and Commit can report it.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit are both 65536 bytes; the stream written below has 1048576, sixteen
        // times as much.
        struct rlimit lim = {64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        std::unique_ptr<Storage> stg;
        // Exit code 2 marks a failed setup, apart from 1 for a wrong commit result.
        if (Storage::Open(path, kReadWrite, stg) != S_OK)
            ::_exit(2);
        std::unique_ptr<Stream> s;
        stg->CreateStream(u"big", kStreamRW, s);
        Bytes big = Pattern(1 << 20, 5);
        s->Write(big.data(), ULONG(big.size()));
        ::_exit(stg->Commit() == STG_E_MEDIUMFULL ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The parent checks the file after the child has ended, so leftovers of the failed commit
    // would show here and in the count below.
    EXPECT_EQ(before, ReadFileBytes(path));
    EXPECT_EQ(1u, FilesIn(dir.Path()).size());
}

TEST(Storage, SubStoragesRoundTrip)
{
    auto stg = Storage::CreateInMemory();
    {
        std::unique_ptr<Storage> sub;
        ASSERT_EQ(S_OK, stg->CreateStorage(u"Папка", kStreamRW, sub));
        PutStream(*sub, u"inner", Pattern(5000, 1));
        std::unique_ptr<Storage> deeper;
        ASSERT_EQ(S_OK, sub->CreateStorage(u"deeper", kStreamRW, deeper));
        PutStream(*deeper, u"x", Pattern(3, 2));
    }
    PutStream(*stg, u"top", Pattern(10, 3));
    Bytes file;
    ASSERT_EQ(S_OK, stg->SaveToMemory(file));
    std::unique_ptr<Storage> back, sub, deeper;
    ASSERT_EQ(S_OK, Storage::OpenMemory(file.data(), file.size(), STGM_READ, back));
    // Storage names are matched without case too, just like stream names.
    ASSERT_EQ(S_OK, back->OpenStorage(u"ПАПКА", STGM_READ | STGM_SHARE_EXCLUSIVE, sub));
    EXPECT_EQ(Pattern(5000, 1), GetStream(*sub, u"inner"));
    ASSERT_EQ(S_OK, sub->OpenStorage(u"deeper", STGM_READ | STGM_SHARE_EXCLUSIVE, deeper));
    EXPECT_EQ(Pattern(3, 2), GetStream(*deeper, u"x"));
    std::unique_ptr<Stream> s;
    // The name exists, but as a storage: OpenStream must treat an element of the other kind as not
    // found.
    EXPECT_EQ(STG_E_FILENOTFOUND, back->OpenStream(u"Папка", kStreamR, s));
}

} // namespace
