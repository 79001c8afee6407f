// Where a compound file is written to: a file descriptor or a byte vector.
#pragma once

#include <cstdint>
#include <vector>

#include "storage/StorageTypes.h"

namespace storage {

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual HRESULT Write(const void* data, size_t len) = 0;
    virtual HRESULT Flush() { return S_OK; }
};

class VectorByteSink : public ByteSink {
public:
    explicit VectorByteSink(std::vector<uint8_t>& out) : out_(out) {}
    HRESULT Write(const void* data, size_t len) override;

private:
    std::vector<uint8_t>& out_;
};

// Buffers writes to a descriptor; a full disk gives STG_E_MEDIUMFULL.
class FdByteSink : public ByteSink {
public:
    explicit FdByteSink(int fd) : fd_(fd) { buffer_.reserve(kBufferSize); }
    HRESULT Write(const void* data, size_t len) override;
    HRESULT Flush() override;

private:
    static constexpr size_t kBufferSize = 1 << 20;
    HRESULT WriteOut(const uint8_t* data, size_t len);
    int fd_;
    std::vector<uint8_t> buffer_;
};

} // namespace storage
