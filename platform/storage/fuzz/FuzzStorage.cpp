// Opens a compound file from the fuzzer's bytes and reads every stream of
// every storage. A file that opens is also saved again and reopened: the
// copy must hold the same elements and bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "storage/Storage.h"

using namespace storage;

namespace {

constexpr DWORD kRead = STGM_READ | STGM_SHARE_EXCLUSIVE;

// Reads everything below stg into out as (kind, size, bytes) records.
void Collect(Storage& stg, std::vector<uint8_t>& out, int depth)
{
    std::vector<STATSTG> list;
    if (Failed(stg.EnumElements(list)))
        return;
    for (const STATSTG& e : list) {
        out.push_back(uint8_t(e.type));
        out.insert(out.end(), e.name.begin(), e.name.end());
        if (e.type == STGTY_STORAGE) {
            std::unique_ptr<Storage> sub;
            if (depth < 100 && Succeeded(stg.OpenStorage(e.name, kRead, sub)))
                Collect(*sub, out, depth + 1);
            continue;
        }
        std::unique_ptr<Stream> s;
        if (Failed(stg.OpenStream(e.name, kRead, s)))
            continue;
        uint8_t buf[4096];
        ULONG got = 0;
        while (Succeeded(s->Read(buf, sizeof buf, &got)) && got > 0)
            out.insert(out.end(), buf, buf + got);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<Storage> stg;
    if (Failed(Storage::OpenMemory(data, size, STGM_READ, stg)))
        return 0;
    std::vector<uint8_t> first;
    Collect(*stg, first, 0);

    std::vector<uint8_t> copy;
    if (Failed(stg->SaveToMemory(copy)))
        return 0;
    std::unique_ptr<Storage> again;
    if (Failed(Storage::OpenMemory(copy.data(), copy.size(), STGM_READ, again)))
        abort(); // our own output must open
    std::vector<uint8_t> second;
    Collect(*again, second, 0);
    if (first != second)
        abort();
    return 0;
}
