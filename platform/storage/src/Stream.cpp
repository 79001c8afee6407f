/*
 * Gives one handle's view of a stream node: a private position over bytes that live in the node or
 * in the base file. Calls that use the node first go through Live, which fails once the state is
 * released or the node has left the tree. Reads take whichever source holds the bytes, while Write
 * and SetSize first bring the whole stream into memory and then mark the shared state dirty.
 * Nothing here writes to the file; that is left to StorageState.
 */
#include "storage/Stream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

#include "StorageState.h"

namespace storage {

Stream::Stream(std::shared_ptr<StorageState> state, std::shared_ptr<StorageNode> node, bool writable)
    : state_(std::move(state)), node_(node), writable_(writable)
{
}

Stream::~Stream()
{
    // The node may already be gone after a revert or release; then there is no flag to clear.
    if (auto node = node_.lock())
        node->open = false;
}

// On success the caller holds a strong reference, which keeps the node alive for the rest of its
// call.
HRESULT Stream::Live(std::shared_ptr<StorageNode>& node) const
{
    if (state_->released)
        return STG_E_REVERTED;
    node = node_.lock();
    return node ? S_OK : STG_E_REVERTED;
}

HRESULT Stream::Read(void* buffer, ULONG cb, ULONG* read)
{
    if (read)
        *read = 0;
    std::shared_ptr<StorageNode> node;
    HRESULT hr = Live(node);
    if (Failed(hr))
        return hr;
    if (!buffer && cb)
        return STG_E_INVALIDPOINTER;
    if (position_ >= node->size || cb == 0)
        return S_OK;
    // With size 100, position 90 and cb 20, n is 10: a short read is still S_OK and shows only in
    // the count.
    size_t n = size_t(std::min<uint64_t>(cb, node->size - position_));
    uint8_t* out = static_cast<uint8_t*>(buffer);
    if (node->inMemory)
        std::memcpy(out, node->data.data() + position_, n);
    else if (!state_->base)
        return STG_E_REVERTED;
    else if (Failed(hr = state_->base->Read(*node, position_, out, n)))
        return hr;
    position_ += n;
    if (read)
        *read = ULONG(n);
    return S_OK;
}

HRESULT Stream::Write(const void* buffer, ULONG cb, ULONG* written)
{
    if (written)
        *written = 0;
    std::shared_ptr<StorageNode> node;
    HRESULT hr = Live(node);
    if (Failed(hr))
        return hr;
    if (!writable_ || !state_->writable)
        return STG_E_ACCESSDENIED;
    if (!buffer && cb)
        return STG_E_INVALIDPOINTER;
    if (cb == 0)
        return S_OK;
    // Seek can leave the position far past the limit, so it is compared first; otherwise the
    // subtraction would wrap.
    if (position_ > kMaxStreamSize || cb > kMaxStreamSize - position_)
        return STG_E_MEDIUMFULL;
    hr = state_->Materialize(*node);
    if (Failed(hr))
        return hr;
    uint64_t end = position_ + cb;
    try {
        // Writing past the end fills the gap with zeros: size 10, position 20 and 5 bytes give
        // size 25 with bytes 10 to 19 zero.
        if (end > node->data.size())
            node->data.resize(size_t(end)); // never shorter: old bytes past the end stay
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    } catch (const std::length_error&) { // a size past what a vector holds
        return STG_E_INSUFFICIENTMEMORY;
    }
    std::memcpy(node->data.data() + position_, buffer, cb);
    node->size = node->data.size();
    position_ = end;
    state_->dirty = true;
    if (written)
        *written = cb;
    return S_OK;
}

HRESULT Stream::Seek(LONGLONG move, DWORD origin, ULONGLONG* newPosition)
{
    std::shared_ptr<StorageNode> node;
    HRESULT hr = Live(node);
    if (Failed(hr))
        return hr;
    int64_t from;
    switch (origin) {
    case STREAM_SEEK_SET: from = 0; break;
    case STREAM_SEEK_CUR: from = int64_t(position_); break;
    case STREAM_SEEK_END: from = int64_t(node->size); break;
    default: return STG_E_INVALIDFUNCTION;
    }
    // The sum is tested before it is made, since signed overflow is undefined. A position past the
    // end is accepted.
    if ((move > 0 && from > std::numeric_limits<int64_t>::max() - move) || from + move < 0)
        return STG_E_INVALIDFUNCTION;
    position_ = uint64_t(from + move);
    if (newPosition)
        *newPosition = position_;
    return S_OK;
}

HRESULT Stream::SetSize(ULONGLONG size)
{
    std::shared_ptr<StorageNode> node;
    HRESULT hr = Live(node);
    if (Failed(hr))
        return hr;
    if (!writable_ || !state_->writable)
        return STG_E_ACCESSDENIED;
    if (size > kMaxStreamSize)
        return STG_E_MEDIUMFULL;
    // Returning here keeps an unchanged stream in the file and the state clean.
    if (size == node->size)
        return S_OK;
    hr = state_->Materialize(*node);
    if (Failed(hr))
        return hr;
    try {
        // Growth adds zeros. The position stays where it is, so after a cut it may lie past the
        // end, where Read returns 0 bytes.
        node->data.resize(size_t(size));
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    } catch (const std::length_error&) { // a size past what a vector holds
        return STG_E_INSUFFICIENTMEMORY;
    }
    node->size = size;
    state_->dirty = true;
    return S_OK;
}

HRESULT Stream::GetSize(ULONGLONG* size) const
{
    std::shared_ptr<StorageNode> node;
    HRESULT hr = Live(node);
    if (Failed(hr))
        return hr;
    if (!size)
        return STG_E_INVALIDPOINTER;
    *size = node->size;
    return S_OK;
}

} // namespace storage
