// What one root storage and every handle under it share.
#pragma once

#include <memory>
#include <string>

#include "SectorFile.h"
#include "ShareLock.h"
#include "StorageNode.h"

namespace storage {

// A stream may hold at most this many bytes (held in memory once changed).
constexpr uint64_t kMaxStreamSize = 0x7FFFFFFF;

struct StorageState {
    std::shared_ptr<SectorFile> base;   // the file read from; null when there is none
    std::shared_ptr<StorageNode> root;  // the working tree
    std::string path;                   // the file Commit replaces; empty for memory storages
    ShareMode share;
    bool writable = false;
    bool direct = false;                // Release writes the changes too
    bool released = false;
    bool dirty = false;

    HRESULT Commit();
    HRESULT Revert();
    HRESULT Release();
    // Brings a stream's bytes into memory before its first change.
    HRESULT Materialize(StorageNode& node);

private:
    HRESULT Rebase(struct WrittenLayout& layout, int fd);
};

} // namespace storage
