#include "ByteSource.h"

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace storage {

FileByteSource::~FileByteSource()
{
    if (fd_ >= 0)
        ::close(fd_);
}

HRESULT FileByteSource::ReadAt(uint64_t offset, void* buffer, size_t len) const
{
    uint8_t* out = static_cast<uint8_t*>(buffer);
    while (len > 0) {
        ssize_t got = ::pread(fd_, out, len, off_t(offset));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return STG_E_READFAULT;
        }
        if (got == 0) {
            // The end of the file. Only the last, partial sector may be short;
            // a file that shrank under us is a read error.
            if (offset < size_)
                return STG_E_READFAULT;
            std::memset(out, 0, len);
            return S_OK;
        }
        out += got;
        offset += uint64_t(got);
        len -= size_t(got);
    }
    return S_OK;
}

HRESULT MemoryByteSource::ReadAt(uint64_t offset, void* buffer, size_t len) const
{
    uint8_t* out = static_cast<uint8_t*>(buffer);
    uint64_t size = bytes_->size();
    size_t have = offset >= size ? 0 : size_t(std::min<uint64_t>(len, size - offset));
    if (have)
        std::memcpy(out, bytes_->data() + offset, have);
    if (have < len)
        std::memset(out + have, 0, len - have);
    return S_OK;
}

} // namespace storage
