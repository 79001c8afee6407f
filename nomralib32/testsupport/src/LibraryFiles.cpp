/*
 * Turns compound files into stream sets in memory and back, and builds the bytes of small library
 * contents for tests. The set that MinimalLibrary returns can go straight to WriteCompoundFile,
 * and ReadCompoundFile gives such a set again. Stream names are code page 1251 in a set and UTF-16
 * in the storage, so both directions convert them. A file or stream that cannot be opened or
 * created throws std::runtime_error, except in CanOpenExclusively, which answers false.
 */
#include "testsupport/LibraryFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "testsupport/ByteBuilder.h"
#include "framework/Codepage.h"
#include "storage/Storage.h"

using namespace storage;

void WriteCompoundFile(const std::string& path, const StreamSet& streams)
{
    std::unique_ptr<Storage> root;
    if (Failed(Storage::Create(path, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, root)))
        throw std::runtime_error("cannot create " + path);
    for (const auto& [name, content] : streams) {
        std::unique_ptr<Stream> stream;
        if (Failed(root->CreateStream(cp1251::ToUtf16(name), STGM_WRITE | STGM_SHARE_EXCLUSIVE, stream)))
            throw std::runtime_error("cannot create stream " + name);
        // An empty stream is still created above, so its name is in the file; only the write is
        // left out.
        if (!content.empty())
            stream->Write(content.data(), ULONG(content.size()));
    }
    if (Failed(root->Release()))
        throw std::runtime_error("cannot write " + path);
}

StreamSet ReadCompoundFile(const std::string& path)
{
    std::unique_ptr<Storage> root;
    if (Failed(Storage::Open(path, STGM_READ | STGM_SHARE_DENY_WRITE | STGM_TRANSACTED, root)))
        throw std::runtime_error("cannot open " + path);
    std::vector<STATSTG> elements;
    root->EnumElements(elements);
    StreamSet streams;
    for (const STATSTG& element : elements) {
        std::unique_ptr<Stream> stream;
        if (Failed(root->OpenStream(element.name, STGM_READ | STGM_SHARE_EXCLUSIVE, stream)))
            throw std::runtime_error("cannot open a stream");
        // The size from the enumeration fixes the buffer, so the stream is read in one call.
        Bytes content(size_t(element.size));
        ULONG read = 0;
        if (!content.empty())
            stream->Read(content.data(), ULONG(content.size()), &read);
        streams[cp1251::FromUtf16(element.name)] = content;
    }
    root->Release();
    return streams;
}

bool CanOpenExclusively(const std::string& path)
{
    std::unique_ptr<Storage> root;
    // Any failure to open counts as false, a missing file as much as one held elsewhere.
    if (Failed(Storage::Open(path, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED, root)))
        return false;
    root->Release();
    return true;
}

Bytes EmptyTable()
{
    return ByteBuilder().count(0).bytes;
}

Bytes EmptyAttrTable()
{
    return ByteBuilder().count(0).count(0).bytes;
}

StreamSet MinimalLibrary(const Bytes& objects, const Bytes& symbols, const Bytes& attr, uint32_t version)
{
    StreamSet streams;
    // The version comes first as a 32-bit number, with the text directly behind it.
    streams["info_"] = ByteBuilder().u32(version).raw("Friday, December 18, 2026\nNomralib32 data storage\nx\n").bytes;
    streams["ctlginfo_"] = ByteBuilder().str("").count(0).bytes;
    streams["objects_"] = objects;
    streams["symbols_"] = symbols;
    streams["attr_"] = attr;
    return streams;
}
