// What the library fuzz targets share: message boxes answered at once, and
// library file bytes opened as the model opens a file on disk.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/Exception.h"
#include "framework/MessageBox.h"
#include "nomralib32/library/Nomra32Library.h"

namespace fuzzlib {

// Message boxes of the model answered OK, set once for the process.
inline void QuietMessageBoxes()
{
    static const bool quiet = [] {
        AfxSetMessageBoxSink([](const MessageBoxRequest&) { return IDOK; });
        return true;
    }();
    (void)quiet;
}

// Opens the bytes as a library (through a memory file named name) and hands
// it to use when it opened. Stream read failures reach the caller of Open by
// design: they are dropped here.
template <class Use>
void WithOpenLibrary(const std::vector<uint8_t>& file, const char* name, Use use)
{
    const int fd = memfd_create(name, 0);
    if (fd < 0)
        return;
    if (write(fd, file.data(), file.size()) == ssize_t(file.size())) {
        const std::string path = "/proc/self/fd/" + std::to_string(fd);
        try {
            Nomra::CNomra32Library library;
            if (library.Open(path.c_str(), false) == 1)
                use(library);
        } catch (CException* e) {
            e->Delete();
        }
    }
    close(fd);
}

} // namespace fuzzlib
