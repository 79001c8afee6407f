// Random-access bytes a compound file is read from: an open file or memory.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "storage/StorageTypes.h"

namespace storage {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads len bytes at offset; bytes past the end read as zero.
    virtual HRESULT ReadAt(uint64_t offset, void* buffer, size_t len) const = 0;
    virtual uint64_t Size() const = 0;
};

// Reads an open file with pread. Owns the descriptor, which also carries the
// sharing locks, so both end together.
class FileByteSource : public ByteSource {
public:
    FileByteSource(int fd, uint64_t size) : fd_(fd), size_(size) {}
    ~FileByteSource() override;
    HRESULT ReadAt(uint64_t offset, void* buffer, size_t len) const override;
    uint64_t Size() const override { return size_; }

private:
    int fd_;
    uint64_t size_;
};

class MemoryByteSource : public ByteSource {
public:
    explicit MemoryByteSource(std::shared_ptr<const std::vector<uint8_t>> bytes) : bytes_(std::move(bytes)) {}
    HRESULT ReadAt(uint64_t offset, void* buffer, size_t len) const override;
    uint64_t Size() const override { return bytes_->size(); }

private:
    std::shared_ptr<const std::vector<uint8_t>> bytes_;
};

} // namespace storage
