#include "CompoundWriter.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "CfbFormat.h"

namespace storage {

namespace {

using namespace cfb;

constexpr uint32_t kSectorSize = 512;
constexpr uint32_t kPerSector = kSectorSize / 4;           // FAT entries per sector
constexpr uint32_t kDifatPerSector = kPerSector - 1;       // the last one links on
constexpr uint32_t kEntriesPerSector = kSectorSize / kDirEntrySize;
constexpr uint32_t kMiniPerSector = kSectorSize / kMiniSectorSize;

// Rounds up, so 513 bytes take DivUp(513, 512) = 2 sectors and 0 bytes take none.
uint64_t DivUp(uint64_t a, uint64_t b) { return (a + b - 1) / b; }

// Working copy of one directory entry. The defaults describe an unlinked entry without data. start
// counts mini sectors for a stream in mini_, and ordinary sectors for a larger stream or the root;
// node is borrowed from the tree.
struct DirEntry {
    StorageNode* node;
    uint32_t left = NOSTREAM;
    uint32_t right = NOSTREAM;
    uint32_t child = NOSTREAM;
    uint8_t color = kBlack;
    uint32_t start = ENDOFCHAIN;
    uint64_t size = 0;
};

// Good for one Run: the lists and counts start empty and are only added to. The tree, base, sink
// and layout are held by reference or pointer and must outlive it.
class Writer {
public:
    Writer(StorageNode& root, const SectorFile* base, ByteSink& sink, WrittenLayout& layout)
        : root_(root), base_(base), sink_(sink), layout_(layout)
    {
    }
    HRESULT Run();

private:
    void Flatten();
    uint32_t BuildTree(const std::vector<uint32_t>& ids, size_t lo, size_t hi, int depth, int fullLevels);
    HRESULT Plan();
    void PlaceStreams(const std::vector<uint32_t>& ids, bool mini, uint32_t first);
    HRESULT Content(const StorageNode& node, uint64_t pos, uint8_t* out, size_t len);
    HRESULT BuildMiniStream();
    std::vector<uint32_t> BuildFat() const;
    HRESULT EmitHeader(const std::vector<uint32_t>& fat);
    HRESULT EmitDifat(const std::vector<uint32_t>& fat);
    HRESULT EmitDirectory();
    HRESULT EmitMiniFat();
    HRESULT EmitPadded(const uint8_t* data, size_t len);
    HRESULT EmitStreams();
    HRESULT Emit(const void* p, size_t n) { return sink_.Write(p, n); }

    StorageNode& root_;
    const SectorFile* base_;
    ByteSink& sink_;
    WrittenLayout& layout_;
    // The index is the directory id, so the order must not change once Flatten has linked the
    // entries.
    std::vector<DirEntry> entries_;
    std::vector<uint32_t> regular_;   // entry ids of streams outside the mini stream
    std::vector<uint32_t> mini_;      // entry ids of streams in the mini stream
    uint64_t miniSectors_ = 0;        // 64-byte units in the mini stream
    // Section lengths in 512-byte sectors, kept in 64 bits so that Plan can test the total before
    // narrowing to 32-bit sector numbers.
    uint64_t fatSectors_ = 0, difatSectors_ = 0, dirSectors_ = 0, miniFatSectors_ = 0, miniStreamSectors_ = 0;
    uint64_t regularSectors_ = 0;
    // First sector of each section, in file order. A section of length 0 has the same number as
    // the one after it, so its length must be tested before the number is used.
    uint32_t firstDifat_ = 0, firstDir_ = 0, firstMiniFat_ = 0, firstMiniStream_ = 0, firstRegular_ = 0;
};

// Directory ids: the root is 0; the children of each storage follow in name
// order, storages taken breadth first.
void Writer::Flatten()
{
    entries_.push_back(DirEntry{&root_});
    // The loop goes by index because push_back below extends entries_ and may move it. node is a
    // copied pointer and stays valid; a reference to the entry would not.
    for (size_t i = 0; i < entries_.size(); ++i) {
        StorageNode* node = entries_[i].node;
        if (node->type != STGTY_STORAGE || node->children.empty())
            continue;
        // The order of the children map becomes the sort order of the tree, since BuildTree only
        // splits this list by position.
        std::vector<uint32_t> ids;
        for (auto& child : node->children) {
            ids.push_back(uint32_t(entries_.size()));
            entries_.push_back(DirEntry{child.second.get()});
        }
        // With 5 children, 2 <= 6 and 4 <= 6 hold but 8 <= 6 does not, giving 2 full levels; with
        // 3 children, 4 <= 4 gives 2 as well and no node turns red.
        int fullLevels = 0; // floor(log2(n + 1))
        while ((size_t(2) << fullLevels) <= ids.size() + 1)
            ++fullLevels;
        entries_[i].child = BuildTree(ids, 0, ids.size(), 0, fullLevels);
    }
}

// Midpoint splits keep every level but the last one full. Nodes of that last,
// partial level are red, all others black: each path to a leaf then crosses the
// same number of black nodes and no red node has a red child.
uint32_t Writer::BuildTree(const std::vector<uint32_t>& ids, size_t lo, size_t hi, int depth, int fullLevels)
{
    if (lo >= hi)
        return NOSTREAM;
    // For ids 1 to 5, index 2 makes id 3 the top, with 2 and 5 below it. Ids 1 and 4 land at depth
    // 2, which equals fullLevels, and become red.
    size_t mid = lo + (hi - lo) / 2;
    uint32_t id = ids[mid];
    uint32_t left = BuildTree(ids, lo, mid, depth + 1, fullLevels);
    uint32_t right = BuildTree(ids, mid + 1, hi, depth + 1, fullLevels);
    DirEntry& e = entries_[id];
    e.left = left;
    e.right = right;
    e.color = depth >= fullLevels ? kRed : kBlack;
    return id;
}

// Decides where everything goes before a byte is written, so a tree that doesn't fit the format
// fails with the sink untouched. Needs the entries from Flatten.
HRESULT Writer::Plan()
{
    // NOSTREAM marks a missing link, so no real id may reach it.
    if (entries_.size() >= NOSTREAM)
        return STG_E_CANTSAVE;
    // Starts at 1 because the root's data is the mini stream itself, whose size is known only
    // after this loop. Empty streams get no sectors and stay out of both lists.
    for (uint32_t id = 1; id < entries_.size(); ++id) {
        const StorageNode& n = *entries_[id].node;
        if (n.type != STGTY_STREAM || n.size == 0)
            continue;
        if (n.size > 0xFFFFFFFFu)
            return STG_E_CANTSAVE; // version 3 keeps 32-bit stream sizes
        // The limit itself is excluded: 4095 bytes take 64 mini sectors, while 4096 bytes take 8
        // ordinary sectors.
        if (n.size < kMiniStreamCutoff) {
            mini_.push_back(id);
            miniSectors_ += DivUp(n.size, kMiniSectorSize);
        } else {
            regular_.push_back(id);
            regularSectors_ += DivUp(n.size, kSectorSize);
        }
    }
    dirSectors_ = DivUp(entries_.size(), kEntriesPerSector);
    miniFatSectors_ = DivUp(miniSectors_, kPerSector);
    miniStreamSectors_ = DivUp(miniSectors_, kMiniPerSector);
    uint64_t others = dirSectors_ + miniFatSectors_ + miniStreamSectors_ + regularSectors_;
    // The FAT must also describe its own sectors and the DIFAT's.
    fatSectors_ = std::max<uint64_t>(1, DivUp(others, kPerSector));
    // Each added FAT sector needs an entry of its own and may call for another DIFAT sector, so
    // the sizes are raised until they agree. With 128 other sectors, one FAT sector would have to
    // describe 129, so a second is added and 130 entries fit in 256. It ends because a sector adds
    // 128 entries and uses up at most two.
    for (;;) {
        difatSectors_ = fatSectors_ > kHeaderDifatCount ? DivUp(fatSectors_ - kHeaderDifatCount, kDifatPerSector) : 0;
        if (others + fatSectors_ + difatSectors_ <= fatSectors_ * kPerSector)
            break;
        ++fatSectors_;
    }
    // Keeps sector numbers out of the range of the special markers, and makes the narrowing casts
    // below lossless.
    if (others + fatSectors_ + difatSectors_ > MAXREGSECT)
        return STG_E_CANTSAVE;
    // The FAT starts at sector 0, so its length is also the number of the first sector after it.
    firstDifat_ = uint32_t(fatSectors_);
    firstDir_ = uint32_t(firstDifat_ + difatSectors_);
    firstMiniFat_ = uint32_t(firstDir_ + dirSectors_);
    firstMiniStream_ = uint32_t(firstMiniFat_ + miniFatSectors_);
    firstRegular_ = uint32_t(firstMiniStream_ + miniStreamSectors_);

    PlaceStreams(mini_, true, 0);
    PlaceStreams(regular_, false, firstRegular_);
    // PlaceStreams saw only streams with content. The empty ones are added with no sectors, so
    // that the layout names each stream in the tree.
    for (DirEntry& e : entries_)
        if (e.node->type == STGTY_STREAM && e.node->size == 0)
            layout_.streams.push_back({e.node, false, 0, 0});
    // The root entry carries the chain and size of the mini stream. The size counts whole mini
    // sectors, so the padding of the last small stream is included.
    DirEntry& root = entries_[0];
    root.start = miniStreamSectors_ ? firstMiniStream_ : ENDOFCHAIN;
    root.size = miniSectors_ * kMiniSectorSize;
    layout_.miniStreamFirst = firstMiniStream_;
    layout_.miniStreamSectors = uint32_t(miniStreamSectors_);
    return S_OK;
}

// Gives the streams ids consecutive sectors from first on (mini sectors when
// mini) and records them in the layout.
void Writer::PlaceStreams(const std::vector<uint32_t>& ids, bool mini, uint32_t first)
{
    uint64_t sectorSize = mini ? kMiniSectorSize : kSectorSize;
    uint32_t cursor = first;
    for (uint32_t id : ids) {
        // Two mini streams of 100 and 64 bytes get mini sectors 0 to 1 and 2. Since streams don't
        // interleave, first and count describe the whole chain.
        DirEntry& e = entries_[id];
        uint32_t count = uint32_t(DivUp(e.node->size, sectorSize));
        e.start = cursor;
        e.size = e.node->size;
        layout_.streams.push_back({e.node, mini, cursor, count});
        cursor += count;
    }
}

// Fetches stream bytes from the node itself or, for content not held in memory, from the file it
// was read from. The caller keeps pos + len within the stream's size. Without a base, content that
// isn't in memory can't be had, and the write fails.
HRESULT Writer::Content(const StorageNode& node, uint64_t pos, uint8_t* out, size_t len)
{
    if (node.inMemory) {
        std::copy(node.data.begin() + ptrdiff_t(pos), node.data.begin() + ptrdiff_t(pos + len), out);
        return S_OK;
    }
    if (!base_)
        return STG_E_REVERTED;
    return base_->Read(node, pos, out, len);
}

// Runs before the header is emitted, so a read error here leaves the sink unwritten. The buffer
// starts zeroed, which pads each stream to a whole mini sector.
HRESULT Writer::BuildMiniStream()
{
    layout_.miniStream.assign(size_t(miniSectors_ * kMiniSectorSize), 0);
    for (uint32_t id : mini_) {
        const DirEntry& e = entries_[id];
        HRESULT hr = Content(*e.node, 0, layout_.miniStream.data() + size_t(e.start) * kMiniSectorSize,
                             size_t(e.size));
        if (Failed(hr))
            return hr;
    }
    return S_OK;
}

std::vector<uint32_t> Writer::BuildFat() const
{
    // Entries past the last sector in use keep FREESECT, as the table covers whole FAT sectors.
    std::vector<uint32_t> fat(size_t(fatSectors_ * kPerSector), FREESECT);
    // Links consecutive sectors: first 7 and count 3 give fat[7] = 8, fat[8] = 9 and fat[9] =
    // ENDOFCHAIN. A count of 0 writes nothing, so empty sections need no test.
    auto chain = [&fat](uint64_t first, uint64_t count) {
        for (uint64_t i = 0; i < count; ++i)
            fat[size_t(first + i)] = i + 1 < count ? uint32_t(first + i + 1) : ENDOFCHAIN;
    };
    for (uint64_t i = 0; i < fatSectors_; ++i)
        fat[size_t(i)] = FATSECT;
    for (uint64_t i = 0; i < difatSectors_; ++i)
        fat[size_t(firstDifat_ + i)] = DIFSECT;
    chain(firstDir_, dirSectors_);
    chain(firstMiniFat_, miniFatSectors_);
    chain(firstMiniStream_, miniStreamSectors_);
    // Only large streams have chains here; those in the mini stream are linked by EmitMiniFat.
    for (uint32_t id : regular_)
        chain(entries_[id].start, DivUp(entries_[id].size, kSectorSize));
    return fat;
}

// Writes the FAT as well, because it begins at sector 0, directly after the header. The table is a
// whole number of sectors and needs no padding.
HRESULT Writer::EmitHeader(const std::vector<uint32_t>& fat)
{
    uint8_t h[kHeaderSize] = {};
    std::memcpy(h, kSignature, sizeof kSignature);
    Put16(h + kOffMinorVersion, 0x003E);
    Put16(h + kOffMajorVersion, 3);
    Put16(h + kOffByteOrder, 0xFFFE);
    // These shifts state the sizes used throughout: 1 << 9 = 512 for sectors and 1 << 6 = 64 for
    // mini sectors. They must change together with the constants above.
    Put16(h + kOffSectorShift, 9);
    Put16(h + kOffMiniSectorShift, 6);
    Put32(h + kOffDirSectorCount, 0);
    Put32(h + kOffFatSectorCount, uint32_t(fatSectors_));
    Put32(h + kOffFirstDirSector, firstDir_);
    Put32(h + kOffMiniCutoff, kMiniStreamCutoff);
    // When there is no mini FAT, firstMiniFat_ is the number of the next section, so ENDOFCHAIN is
    // stored instead. The DIFAT field below follows the same rule.
    Put32(h + kOffFirstMiniFatSector, miniFatSectors_ ? firstMiniFat_ : ENDOFCHAIN);
    Put32(h + kOffMiniFatSectorCount, uint32_t(miniFatSectors_));
    Put32(h + kOffFirstDifatSector, difatSectors_ ? firstDifat_ : ENDOFCHAIN);
    Put32(h + kOffDifatSectorCount, uint32_t(difatSectors_));
    // FAT sector i is file sector i, so the list is simply 0, 1, 2 and so on, with FREESECT after
    // the last.
    for (uint32_t i = 0; i < kHeaderDifatCount; ++i)
        Put32(h + kOffDifat + 4 * i, i < fatSectors_ ? i : FREESECT);
    HRESULT hr = Emit(h, sizeof h);
    if (Failed(hr))
        return hr;
    std::vector<uint8_t> bytes(fat.size() * 4);
    for (size_t i = 0; i < fat.size(); ++i)
        Put32(bytes.data() + 4 * i, fat[i]);
    return Emit(bytes.data(), bytes.size());
}

// FAT sectors are 0..fatSectors-1; those past the header's 109 are listed here.
HRESULT Writer::EmitDifat(const std::vector<uint32_t>&)
{
    // Goes on where the header's list stopped. For 240 FAT sectors the header holds 0 to 108, the
    // first DIFAT sector 109 to 235, and the second 236 to 239 followed by FREESECT.
    uint64_t next = kHeaderDifatCount;
    for (uint64_t s = 0; s < difatSectors_; ++s) {
        uint8_t b[kSectorSize];
        for (uint32_t i = 0; i < kDifatPerSector; ++i, ++next)
            Put32(b + 4 * i, next < fatSectors_ ? uint32_t(next) : FREESECT);
        Put32(b + 4 * kDifatPerSector, s + 1 < difatSectors_ ? uint32_t(firstDifat_ + s + 1) : ENDOFCHAIN);
        HRESULT hr = Emit(b, sizeof b);
        if (Failed(hr))
            return hr;
    }
    return S_OK;
}

HRESULT Writer::EmitDirectory()
{
    std::vector<uint8_t> dir(size_t(dirSectors_ * kSectorSize), 0);
    // Covers the spare slots of the last sector too. They stay zeroed except for the three links,
    // where 0 would name the root entry.
    for (size_t i = 0; i < dirSectors_ * kEntriesPerSector; ++i) {
        uint8_t* p = dir.data() + i * kDirEntrySize;
        Put32(p + kEntLeft, NOSTREAM);
        Put32(p + kEntRight, NOSTREAM);
        Put32(p + kEntChild, NOSTREAM);
        if (i >= entries_.size())
            continue;
        const DirEntry& e = entries_[i];
        const StorageNode& n = *e.node;
        // 31 characters and the terminating zero are what the 64-byte name field holds. The root
        // has a fixed name, whatever its node says.
        std::u16string name = i == 0 ? std::u16string(u"Root Entry") : n.name.substr(0, 31);
        for (size_t k = 0; k < name.size(); ++k)
            Put16(p + kEntName + 2 * k, name[k]);
        // Counts bytes including the terminator, so "Root Entry" gives (10 + 1) * 2 = 22.
        Put16(p + kEntNameLength, uint16_t((name.size() + 1) * 2));
        p[kEntType] = i == 0 ? kTypeRoot : (n.type == STGTY_STORAGE ? kTypeStorage : kTypeStream);
        p[kEntColor] = e.color;
        Put32(p + kEntLeft, e.left);
        Put32(p + kEntRight, e.right);
        Put32(p + kEntChild, e.child);
        Put32(p + kEntStateBits, n.stateBits);
        if (n.type == STGTY_STORAGE) {
            std::memcpy(p + kEntClsid, n.clsid, sizeof n.clsid);
            Put64(p + kEntCreated, i == 0 ? 0 : n.created);
            Put64(p + kEntModified, n.modified);
        }
        // A storage has no bytes of its own and gets 0 in both fields, not the ENDOFCHAIN that its
        // DirEntry still holds.
        bool hasData = i == 0 || n.type == STGTY_STREAM;
        Put32(p + kEntStart, hasData ? e.start : 0);
        Put64(p + kEntSize, hasData ? e.size : 0);
        if (hasData && e.size == 0)
            Put32(p + kEntStart, ENDOFCHAIN);
    }
    return Emit(dir.data(), dir.size());
}

HRESULT Writer::EmitMiniFat()
{
    std::vector<uint8_t> b(size_t(miniFatSectors_ * kSectorSize), 0xFF); // FREESECT
    // Indexes and links are mini sector numbers, counted from the start of the mini stream and not
    // of the file.
    for (uint32_t id : mini_) {
        const DirEntry& e = entries_[id];
        uint32_t count = uint32_t(DivUp(e.size, kMiniSectorSize));
        for (uint32_t k = 0; k < count; ++k)
            Put32(b.data() + 4 * size_t(e.start + k), k + 1 < count ? e.start + k + 1 : ENDOFCHAIN);
    }
    return Emit(b.data(), b.size());
}

// Fills up to the sector boundary: 700 bytes leave a tail of 188, so 324 zeros follow. A whole
// number of sectors, or no data, adds nothing.
HRESULT Writer::EmitPadded(const uint8_t* data, size_t len)
{
    HRESULT hr = Emit(data, len);
    size_t tail = len % kSectorSize;
    if (Succeeded(hr) && tail) {
        static const uint8_t zeros[kSectorSize] = {};
        hr = Emit(zeros, kSectorSize - tail);
    }
    return hr;
}

// Has to go through regular_ in the order PlaceStreams used, since position in the output is all
// that ties a stream to its sectors. Content is still read from base_ here, so the sink must not
// overwrite that file.
HRESULT Writer::EmitStreams()
{
    std::vector<uint8_t> chunk;
    for (uint32_t id : regular_) {
        const StorageNode& n = *entries_[id].node;
        if (n.inMemory) {
            HRESULT hr = EmitPadded(n.data.data(), size_t(n.size));
            if (Failed(hr))
                return hr;
            continue;
        }
        // A chunk of 1 MiB is a whole number of sectors, so only the last piece can need padding.
        // A stream of 1,049,000 bytes goes out as 1,048,576 and then 424 bytes plus 88 zeros.
        chunk.resize(1 << 20);
        for (uint64_t pos = 0; pos < n.size;) {
            size_t take = size_t(std::min<uint64_t>(chunk.size(), n.size - pos));
            HRESULT hr = Content(n, pos, chunk.data(), take);
            if (Succeeded(hr))
                hr = pos + take == n.size ? EmitPadded(chunk.data(), take) : Emit(chunk.data(), take);
            if (Failed(hr))
                return hr;
            pos += take;
        }
    }
    return S_OK;
}

HRESULT Writer::Run()
{
    Flatten();
    HRESULT hr = Plan();
    if (Succeeded(hr))
        hr = BuildMiniStream();
    if (Failed(hr))
        return hr;
    std::vector<uint32_t> fat = BuildFat();
    hr = EmitHeader(fat);
    if (Succeeded(hr))
        hr = EmitDifat(fat);
    if (Succeeded(hr))
        hr = EmitDirectory();
    if (Succeeded(hr))
        hr = EmitMiniFat();
    if (Succeeded(hr))
        hr = EmitPadded(layout_.miniStream.data(), layout_.miniStream.size());
    if (Succeeded(hr))
        hr = EmitStreams();
    if (Succeeded(hr))
        hr = sink_.Flush();
    return hr;
}

} // namespace

HRESULT WriteCompoundFile(StorageNode& root, const SectorFile* base, ByteSink& sink, WrittenLayout& layout)
{
    try {
        layout = WrittenLayout();
        Writer writer(root, base, sink, layout);
        return writer.Run();
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    } catch (const std::length_error&) { // a size past what a vector holds
        return STG_E_INSUFFICIENTMEMORY;
    }
}

} // namespace storage
