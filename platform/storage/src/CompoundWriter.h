// Writes a complete version 3 compound file (512-byte sectors) from a tree of
// elements. Streams below 4096 bytes go to the mini stream; the FAT grows
// DIFAT sectors when it needs more than the header's 109 entries. Each
// storage's children form a balanced red-black tree in the format's name order.
#pragma once

#include <memory>
#include <vector>

#include "ByteSink.h"
#include "SectorFile.h"
#include "StorageNode.h"

namespace storage {

// Where the writer put things, so the storage can read the new file afterwards.
struct WrittenLayout {
    struct Placement {
        StorageNode* node;
        bool mini;
        uint32_t first;   // first (mini) sector; the chain is contiguous
        uint32_t count;
    };
    std::vector<Placement> streams;
    uint32_t miniStreamFirst = 0;
    uint32_t miniStreamSectors = 0;
    std::vector<uint8_t> miniStream;
};

// base: the file that streams still kept there are read from (may be null when
// every stream is in memory).
HRESULT WriteCompoundFile(StorageNode& root, const SectorFile* base, ByteSink& sink, WrittenLayout& layout);

} // namespace storage
