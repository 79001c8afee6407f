// The MHT reader must take any bytes without crashing, hanging or reading out of
// bounds, and find parts by any reference.
#include <cstddef>
#include <cstdint>
#include <string>

#include "web/MhtArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    web::MhtArchive mht;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!mht.Parse(bytes))
        return 0;
    const web::MhtPart* root = mht.Root();
    if (!root)
        __builtin_trap();  // a parsed archive always has its page
    for (const web::MhtPart& part : mht.Parts()) {
        web::MhtArchive::BodyAsUtf8(part);
        mht.Find(part.location, root->location);
        mht.Find("cid:" + part.contentId);
    }
    return 0;
}
