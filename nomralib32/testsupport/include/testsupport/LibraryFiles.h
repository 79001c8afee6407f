// Test helpers: compound files made from stream bytes and the stream bytes of
// a file, all through the compound-file layer, and small valid libraries.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "testsupport/Files.h"

using testsupport::Bytes;
using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;
using StreamSet = std::map<std::string, Bytes>; // cp1251 name -> content

void WriteCompoundFile(const std::string& path, const StreamSet& streams);
StreamSet ReadCompoundFile(const std::string& path);
// True when the file can be opened read-write with exclusive sharing.
bool CanOpenExclusively(const std::string& path);

// Streams of a small valid library: header of version `version`, an empty
// catalog list and the three tables as given.
StreamSet MinimalLibrary(const Bytes& objects, const Bytes& symbols, const Bytes& attr, uint32_t version = 0xC705);
Bytes EmptyTable();
Bytes EmptyAttrTable();
