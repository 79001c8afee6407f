/*
 * Appends bytes to a vector, or gathers them in a buffer before writing to a descriptor. The
 * destructor does not flush, so the last buffered bytes reach the descriptor only if the caller
 * ends with Flush.
 */
#include "ByteSink.h"

#include <errno.h>
#include <unistd.h>

#include <new>
#include <stdexcept>

namespace storage {

HRESULT VectorByteSink::Write(const void* data, size_t len)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    try {
        out_.insert(out_.end(), p, p + len);
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    } catch (const std::length_error&) { // a size past what a vector holds
        return STG_E_INSUFFICIENTMEMORY;
    }
    return S_OK;
}

HRESULT FdByteSink::Write(const void* data, size_t len)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    // With 1,000,000 bytes waiting, 100,000 more would pass 1,048,576, so the old bytes go out
    // first. That also keeps the order when a large block skips the buffer.
    if (buffer_.size() + len > kBufferSize) {
        HRESULT hr = Flush();
        if (Failed(hr))
            return hr;
        if (len >= kBufferSize)
            return WriteOut(p, len);
    }
    buffer_.insert(buffer_.end(), p, p + len);
    return S_OK;
}

HRESULT FdByteSink::Flush()
{
    HRESULT hr = WriteOut(buffer_.data(), buffer_.size());
    buffer_.clear();
    return hr;
}

HRESULT FdByteSink::WriteOut(const uint8_t* data, size_t len)
{
    while (len > 0) {
        // write may take only part of the data; the loop sends the rest.
        ssize_t n = ::write(fd_, data, len);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return (errno == ENOSPC || errno == EDQUOT || errno == EFBIG) ? STG_E_MEDIUMFULL : STG_E_WRITEFAULT;
        }
        data += n;
        len -= size_t(n);
    }
    return S_OK;
}

} // namespace storage
