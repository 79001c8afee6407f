#include "SectorFile.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "CfbFormat.h"

namespace storage {

SectorFile::SectorFile(std::shared_ptr<ByteSource> source, uint32_t sectorShift,
                       std::vector<uint32_t> miniStreamChain, uint64_t miniStreamSize)
    : source_(std::move(source)), shift_(sectorShift), miniChain_(std::move(miniStreamChain)),
      miniSize_(miniStreamSize)
{
}

// Marks the bytes as loaded, so the mini stream's chain is not read afterwards.
void SectorFile::SetMiniStream(std::vector<uint8_t> bytes)
{
    mini_ = std::move(bytes);
    miniLoaded_ = true;
}

HRESULT SectorFile::Read(const StorageNode& node, uint64_t pos, uint8_t* out, size_t len) const
{
    if (len == 0)
        return S_OK;
    return node.mini ? ReadMini(node.chain, pos, out, len) : ReadRegular(node.chain, pos, out, len);
}

// Copies sector by sector, joining runs of consecutive sectors into one read.
HRESULT SectorFile::ReadRegular(const std::vector<uint32_t>& chain, uint64_t pos, uint8_t* out, size_t len) const
{
    const uint64_t sectorSize = uint64_t(1) << shift_;
    // With 512-byte sectors, position 1300 is index 2 in the chain and 276 bytes into that sector.
    size_t index = size_t(pos >> shift_);
    uint64_t within = pos & (sectorSize - 1);
    while (len > 0) {
        if (index >= chain.size())
            return STG_E_DOCFILECORRUPT;
        // For chain 5, 6, 7, 20 and 2000 bytes from position 0, the run grows to 3 sectors and
        // 1536 bytes are read at once from offset 3072. The remaining 464 come from sector 20. The
        // run also stops growing once it covers len.
        size_t run = 1;
        while (index + run < chain.size() && chain[index + run] == chain[index] + run &&
               run * sectorSize - within < len)
            ++run;
        size_t take = size_t(std::min<uint64_t>(len, run * sectorSize - within));
        HRESULT hr = source_->ReadAt(SectorOffset(chain[index]) + within, out, take);
        if (Failed(hr))
            return hr;
        out += take;
        len -= take;
        index += run;
        within = 0;
    }
    return S_OK;
}

HRESULT SectorFile::LoadMiniStream() const
{
    if (miniLoaded_)
        return S_OK;
    try {
        // Whole mini sectors: a last mini sector may run past the recorded size.
        std::vector<uint8_t> bytes(size_t((miniSize_ + cfb::kMiniSectorSize - 1) / cfb::kMiniSectorSize *
                                          cfb::kMiniSectorSize));
        HRESULT hr = ReadRegular(miniChain_, 0, bytes.data(), bytes.size());
        if (Failed(hr))
            return hr;
        mini_ = std::move(bytes);
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    } catch (const std::length_error&) { // a size past what a vector holds
        return STG_E_INSUFFICIENTMEMORY;
    }
    miniLoaded_ = true;
    return S_OK;
}

HRESULT SectorFile::ReadMini(const std::vector<uint32_t>& chain, uint64_t pos, uint8_t* out, size_t len) const
{
    HRESULT hr = LoadMiniStream();
    if (Failed(hr))
        return hr;
    const uint64_t unit = cfb::kMiniSectorSize;
    size_t index = size_t(pos / unit);
    uint64_t within = pos % unit;
    while (len > 0) {
        if (index >= chain.size())
            return STG_E_DOCFILECORRUPT;
        size_t run = 1;
        while (index + run < chain.size() && chain[index + run] == chain[index] + run && run * unit - within < len)
            ++run;
        size_t take = size_t(std::min<uint64_t>(len, run * unit - within));
        // Chain entries count 64-byte units within the mini stream: chain 3, 4 at position 70
        // gives index 1, 6 bytes in, so from = 4 * 64 + 6 = 262.
        uint64_t from = uint64_t(chain[index]) * unit + within;
        // Compares by subtraction after testing from, so that no sum can overflow.
        if (from > mini_.size() || mini_.size() - from < take)
            return STG_E_DOCFILECORRUPT;
        std::memcpy(out, mini_.data() + from, take);
        out += take;
        len -= take;
        index += run;
        within = 0;
    }
    return S_OK;
}

} // namespace storage
