/*
 * Stacks two stdio streams: callers write to one made by fopencookie, whose callbacks expand the
 * line ends and pass the bytes to a binary file. The CRLFFile cookie links the two and lives until
 * the outer stream is closed.
 */
#include "PSOutput.h"

#include <cstring>
#include <string>

namespace RenderCore {

namespace {

struct CRLFFile {
    FILE* file = nullptr;
    // Kept between calls, since a CR and its LF may fall in different buffers.
    bool lastWasCR = false;
};

ssize_t WriteCRLF(void* cookie, const char* data, size_t size)
{
    auto* f = static_cast<CRLFFile*>(cookie);
    std::string out;
    out.reserve(size + size / 16 + 2);
    for (size_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '\n' && !f->lastWasCR)
            out += '\r';
        out += c;
        f->lastWasCR = c == '\r';
    }
    if (fwrite(out.data(), 1, out.size(), f->file) != out.size())
        return -1;
    // Counts the caller's bytes: "a\n" writes three but returns 2.
    return ssize_t(size);
}

int CloseCRLF(void* cookie)
{
    auto* f = static_cast<CRLFFile*>(cookie);
    const int result = fclose(f->file);
    delete f;
    return result == 0 ? 0 : -1;
}

} // namespace

FILE* OpenCRLFOutput(const char* path)
{
    if (!path)
        return nullptr;
    FILE* file = fopen(path, "wb");
    if (!file)
        return nullptr;
    auto* cookie = new CRLFFile;
    cookie->file = file;
    cookie_io_functions_t io{};
    io.write = WriteCRLF;
    io.close = CloseCRLF;
    FILE* out = fopencookie(cookie, "w", io);
    if (!out) {
        fclose(file);
        delete cookie;
    }
    return out;
}

} // namespace RenderCore
