// One open stream of a compound file, in the manner of IStream.
// A stream belongs to its storage: after the storage is released or reverted,
// or the element destroyed, every call answers STG_E_REVERTED.
#pragma once

#include <memory>

#include "storage/StorageTypes.h"

namespace storage {

struct StorageState;
struct StorageNode;

class Stream {
public:
    ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Reads up to cb bytes from the current position; fewer at the end.
    HRESULT Read(void* buffer, ULONG cb, ULONG* read = nullptr);
    // Writes cb bytes at the current position. The stream grows to cover the
    // write and never shrinks: size = max(old size, end of this write).
    HRESULT Write(const void* buffer, ULONG cb, ULONG* written = nullptr);
    HRESULT Seek(LONGLONG move, DWORD origin, ULONGLONG* newPosition = nullptr);
    // The only call that shortens a stream; growing fills with zero bytes.
    HRESULT SetSize(ULONGLONG size);
    HRESULT GetSize(ULONGLONG* size) const;

private:
    friend class Storage;
    Stream(std::shared_ptr<StorageState> state, std::shared_ptr<StorageNode> node, bool writable);
    HRESULT Live(std::shared_ptr<StorageNode>& node) const;

    std::shared_ptr<StorageState> state_;
    std::weak_ptr<StorageNode> node_;
    ULONGLONG position_ = 0;
    bool writable_ = false;
};

} // namespace storage
