// What the library fuzz targets share: message boxes answered at once, and a
// library file held in memory opened through a memfd path, the way the model
// opens a file on disk.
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

inline void QuietMessageBoxes()
{
    static const bool quiet = [] {
        AfxSetMessageBoxSink([](const MessageBoxRequest&) { return IDOK; });
        return true;
    }();
    (void)quiet;
}

// Opens the bytes as a library file and hands the open library to use; a
// framework exception from reading (which reaches the caller of Open by
// design) ends the use quietly.
template <class Use>
void OpenFromBytes(const std::vector<uint8_t>& file, Use use)
{
    const int fd = memfd_create("library", 0);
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
