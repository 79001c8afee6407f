// Small helpers shared by the storage tests: CRC-32 and stream contents
// (temporary folders and file bytes come from testsupport/Files.h).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "storage/Storage.h"
#include "testsupport/Files.h"

namespace storagetest {

using testsupport::Bytes;
using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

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
