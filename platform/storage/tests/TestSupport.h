// Small helpers shared by the storage tests: temporary folders, file bytes,
// CRC-32 and stream contents.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "storage/Storage.h"

namespace storagetest {

using Bytes = std::vector<uint8_t>;

// A fresh folder under the build tree, removed at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

Bytes ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const Bytes& bytes);

uint32_t Crc32(const Bytes& bytes);
// Deterministic filler bytes: different for every seed.
Bytes Pattern(size_t size, uint32_t seed);
std::string Utf8(const std::u16string& s);
std::u16string Utf16Number(int n);

// Writes a whole stream (creating or replacing it) and reads one back.
void PutStream(storage::Storage& stg, const std::u16string& name, const Bytes& bytes);
Bytes GetStream(storage::Storage& stg, const std::u16string& name);

// "0x80030109 (the compound file is corrupt)" for failure messages.
std::string Describe(storage::HRESULT hr);

} // namespace storagetest
