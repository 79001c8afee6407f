/*
 * Parses a compound file into a tree of StorageNode objects and a SectorFile through which stream
 * bytes can be found. ReadCompoundFile runs one Reader, whose steps build on each other: header,
 * FAT, directory, mini FAT, mini stream, then the tree. Stream contents are not read here; each
 * stream node gets only its size and its list of sectors. All chain walks share the claim tables
 * used_ and miniUsed_, so a loop or a sector belonging to two chains ends the read as corrupt.
 */
#include "CompoundReader.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

#include "CfbFormat.h"

namespace storage {

namespace {

using namespace cfb;

// Means "no fixed length" to WalkChain. Real counts come from sizes already checked against the
// file size, so they cannot reach this value.
constexpr uint64_t kToEnd = std::numeric_limits<uint64_t>::max();

struct Header {
    uint16_t major = 0;
    uint32_t shift = 0;
    uint32_t fatCount = 0;
    uint32_t firstDir = 0;
    uint32_t firstMiniFat = 0;
    uint32_t miniFatCount = 0;
    uint32_t firstDifat = 0;
    uint32_t difatCount = 0;
    uint32_t difat[kHeaderDifatCount] = {};
};

// Good for one Run: the claim tables are never reset, and Run moves miniChain_ out at the end.
class Reader {
public:
    explicit Reader(std::shared_ptr<ByteSource> source) : source_(std::move(source)) {}
    HRESULT Run(std::shared_ptr<SectorFile>& file, std::shared_ptr<StorageNode>& root);

private:
    HRESULT ReadHeader();
    HRESULT CollectFatSectors(std::vector<uint32_t>& fatSectors);
    HRESULT ReadFat();
    HRESULT ReadSectors(const std::vector<uint32_t>& chain, uint8_t* out);
    HRESULT WalkChain(const std::vector<uint32_t>& table, uint32_t start, uint64_t limit, uint64_t needed,
                      std::vector<uint8_t>& visited, std::vector<uint32_t>& out);
    HRESULT ReadDirectory();
    HRESULT ReadMiniFat();
    HRESULT ReadMiniStream();
    HRESULT BuildTree(StorageNode& root);
    HRESULT MakeNode(uint32_t id, StorageNode& parent, std::shared_ptr<StorageNode>& node);
    HRESULT ReadStreamChain(StorageNode& node, uint32_t start);
    // Does no range check: id must be below entryCount_, and dir_ must already be loaded.
    const uint8_t* Entry(uint32_t id) const { return dir_.data() + size_t(id) * kDirEntrySize; }

    std::shared_ptr<ByteSource> source_;
    Header h_;
    uint64_t fileSize_ = 0;
    uint64_t sectorSize_ = 0;
    uint64_t sectorCount_ = 0;
    std::vector<uint32_t> fat_;
    std::vector<uint32_t> miniFat_;
    std::vector<uint8_t> used_;       // regular sectors already claimed by a chain
    std::vector<uint8_t> miniUsed_;   // mini sectors already claimed
    std::vector<uint8_t> dir_;
    uint32_t entryCount_ = 0;
    std::vector<uint32_t> miniChain_;
    uint64_t miniSize_ = 0;
    uint64_t miniSectorCount_ = 0;
};

HRESULT Reader::ReadHeader()
{
    uint64_t size = source_->Size();
    fileSize_ = size;
    if (size < kHeaderSize)
        return STG_E_INVALIDHEADER;
    uint8_t b[kHeaderSize];
    HRESULT hr = source_->ReadAt(0, b, sizeof b);
    if (Failed(hr))
        return hr;
    if (std::memcmp(b, kSignature, sizeof kSignature) != 0 || Get16(b + kOffByteOrder) != 0xFFFE)
        return STG_E_INVALIDHEADER;
    h_.major = Get16(b + kOffMajorVersion);
    h_.shift = Get16(b + kOffSectorShift);
    // Version and sector size must agree: version 3 with 512 bytes, version 4 with 4096. Later
    // arithmetic relies on sectorSize_ being one of these two.
    if (!((h_.major == 3 && h_.shift == 9) || (h_.major == 4 && h_.shift == 12)))
        return STG_E_INVALIDHEADER;
    if (Get16(b + kOffMiniSectorShift) != 6 || Get32(b + kOffMiniCutoff) != kMiniStreamCutoff)
        return STG_E_INVALIDHEADER;
    h_.fatCount = Get32(b + kOffFatSectorCount);
    h_.firstDir = Get32(b + kOffFirstDirSector);
    h_.firstMiniFat = Get32(b + kOffFirstMiniFatSector);
    h_.miniFatCount = Get32(b + kOffMiniFatSectorCount);
    h_.firstDifat = Get32(b + kOffFirstDifatSector);
    h_.difatCount = Get32(b + kOffDifatSectorCount);
    for (uint32_t i = 0; i < kHeaderDifatCount; ++i)
        h_.difat[i] = Get32(b + kOffDifat + 4 * i);

    sectorSize_ = uint64_t(1) << h_.shift;
    // The header takes the first sector; a last partial sector still counts.
    sectorCount_ = size > sectorSize_ ? (size - sectorSize_ + sectorSize_ - 1) / sectorSize_ : 0;
    // Keeps every valid sector index below the special markers such as ENDOFCHAIN, so an index
    // test against sectorCount_ also rejects the markers.
    if (sectorCount_ > MAXREGSECT)
        sectorCount_ = MAXREGSECT;
    // Bounding fatCount by the sectors present also bounds the memory that CollectFatSectors and
    // ReadFat reserve from this header field.
    if (h_.fatCount == 0 || h_.fatCount > sectorCount_ || h_.difatCount > sectorCount_)
        return STG_E_DOCFILECORRUPT;
    used_.assign(size_t(sectorCount_), 0);
    return S_OK;
}

// The FAT's own sectors: 109 in the header, the rest in the DIFAT sector chain.
HRESULT Reader::CollectFatSectors(std::vector<uint32_t>& fatSectors)
{
    fatSectors.reserve(h_.fatCount);
    // Entries are copied unchecked here; ReadFat tests their range and claims them.
    for (uint32_t i = 0; i < kHeaderDifatCount && fatSectors.size() < h_.fatCount; ++i)
        fatSectors.push_back(h_.difat[i]);
    // The last slot of a DIFAT sector links to the next one, so 512 bytes hold 127 entries and a
    // link. With 120 FAT sectors, 109 come from the header and 11 from the first DIFAT sector.
    const uint32_t perSector = uint32_t(sectorSize_ / 4) - 1;
    std::vector<uint32_t> block(perSector + 1);
    uint32_t next = h_.firstDifat;
    while (fatSectors.size() < h_.fatCount) {
        // Claiming each DIFAT sector before following its link makes a looping chain fail on its
        // second visit.
        if (next >= sectorCount_ || used_[next])
            return STG_E_DOCFILECORRUPT;
        used_[next] = 1;
        // Sector 0 starts after the header's sector, hence the + 1: sector 2 of a 512-byte file
        // lies at 1536. The cast keeps the product in 64 bits.
        HRESULT hr = source_->ReadAt((uint64_t(next) + 1) * sectorSize_, block.data(), sectorSize_);
        if (Failed(hr))
            return hr;
        LittleEndianInPlace(block.data(), block.size());
        for (uint32_t i = 0; i < perSector && fatSectors.size() < h_.fatCount; ++i)
            fatSectors.push_back(block[i]);
        next = block[perSector];
    }
    return S_OK;
}

HRESULT Reader::ReadFat()
{
    std::vector<uint32_t> fatSectors;
    HRESULT hr = CollectFatSectors(fatSectors);
    if (Failed(hr))
        return hr;
    // DIFAT sectors are already claimed at this point, so a sector listed both as DIFAT and as
    // FAT, or listed twice as FAT, is refused.
    for (uint32_t s : fatSectors) {
        if (s >= sectorCount_ || used_[s])
            return STG_E_DOCFILECORRUPT;
        used_[s] = 1;
    }
    // One 32-bit slot for each sector the FAT can describe, 128 per 512-byte FAT sector. The table
    // may be longer or shorter than sectorCount_, which is why WalkChain takes the smaller of the
    // two as its bound.
    fat_.resize(size_t(h_.fatCount) * size_t(sectorSize_ / 4));
    hr = ReadSectors(fatSectors, reinterpret_cast<uint8_t*>(fat_.data()));
    if (Failed(hr))
        return hr;
    LittleEndianInPlace(fat_.data(), fat_.size());
    return S_OK;
}

// Reads whole sectors of a checked chain, joining consecutive ones.
HRESULT Reader::ReadSectors(const std::vector<uint32_t>& chain, uint8_t* out)
{
    size_t i = 0;
    while (i < chain.size()) {
        size_t run = 1;
        // The chain 5, 6, 7, 9 takes two reads: 1536 bytes at offset 3072, then 512 bytes at 5120.
        // out needs room for chain.size() whole sectors.
        while (i + run < chain.size() && chain[i + run] == chain[i] + run)
            ++run;
        HRESULT hr = source_->ReadAt((uint64_t(chain[i]) + 1) * sectorSize_, out, size_t(run * sectorSize_));
        if (Failed(hr))
            return hr;
        out += run * sectorSize_;
        i += run;
    }
    return S_OK;
}

// Follows a chain in table from start. needed == kToEnd: up to ENDOFCHAIN;
// otherwise exactly needed sectors, and a chain that ends sooner is corrupt.
// Sector indexes must be below limit and not yet claimed by any chain.
HRESULT Reader::WalkChain(const std::vector<uint32_t>& table, uint32_t start, uint64_t limit, uint64_t needed,
                          std::vector<uint8_t>& visited, std::vector<uint32_t>& out)
{
    out.clear();
    const uint64_t bound = std::min<uint64_t>(limit, table.size());
    const uint32_t* next = table.data();
    uint8_t* seen = visited.data();
    uint32_t cur = start;
    if (needed == kToEnd) {
        while (cur != ENDOFCHAIN) {
            // The bound keeps both next[cur] and seen[cur] inside their tables; visited must
            // therefore have at least limit entries. Since each pass claims a new sector, the walk
            // ends after at most bound steps.
            if (cur >= bound || seen[cur])
                return STG_E_DOCFILECORRUPT;
            seen[cur] = 1;
            out.push_back(cur);
            cur = next[cur];
        }
        return S_OK;
    }
    // Tested before the resize, so a false size in a directory entry cannot cause a huge
    // allocation.
    if (needed > bound)
        return STG_E_DOCFILECORRUPT;
    out.resize(size_t(needed));
    uint32_t* dst = out.data();
    for (uint64_t i = 0; i < needed; ++i) {
        if (cur >= bound || seen[cur])
            return STG_E_DOCFILECORRUPT;
        seen[cur] = 1;
        dst[i] = cur;
        // The link after the last needed sector is loaded but not tested, so a chain may run on
        // past needed; its remaining sectors stay unclaimed.
        cur = next[cur];
    }
    return S_OK;
}

HRESULT Reader::ReadDirectory()
{
    std::vector<uint32_t> chain;
    HRESULT hr = WalkChain(fat_, h_.firstDir, sectorCount_, kToEnd, used_, chain);
    if (Failed(hr))
        return hr;
    // A chain that starts with ENDOFCHAIN is valid for WalkChain but empty; without this test
    // Entry(0) would point past the end of dir_.
    if (chain.empty())
        return STG_E_DOCFILECORRUPT;
    dir_.resize(chain.size() * size_t(sectorSize_));
    hr = ReadSectors(chain, dir_.data());
    if (Failed(hr))
        return hr;
    uint64_t entries = dir_.size() / kDirEntrySize;
    // NOSTREAM means "no link" and so can never be an entry's id; the count stops there.
    entryCount_ = entries > NOSTREAM ? NOSTREAM : uint32_t(entries);
    if (Entry(0)[kEntType] != kTypeRoot)
        return STG_E_DOCFILECORRUPT;
    return S_OK;
}

HRESULT Reader::ReadMiniFat()
{
    // The count only tells whether there is a mini FAT; its length comes from the chain. With
    // none, miniFat_ stays empty and WalkChain refuses every non-empty small stream.
    if (h_.miniFatCount == 0)
        return S_OK;
    std::vector<uint32_t> chain;
    HRESULT hr = WalkChain(fat_, h_.firstMiniFat, sectorCount_, kToEnd, used_, chain);
    if (Failed(hr))
        return hr;
    miniFat_.resize(chain.size() * size_t(sectorSize_ / 4));
    hr = ReadSectors(chain, reinterpret_cast<uint8_t*>(miniFat_.data()));
    if (Failed(hr))
        return hr;
    LittleEndianInPlace(miniFat_.data(), miniFat_.size());
    return S_OK;
}

// The mini stream is an ordinary chain of regular sectors, described by the root entry and cut
// into 64-byte mini sectors. ReadStreamChain needs the count and claim table set here, so this
// must run before BuildTree.
HRESULT Reader::ReadMiniStream()
{
    const uint8_t* root = Entry(0);
    miniSize_ = Get64(root + kEntSize);
    // Version 3 sizes are 32-bit; the upper half of the field is ignored.
    if (h_.major == 3)
        miniSize_ &= 0xFFFFFFFFu;
    if (miniSize_ == 0)
        return S_OK;
    if (miniSize_ > fileSize_)
        return STG_E_DOCFILECORRUPT; // also keeps the sector count below from wrapping
    uint64_t needed = (miniSize_ + sectorSize_ - 1) / sectorSize_;
    HRESULT hr = WalkChain(fat_, Get32(root + kEntStart), sectorCount_, needed, used_, miniChain_);
    if (Failed(hr))
        return hr;
    // A mini stream of 1000 bytes takes 2 sectors of 512 but holds 16 mini sectors, the last one
    // partial. With size 0 the count stays 0 and no mini sector is valid.
    miniSectorCount_ = (miniSize_ + kMiniSectorSize - 1) / kMiniSectorSize;
    miniUsed_.assign(size_t(miniSectorCount_), 0);
    return S_OK;
}

HRESULT Reader::ReadStreamChain(StorageNode& node, uint32_t start)
{
    // The start field of an empty stream is not looked at, and its chain stays empty.
    if (node.size == 0)
        return S_OK;
    // No stream holds more bytes than the file; larger sizes (up to 2^64 - 1
    // in version 4) would wrap the sector count below.
    if (node.size > fileSize_)
        return STG_E_DOCFILECORRUPT;
    // The size alone decides which table start refers to. A stream of 100 bytes takes 2 mini
    // sectors through the mini FAT; one of 5000 bytes takes 10 sectors of 512 through the FAT.
    if (node.size < kMiniStreamCutoff) {
        node.mini = true;
        uint64_t needed = (node.size + kMiniSectorSize - 1) / kMiniSectorSize;
        return WalkChain(miniFat_, start, miniSectorCount_, needed, miniUsed_, node.chain);
    }
    uint64_t needed = (node.size + sectorSize_ - 1) / sectorSize_;
    return WalkChain(fat_, start, sectorCount_, needed, used_, node.chain);
}

HRESULT Reader::MakeNode(uint32_t id, StorageNode& parent, std::shared_ptr<StorageNode>& out)
{
    const uint8_t* e = Entry(id);
    uint8_t type = e[kEntType];
    if (type != kTypeStorage && type != kTypeStream)
        return STG_E_DOCFILECORRUPT;
    uint16_t nameBytes = Get16(e + kEntNameLength);
    if (nameBytes > 64 || (nameBytes & 1))
        return STG_E_DOCFILECORRUPT;
    auto node = std::make_shared<StorageNode>();
    // The stored length is in bytes and counts the closing NUL: "ab" has length 6, giving 3 units
    // of which 2 are copied. Lengths 0 and 2 both give an empty name.
    for (uint32_t i = 0; i + 1 < nameBytes / 2u; ++i) {
        char16_t c = char16_t(Get16(e + kEntName + 2 * i));
        if (c == 0)
            break;
        node->name.push_back(c);
    }
    node->type = type == kTypeStorage ? STGTY_STORAGE : STGTY_STREAM;
    std::memcpy(node->clsid, e + kEntClsid, sizeof node->clsid);
    node->stateBits = Get32(e + kEntStateBits);
    node->created = Get64(e + kEntCreated);
    node->modified = Get64(e + kEntModified);
    // The depth comes from the parent, so parents must be made before their children; BuildTree's
    // order ensures it. Siblings share one depth, however deep their tree of links is.
    node->depth = parent.depth + 1;
    if (node->depth > kMaxStorageDepth)
        return STG_E_DOCFILECORRUPT;
    if (node->type == STGTY_STREAM) {
        node->size = Get64(e + kEntSize);
        if (h_.major == 3)
            node->size &= 0xFFFFFFFFu;
        HRESULT hr = ReadStreamChain(*node, Get32(e + kEntStart));
        if (Failed(hr))
            return hr;
    }
    // The map entry makes the parent an owner of the node, which keeps BuildTree's raw parent
    // pointers valid.
    if (!parent.children.emplace(FoldName(node->name), node).second)
        return STG_E_DOCFILECORRUPT; // two elements of one name
    out = std::move(node);
    return S_OK;
}

// Walks the sibling trees of every storage without recursion. Each directory
// entry may be reached once; reaching it again means the tree loops.
HRESULT Reader::BuildTree(StorageNode& root)
{
    struct Work {
        StorageNode* parent;
        uint32_t id;
    };
    std::vector<uint8_t> seen(entryCount_, 0);
    // The root is made by Run, so a link back to entry 0 counts as a loop.
    seen[0] = 1;
    std::vector<Work> work;
    uint32_t child = Get32(Entry(0) + kEntChild);
    if (child != NOSTREAM)
        work.push_back({&root, child});
    while (!work.empty()) {
        Work w = work.back();
        work.pop_back();
        if (w.id >= entryCount_ || seen[w.id])
            return STG_E_DOCFILECORRUPT;
        seen[w.id] = 1;
        std::shared_ptr<StorageNode> node;
        HRESULT hr = MakeNode(w.id, *w.parent, node);
        if (Failed(hr))
            return hr;
        const uint8_t* e = Entry(w.id);
        // Siblings belong to the same parent, so left and right are followed alike; only the child
        // link goes a level down.
        for (size_t off : {kEntLeft, kEntRight}) {
            uint32_t sibling = Get32(e + off);
            if (sibling != NOSTREAM)
                work.push_back({w.parent, sibling});
        }
        uint32_t sub = Get32(e + kEntChild);
        // A stream's child link is ignored. Each entry adds at most three items and is expanded
        // once, so the work list stays bounded by the directory's size.
        if (node->type == STGTY_STORAGE && sub != NOSTREAM)
            work.push_back({node.get(), sub});
    }
    return S_OK;
}

HRESULT Reader::Run(std::shared_ptr<SectorFile>& file, std::shared_ptr<StorageNode>& root)
{
    HRESULT hr = ReadHeader();
    if (Succeeded(hr))
        hr = ReadFat();
    if (Succeeded(hr))
        hr = ReadDirectory();
    if (Succeeded(hr))
        hr = ReadMiniFat();
    if (Succeeded(hr))
        hr = ReadMiniStream();
    if (Failed(hr))
        return hr;
    auto top = std::make_shared<StorageNode>();
    const uint8_t* e = Entry(0);
    top->type = STGTY_STORAGE;
    // The root gets a fixed name, whatever its entry holds.
    top->name = u"Root Entry";
    std::memcpy(top->clsid, e + kEntClsid, sizeof top->clsid);
    top->stateBits = Get32(e + kEntStateBits);
    top->created = Get64(e + kEntCreated);
    top->modified = Get64(e + kEntModified);
    hr = BuildTree(*top);
    if (Failed(hr))
        return hr;
    // Both results are set only after the whole tree has been built, so a failing hr leaves the
    // caller's pointers as they were.
    file = std::make_shared<SectorFile>(source_, h_.shift, std::move(miniChain_), miniSize_);
    root = std::move(top);
    return S_OK;
}

} // namespace

HRESULT ReadCompoundFile(std::shared_ptr<ByteSource> source, std::shared_ptr<SectorFile>& file,
                         std::shared_ptr<StorageNode>& root)
{
    // Table sizes depend on the input, so running out of memory is an expected result here and
    // becomes an error code instead of an exception reaching the caller.
    try {
        Reader reader(std::move(source));
        return reader.Run(file, root);
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    } catch (const std::length_error&) { // a size past what a vector holds
        return STG_E_INSUFFICIENTMEMORY;
    }
}

} // namespace storage
