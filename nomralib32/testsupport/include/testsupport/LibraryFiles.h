// Test helpers: temporary folders, compound files made from stream bytes, and
// the stream bytes of a file, all through the compound-file layer.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;
using StreamSet = std::map<std::string, Bytes>; // cp1251 name -> content

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string Path(const std::string& name) const { return m_path + "/" + name; }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

void WriteCompoundFile(const std::string& path, const StreamSet& streams);
StreamSet ReadCompoundFile(const std::string& path);
// True when the file can be opened read-write with exclusive sharing.
bool CanOpenExclusively(const std::string& path);
Bytes ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const Bytes& bytes);

// Streams of a small valid library: header of version `version`, an empty
// catalog list and the three tables as given.
StreamSet MinimalLibrary(const Bytes& objects, const Bytes& symbols, const Bytes& attr, uint32_t version = 0xC705);
Bytes EmptyTable();
Bytes EmptyAttrTable();
