/*
 * Holds the element tree that the handles of one root storage share and moves stream bytes between
 * the file and memory. A stream is loaded whole before its first change; Commit writes the tree to
 * a replacement file, and Rebase then points the written streams at it. Revert rebuilds the tree
 * from the base file. Release ends the state, after which Commit and Revert return STG_E_REVERTED.
 */
#include "StorageState.h"

#include <sys/stat.h>

#include <new>
#include <stdexcept>
#include <numeric>

#include "CompoundReader.h"
#include "CompoundWriter.h"
#include "FileReplace.h"

namespace storage {

namespace {

// Contiguous(5, 3) gives 5, 6, 7; a count of 0 gives an empty chain.
std::vector<uint32_t> Contiguous(uint32_t first, uint32_t count)
{
    std::vector<uint32_t> chain(count);
    std::iota(chain.begin(), chain.end(), first);
    return chain;
}

} // namespace

HRESULT StorageState::Materialize(StorageNode& node)
{
    if (node.inMemory)
        return S_OK;
    try {
        // Filled in a local first, so a failed read or allocation leaves the node still reading
        // from its chain.
        std::vector<uint8_t> bytes(size_t(node.size));
        if (node.size) {
            if (!base)
                return STG_E_REVERTED;
            HRESULT hr = base->Read(node, 0, bytes.data(), bytes.size());
            if (Failed(hr))
                return hr;
        }
        node.data = std::move(bytes);
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    } catch (const std::length_error&) { // a size past what a vector holds
        return STG_E_INSUFFICIENTMEMORY;
    }
    node.inMemory = true;
    node.chain.clear();
    node.chain.shrink_to_fit();
    return S_OK;
}

// After a commit the new file is the base: streams read from their new,
// contiguous chains and memory copies are dropped.
HRESULT StorageState::Rebase(WrittenLayout& layout, int fd)
{
    struct stat st;
    uint64_t size = ::fstat(fd, &st) == 0 ? uint64_t(st.st_size) : 0;
    auto source = std::make_shared<FileByteSource>(fd, size);
    // Taken before the mini stream is moved from below.
    uint64_t miniSize = layout.miniStream.size();
    auto file = std::make_shared<SectorFile>(source, 9, Contiguous(layout.miniStreamFirst, layout.miniStreamSectors),
                                             miniSize);
    file->SetMiniStream(std::move(layout.miniStream));
    // The new chains number sectors of the new file, so they are valid only together with the base
    // set below.
    for (const WrittenLayout::Placement& p : layout.streams) {
        p.node->mini = p.mini;
        p.node->chain = Contiguous(p.first, p.count);
        p.node->inMemory = false;
        // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
        std::vector<uint8_t>().swap(p.node->data);
    }
    base = std::move(file);
    dirty = false;
    return S_OK;
}

HRESULT StorageState::Commit()
{
    if (released)
        return STG_E_REVERTED;
    if (!writable)
        return STG_E_ACCESSDENIED;
    // A tree with a path but no base is written even when nothing changed.
    if (path.empty() || (!dirty && base))
        return S_OK;
    WrittenLayout layout;
    int fd = -1;
    // Unchanged streams are still read from the old base while the new file is written, so base is
    // replaced only afterwards, in Rebase.
    HRESULT hr = ReplaceFile(
        path,
        [&](int out) {
            FdByteSink sink(out);
            return WriteCompoundFile(*root, base.get(), sink, layout);
        },
        [&](int out) { return TakeShare(out, share); }, fd);
    if (Failed(hr))
        return hr;
    return Rebase(layout, fd);
}

HRESULT StorageState::Revert()
{
    if (released)
        return STG_E_REVERTED;
    if (direct)
        return S_OK; // a direct storage has nothing held back
    std::shared_ptr<StorageNode> fresh;
    if (base) {
        std::shared_ptr<SectorFile> file;
        // Read into locals: on failure the current tree and base stay in use.
        HRESULT hr = ReadCompoundFile(base->SourcePtr(), file, fresh);
        if (Failed(hr))
            return hr;
        base = std::move(file);
    } else {
        fresh = std::make_shared<StorageNode>();
        fresh->type = STGTY_STORAGE;
        fresh->name = u"Root Entry";
    }
    // Streams hold their nodes weakly, so handles on the old tree return STG_E_REVERTED once it is
    // gone.
    root = std::move(fresh);
    dirty = false;
    return S_OK;
}

HRESULT StorageState::Release()
{
    if (released)
        return S_OK;
    HRESULT hr = S_OK;
    // Must run before released is set, because Commit refuses a released state.
    if (direct && dirty)
        hr = Commit();
    released = true;
    root.reset();
    base.reset();
    return hr;
}

} // namespace storage
