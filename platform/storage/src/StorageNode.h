// One element of a compound file as the storage keeps it in memory.
// A stream's bytes are either still in the file it was read from (its sector
// chain there) or held in memory once it has been changed.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "storage/StorageTypes.h"

namespace storage {

// The key a storage keeps a child under: its name with every unit upper-cased.
// Keys in the format's order are then plain (length, units) order.
std::u16string FoldName(const std::u16string& name);

struct FoldedLess {
    bool operator()(const std::u16string& a, const std::u16string& b) const
    {
        return a.size() != b.size() ? a.size() < b.size() : a.compare(b) < 0;
    }
};

struct StorageNode {
    std::u16string name;
    DWORD type = STGTY_STREAM;
    // Entry fields carried over from the file unchanged.
    uint8_t clsid[16] = {};
    uint32_t stateBits = 0;
    uint64_t created = 0;
    uint64_t modified = 0;

    // Stream content.
    uint64_t size = 0;
    bool inMemory = false;
    std::vector<uint8_t> data;
    bool mini = false;             // chain counts mini sectors, else regular sectors
    std::vector<uint32_t> chain;   // exactly the sectors that hold size bytes

    bool open = false;             // a Stream or Storage handle is on it
    int depth = 0;                 // 0 for the root

    std::map<std::u16string, std::shared_ptr<StorageNode>, FoldedLess> children; // by FoldName
};

// An element as EnumElements describes it: only streams have a size.
inline STATSTG StatOf(const StorageNode& node)
{
    STATSTG stat;
    stat.name = node.name;
    stat.type = node.type;
    stat.size = node.type == STGTY_STREAM ? node.size : 0;
    return stat;
}

// Sub-storages nest at most this deep (keeps recursion bounded).
constexpr int kMaxStorageDepth = 64;

} // namespace storage
