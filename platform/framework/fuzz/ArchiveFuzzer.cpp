// Reads arbitrary bytes as an archive of a few stored classes. Any input must
// end in a result or a framework exception, never a crash, hang or leak.
#include <cstddef>
#include <cstdint>

#include "ArchiveFuzzClasses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadFuzzArchive(data, size);
    return 0;
}
