// The compound file a storage was read from: its bytes and sector geometry,
// and reading of stream content through sector chains.
#pragma once

#include <memory>
#include <vector>

#include "ByteSource.h"
#include "StorageNode.h"

namespace storage {

class SectorFile {
public:
    SectorFile(std::shared_ptr<ByteSource> source, uint32_t sectorShift, std::vector<uint32_t> miniStreamChain,
               uint64_t miniStreamSize);

    // Reads len bytes at pos of a stream whose content is in this file
    // (pos + len within the stream's size).
    HRESULT Read(const StorageNode& node, uint64_t pos, uint8_t* out, size_t len) const;
    // Hands over the mini stream's bytes when the caller already has them.
    void SetMiniStream(std::vector<uint8_t> bytes);
    const std::shared_ptr<ByteSource>& SourcePtr() const { return source_; }
    uint64_t SectorOffset(uint32_t sector) const { return (uint64_t(sector) + 1) << shift_; }

private:
    HRESULT ReadRegular(const std::vector<uint32_t>& chain, uint64_t pos, uint8_t* out, size_t len) const;
    HRESULT ReadMini(const std::vector<uint32_t>& chain, uint64_t pos, uint8_t* out, size_t len) const;
    HRESULT LoadMiniStream() const;

    std::shared_ptr<ByteSource> source_;
    uint32_t shift_;
    std::vector<uint32_t> miniChain_;
    uint64_t miniSize_;
    mutable bool miniLoaded_ = false;
    mutable std::vector<uint8_t> mini_;
};

} // namespace storage
