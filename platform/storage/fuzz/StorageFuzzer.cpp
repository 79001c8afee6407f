// Opens a compound file from the fuzzer's bytes and reads every stream of
// every storage. A file that opens is also saved again and reopened: the
// copy must hold the same elements and bytes. Then it is opened read-write
// and changed: every stream of the root is written past its end and cut,
// one element destroyed and one stream added; the saved result must open
// again and hold exactly those changes.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "storage/Storage.h"

using namespace storage;

namespace {

constexpr DWORD kRead = STGM_READ | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kReadWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

void Check(bool condition)
{
    if (!condition)
        abort();
}

std::vector<uint8_t> ReadAll(Stream& s)
{
    std::vector<uint8_t> out;
    uint8_t buf[4096];
    ULONG got = 0;
    while (Succeeded(s.Read(buf, sizeof buf, &got)) && got > 0)
        out.insert(out.end(), buf, buf + got);
    return out;
}

// Reads everything below stg into out as (kind, name, bytes) records.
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
        if (Succeeded(stg.OpenStream(e.name, kRead, s))) {
            const std::vector<uint8_t> bytes = ReadAll(*s);
            out.insert(out.end(), bytes.begin(), bytes.end());
        }
    }
}

// The root's streams after the changes, by name.
using Expected = std::map<std::u16string, std::vector<uint8_t>>;

// Changes the root's streams as the header comment says; a step the storage
// refuses (the input may be read-only in places) is left out of expected.
void Change(Storage& root, const uint8_t* data, size_t size, Expected& expected)
{
    std::vector<STATSTG> list;
    if (Failed(root.EnumElements(list)))
        return;
    const uint8_t key = size ? data[size - 1] : 0;
    for (const STATSTG& e : list) {
        if (e.type != STGTY_STREAM)
            continue;
        std::unique_ptr<Stream> s;
        if (Failed(root.OpenStream(e.name, kReadWrite, s)))
            continue;
        std::vector<uint8_t> bytes = ReadAll(*s);
        // Write 16 bytes a little past the end: the gap reads as zeros.
        const uint64_t at = bytes.size() + key % 7;
        const uint8_t chunk[16] = {key, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        ULONG written = 0;
        if (Succeeded(s->Seek(LONGLONG(at), STREAM_SEEK_SET)) && Succeeded(s->Write(chunk, sizeof chunk, &written))) {
            Check(written == sizeof chunk);
            bytes.resize(size_t(at), 0);
            bytes.insert(bytes.end(), chunk, chunk + sizeof chunk);
        }
        // Then cut it to part of its length.
        const uint64_t cut = bytes.size() * (key % 4) / 4;
        if (Succeeded(s->SetSize(cut)))
            bytes.resize(size_t(cut));
        expected[e.name] = std::move(bytes);
    }
    if (!list.empty() && Succeeded(root.DestroyElement(list[key % list.size()].name)))
        expected.erase(list[key % list.size()].name);
    std::unique_ptr<Stream> added;
    if (Succeeded(root.CreateStream(u"fuzz added", kReadWrite | STGM_CREATE, added))) {
        const std::vector<uint8_t> bytes(data, data + (size < 5000 ? size : 5000));
        if (!bytes.empty())
            Check(Succeeded(added->Write(bytes.data(), ULONG(bytes.size()))));
        expected[u"fuzz added"] = bytes;
    }
}

void CheckChanged(const std::vector<uint8_t>& file, const Expected& expected)
{
    std::unique_ptr<Storage> back;
    Check(Succeeded(Storage::OpenMemory(file.data(), file.size(), STGM_READ, back)));
    for (const auto& [name, bytes] : expected) {
        std::unique_ptr<Stream> s;
        Check(Succeeded(back->OpenStream(name, kRead, s)));
        Check(ReadAll(*s) == bytes);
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
    if (Succeeded(stg->SaveToMemory(copy))) {
        std::unique_ptr<Storage> again;
        Check(Succeeded(Storage::OpenMemory(copy.data(), copy.size(), STGM_READ, again))); // our own output opens
        std::vector<uint8_t> second;
        Collect(*again, second, 0);
        Check(first == second);
    }

    std::unique_ptr<Storage> writable;
    Check(Succeeded(Storage::OpenMemory(data, size, STGM_READWRITE, writable)));
    Expected expected;
    Change(*writable, data, size, expected);
    std::vector<uint8_t> changed;
    if (Succeeded(writable->SaveToMemory(changed)))
        CheckChanged(changed, expected);
    return 0;
}
