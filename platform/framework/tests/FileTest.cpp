// CFile on disk and CMemFile in memory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/Codepage.h"
#include "framework/MemFile.h"
#include "testsupport/Files.h"

namespace {

class FileTest : public ::testing::Test {
protected:
    // Declared before m_dir, which is initialised from it; members are built in declaration order.
    testsupport::TempDir m_folder;
    const std::string m_dir = m_folder.Path();
};

TEST_F(FileTest, WriteReadSeekAndLength)
{
    // A cp1251 name becomes a UTF-8 name on disk.
    CString path = CString(m_dir.c_str()) + "/\xCA\xE0\xF0\xF2\xE0.bin";
    {
        CFile f(path, CFile::modeCreate | CFile::modeWrite);
        f.Write("hello world", 11);
        EXPECT_EQ(f.GetLength(), 11u);
        EXPECT_EQ(f.GetPosition(), 11u);
        f.Close();
    }
    struct stat st;
    EXPECT_EQ(stat((m_dir + u8"/Карта.bin").c_str(), &st), 0);

    CFile f;
    // Opened without modeCreate; the checks below rely on the 11 bytes written above still being
    // there.
    ASSERT_TRUE(f.Open(path, CFile::modeReadWrite));
    EXPECT_EQ(f.GetFileName(), CString("\xCA\xE0\xF0\xF2\xE0.bin"));
    EXPECT_EQ(f.GetFileTitle(), CString("\xCA\xE0\xF0\xF2\xE0"));
    char buf[32] = {};
    EXPECT_EQ(f.Seek(6, CFile::begin), 6u);
    // Eleven bytes less the offset of 6 leaves 5, so the read comes back short. The zeroed buffer
    // supplies the terminator for the string comparison.
    EXPECT_EQ(f.Read(buf, sizeof buf), 5u);
    EXPECT_STREQ(buf, "world");
    EXPECT_EQ(f.Read(buf, sizeof buf), 0u);
    EXPECT_EQ(f.Seek(-5, CFile::end), 6u);
    f.SetLength(5);
    EXPECT_EQ(f.GetLength(), 5u);
    EXPECT_EQ(f.SeekToEnd(), 5u);
}

TEST_F(FileTest, OpenFailures)
{
    CString missing = CString(m_dir.c_str()) + "/missing.bin";
    CFileException error;
    CFile f;
    EXPECT_FALSE(f.Open(missing, CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_strFileName, missing);
    // A folder exists, so opening it is reported as accessDenied and not as fileNotFound.
    EXPECT_FALSE(f.Open(CString(m_dir.c_str()), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    try {
        CFile g(missing, CFile::modeRead);
        ADD_FAILURE() << "no exception";
    } catch (CException* e) {
        auto* fe = dynamic_cast<CFileException*>(e);
        ASSERT_NE(fe, nullptr);
        EXPECT_EQ(fe->m_cause, CFileException::fileNotFound);
        EXPECT_NE(e->GetErrorMessage().Find("missing.bin"), -1);
        // The exception arrives as a pointer, so the handler has to release it with Delete.
        e->Delete();
    }
}

TEST(MemFile, GrowsSeeksAndZeroFills)
{
    CMemFile f(4);
    f.Write("abcdef", 6);
    EXPECT_EQ(f.GetLength(), 6u);
    // Seeking past the end is allowed. The write at offset 10 makes the length 10 + 1 = 11, and
    // bytes 6 to 9 read as zero.
    f.Seek(10, CFile::begin);
    f.Write("z", 1);
    ASSERT_EQ(f.GetLength(), 11u);
    EXPECT_EQ(std::memcmp(f.GetData(), "abcdef\0\0\0\0z", 11), 0);
    f.SeekToBegin();
    char buf[4] = {};
    EXPECT_EQ(f.Read(buf, 3), 3u);
    EXPECT_STREQ(buf, "abc");
    // The position is 3 after the read, so cutting the length to 2 pulls it back to the new end.
    f.SetLength(2);
    EXPECT_EQ(f.GetPosition(), 2u);
    try {
        // 2 - 3 would land before the start of the file.
        f.Seek(-3, CFile::current);
        ADD_FAILURE() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::badSeek);
        e->Delete();
    }
}

TEST(MemFile, AttachedBuffers)
{
    BYTE fixed[4] = {1, 2, 3, 4};
    // Without a grow step the whole array counts as content from the start, and writes go straight
    // into it.
    CMemFile f(fixed, sizeof fixed);
    EXPECT_EQ(f.GetLength(), 4u);
    f.Write("\x09", 1);
    EXPECT_EQ(fixed[0], 9);
    f.SeekToEnd();
    try {
        f.Write("x", 1);
        ADD_FAILURE() << "a fixed buffer grew";
    } catch (CMemoryException* e) {
        e->Delete();
    }
    EXPECT_EQ(f.Detach(), fixed);
    EXPECT_EQ(f.GetLength(), 0u);

    // With a grow step the file starts empty and moves into its own buffer.
    BYTE small[2] = {7, 7};
    CMemFile g(small, sizeof small, 16);
    EXPECT_EQ(g.GetLength(), 0u);
    g.Write("abcd", 4);
    EXPECT_EQ(small[0], 7); // the caller's buffer is left alone
    EXPECT_EQ(g.GetLength(), 4u);
    // After Detach the buffer belongs to the test, which releases it with std::free, so it has to
    // come from the malloc family.
    BYTE* own = g.Detach();
    ASSERT_NE(own, small);
    EXPECT_EQ(std::memcmp(own, "abcd", 4), 0);
    std::free(own);
}

} // namespace
