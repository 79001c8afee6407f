// Small helpers for the table tests: a fresh folder per test and whole-file
// reads and writes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>

#include "testsupport/Files.h"

namespace dbftest {

using testsupport::Bytes;

inline bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

inline Bytes ReadBytes(const std::string& path)
{
    return testsupport::ReadFileBytes(path);
}

inline void WriteBytes(const std::string& path, const Bytes& data)
{
    testsupport::WriteFileBytes(path, data);
}

inline std::string Text(const Bytes& b, size_t from, size_t n)
{
    return std::string(b.begin() + long(from), b.begin() + long(from + n));
}

inline unsigned Le32(const Bytes& b, size_t at)
{
    return unsigned(b[at]) | unsigned(b[at + 1]) << 8 | unsigned(b[at + 2]) << 16 | unsigned(b[at + 3]) << 24;
}

inline unsigned Le16(const Bytes& b, size_t at)
{
    return unsigned(b[at]) | unsigned(b[at + 1]) << 8;
}

// A fresh folder that is removed with the test.
class TempDirTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return folder.File(name); }

    testsupport::TempDir folder;
    const std::string dir = folder.Path();
};

} // namespace dbftest
