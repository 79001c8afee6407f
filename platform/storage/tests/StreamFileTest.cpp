// A CFile over a compound-file stream: archives read and write through it.
#include <gtest/gtest.h>

#include "framework/Archive.h"
#include "storage/Storage.h"
#include "storage/StreamFile.h"
#include "testsupport/ArchiveBytes.h"

using namespace storage;

namespace {

// A failed create is only recorded by EXPECT_EQ, so the caller still gets whatever pointer
// CreateStream left.
std::unique_ptr<Stream> NewStream(Storage& root, const char16_t* name)
{
    std::unique_ptr<Stream> stream;
    EXPECT_EQ(root.CreateStream(name, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, stream), S_OK);
    return stream;
}

using testsupport::Throws;

} // namespace

TEST(StreamFile, ArchivesRoundTripThroughAStream)
{
    std::unique_ptr<Storage> root = Storage::CreateInMemory();
    COleStreamFile file(NewStream(*root, u"data"));
    {
        CArchive ar(&file, CArchive::store);
        ar << DWORD(0xC705) << CString("Main");
        ar.WriteCount(3);
        // Closing flushes the archive's buffer into the file; the length checked below counts on
        // that.
        ar.Close();
    }
    // Four bytes for the DWORD, five for the string (a length byte and "Main") and two for the
    // count.
    EXPECT_EQ(file.GetLength(), 4u + 5u + 2u);
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    DWORD version = 0;
    CString name;
    ar >> version >> name;
    EXPECT_EQ(version, 0xC705u);
    EXPECT_EQ(name, CString("Main"));
    EXPECT_EQ(ar.ReadCount(), 3u);
    // The reads above used up all 11 bytes, so one more count runs past the end.
    EXPECT_TRUE(Throws<CArchiveException>([&] { ar.ReadCount(); }));
}

TEST(StreamFile, RewritesDoNotShortenAndSeeksAreReported)
{
    std::unique_ptr<Storage> root = Storage::CreateInMemory();
    COleStreamFile file(NewStream(*root, u"data"));
    const char old[] = "0123456789";
    file.Write(old, 10);
    file.SeekToBegin();
    file.Write("ab", 2);
    // Only the first two bytes were replaced, giving "ab23456789".
    EXPECT_EQ(file.GetLength(), 10u);
    EXPECT_EQ(file.GetPosition(), 2u);
    EXPECT_EQ(file.Seek(-1, CFile::end), 9u);
    char c = 0;
    EXPECT_EQ(file.Read(&c, 1), 1u);
    EXPECT_EQ(c, '9');
    // Reading at the end returns a count of zero and does not throw.
    EXPECT_EQ(file.Read(&c, 1), 0u);
    EXPECT_TRUE(Throws<CFileException>([&] { file.Seek(-100, CFile::begin); }));
    file.SetLength(3);
    EXPECT_EQ(file.GetLength(), 3u);
}

TEST(StreamFile, AReadOnlyStreamRefusesWritesAndAClosedFileRefusesAll)
{
    std::unique_ptr<Storage> root = Storage::CreateInMemory();
    // The handle is dropped at once because it was opened exclusively; the stream itself stays in
    // the storage under its name.
    NewStream(*root, u"data").reset();
    std::unique_ptr<Stream> stream;
    ASSERT_EQ(root->OpenStream(u"data", STGM_READ | STGM_SHARE_EXCLUSIVE, stream), S_OK);
    COleStreamFile file(std::move(stream));
    try {
        file.Write("x", 1);
        FAIL() << "write accepted";
    } catch (CFileException* e) {
        // Caught by hand, since Throws checks only the type and would delete the exception before
        // its cause could be read.
        EXPECT_EQ(e->m_cause, CFileException::accessDenied);
        e->Delete();
    }
    file.Close();
    EXPECT_TRUE(Throws<CFileException>([&] { file.GetLength(); }));
}
