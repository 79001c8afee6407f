#include "storage/Storage.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>
#include <stdexcept>

#include "ByteSource.h"
#include "ByteSink.h"
#include "CompoundReader.h"
#include "CompoundWriter.h"
#include "FileReplace.h"
#include "StorageState.h"

namespace storage {

namespace {

std::shared_ptr<StorageNode> EmptyRoot()
{
    auto root = std::make_shared<StorageNode>();
    root->type = STGTY_STORAGE;
    root->name = u"Root Entry";
    return root;
}

// The file a commit replaces: symbolic links are followed so that the link
// stays and its target gets the new content.
std::string CommitTarget(const std::string& path)
{
    char resolved[PATH_MAX];
    // Fails for a file that doesn't exist yet, and the path is then used as given.
    if (::realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

HRESULT OpenExisting(const std::string& path, bool writable, int& fd, uint64_t& size)
{
    // Write-only access still opens for reading too, since the structure has to be parsed and a
    // shared lock needs a readable descriptor.
    fd = ::open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (fd < 0)
        return ErrnoToResult(errno);
    struct stat st;
    // Directories, devices and pipes are refused; fd is reset so that the caller isn't left with a
    // closed descriptor number.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        fd = -1;
        return STG_E_ACCESSDENIED;
    }
    size = uint64_t(st.st_size);
    return S_OK;
}

} // namespace

// node_ keeps only a weak reference to node, so a handle doesn't hold a removed element in the
// tree.
Storage::Storage(std::shared_ptr<StorageState> state, std::shared_ptr<StorageNode> node, bool writable, bool root)
    : state_(std::move(state)), node_(node), writable_(writable), root_(root)
{
}

// The root's result is dropped here; a caller who needs to know of a failure has to call Release
// first. After an explicit Release both references are empty, so the open flag of an element that
// has since been opened again isn't cleared.
Storage::~Storage()
{
    if (root_) {
        Release();
    } else if (auto node = node_.lock()) {
        node->open = false;
    }
}

HRESULT Storage::Adopt(std::shared_ptr<StorageState> state, std::unique_ptr<Storage>& out)
{
    // Both values are read before state is moved into the new handle.
    std::shared_ptr<StorageNode> root = state->root;
    bool writable = state->writable;
    out.reset(new Storage(std::move(state), std::move(root), writable, true));
    return S_OK;
}

HRESULT Storage::Open(const std::string& path, DWORD mode, std::unique_ptr<Storage>& out)
{
    out.reset();
    auto state = std::make_shared<StorageState>();
    if (!ShareModeFromFlags(mode, state->share) || (mode & STGM_CREATE))
        return STG_E_INVALIDFLAG;
    state->writable = state->share.write;
    // Direct mode is for writable files opened without STGM_TRANSACTED.
    state->direct = state->writable && !(mode & STGM_TRANSACTED);
    int fd = -1;
    uint64_t size = 0;
    HRESULT hr = OpenExisting(path, state->writable, fd, size);
    if (Failed(hr))
        return hr;
    auto source = std::make_shared<FileByteSource>(fd, size); // owns fd from here
    // The share is settled before parsing, so a conflicting open ends without reading the
    // structure. From here on the error paths don't close fd, as source owns it.
    hr = TakeShare(fd, state->share);
    if (Succeeded(hr))
        hr = ReadCompoundFile(source, state->base, state->root);
    if (Failed(hr))
        return hr;
    if (state->writable)
        state->path = CommitTarget(path);
    return Adopt(std::move(state), out);
}

HRESULT Storage::Create(const std::string& path, DWORD mode, std::unique_ptr<Storage>& out)
{
    out.reset();
    auto state = std::make_shared<StorageState>();
    if (!ShareModeFromFlags(mode, state->share) || !state->share.write)
        return STG_E_INVALIDFLAG;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        if (!(mode & STGM_CREATE))
            return STG_E_FILEALREADYEXISTS;
        if (!S_ISREG(st.st_mode))
            return STG_E_ACCESSDENIED;
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return ErrnoToResult(errno);
        HRESULT hr = CheckShare(fd, state->share);
        ::close(fd);
        if (Failed(hr))
            return hr;
        if (::access(path.c_str(), W_OK) != 0)
            return STG_E_ACCESSDENIED;
    }
    state->writable = true;
    state->direct = !(mode & STGM_TRANSACTED);
    state->root = EmptyRoot();
    state->path = CommitTarget(path);
    if (!state->direct) {
        // Nothing is written before Commit: an existing file stays as it is
        // until the complete new one is renamed over it.
        state->dirty = true;
        return Adopt(std::move(state), out);
    }
    HRESULT hr = state->Commit(); // the new, empty file exists from now on
    if (Failed(hr))
        return hr;
    return Adopt(std::move(state), out);
}

// Shares the caller's buffer through the pointer. The mode is checked as for a file, but no lock
// is taken and no path is set.
HRESULT Storage::OpenMemory(std::shared_ptr<const std::vector<uint8_t>> bytes, DWORD mode,
                            std::unique_ptr<Storage>& out)
{
    out.reset();
    auto state = std::make_shared<StorageState>();
    if (!bytes || !ShareModeFromFlags(mode, state->share) || (mode & STGM_CREATE))
        return STG_E_INVALIDFLAG;
    state->writable = state->share.write;
    HRESULT hr = ReadCompoundFile(std::make_shared<MemoryByteSource>(std::move(bytes)), state->base, state->root);
    if (Failed(hr))
        return hr;
    return Adopt(std::move(state), out);
}

HRESULT Storage::OpenMemory(const void* data, size_t size, DWORD mode, std::unique_ptr<Storage>& out)
{
    std::shared_ptr<std::vector<uint8_t>> bytes;
    try {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        bytes = std::make_shared<std::vector<uint8_t>>(p, p + size);
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    } catch (const std::length_error&) { // a size past what a vector holds
        return STG_E_INSUFFICIENTMEMORY;
    }
    return OpenMemory(std::move(bytes), mode, out);
}

// There is no base file, so streams have to carry their content in memory; AddChild marks new ones
// that way.
std::unique_ptr<Storage> Storage::CreateInMemory()
{
    auto state = std::make_shared<StorageState>();
    state->share.write = true;
    state->writable = true;
    state->root = EmptyRoot();
    std::unique_ptr<Storage> out;
    Adopt(std::move(state), out);
    return out;
}

// Common entry check. The strong reference it hands out keeps the node alive during the call, even
// if the call takes it out of the tree.
HRESULT Storage::Live(std::shared_ptr<StorageNode>& node) const
{
    if (!state_ || state_->released)
        return STG_E_REVERTED;
    node = node_.lock();
    return node ? S_OK : STG_E_REVERTED;
}

// Both the handle and the file must allow writing, so a sub-storage opened for reading stays
// read-only in a writable file.
HRESULT Storage::Writable(std::shared_ptr<StorageNode>& node) const
{
    HRESULT hr = Live(node);
    if (Succeeded(hr) && !(writable_ && state_->writable))
        hr = STG_E_ACCESSDENIED;
    return hr;
}

// Shared by CreateStream and CreateStorage. The checks come before the first change, so a refused
// call leaves the tree as it was. On success the child is in the tree and marked open, and write
// tells what access its handle gets.
HRESULT Storage::AddChild(const std::u16string& name, DWORD mode, DWORD type,
                          std::shared_ptr<StorageNode>& child, bool& write)
{
    std::shared_ptr<StorageNode> parent;
    HRESULT hr = Writable(parent);
    if (Failed(hr))
        return hr;
    if (!IsValidName(name))
        return STG_E_INVALIDNAME;
    ShareMode share;
    if (!ShareModeFromFlags(mode, share))
        return STG_E_INVALIDFLAG;
    if (type == STGTY_STORAGE && parent->depth + 1 > kMaxStorageDepth)
        return STG_E_ACCESSDENIED;
    // Children are keyed by the folded name, so names that fold alike count as one element; the
    // node keeps the spelling it was given.
    auto found = parent->children.find(FoldName(name));
    if (found != parent->children.end()) {
        if (!(mode & STGM_CREATE))
            return STG_E_FILEALREADYEXISTS;
        // With STGM_CREATE an element of either type is replaced, a storage together with its
        // content, but not while it is open itself.
        if (found->second->open)
            return STG_E_ACCESSDENIED;
        parent->children.erase(found);
    }
    child = std::make_shared<StorageNode>();
    child->name = name;
    child->type = type;
    // Tells the writer to take the content from the node, as a new stream has nothing in the base
    // file.
    child->inMemory = type == STGTY_STREAM;
    child->depth = parent->depth + 1;
    child->open = true;
    parent->children.emplace(FoldName(name), child);
    state_->dirty = true;
    write = share.write;
    return S_OK;
}

// Counterpart of AddChild for existing elements. It starts from Live and not Writable, since
// reading is allowed in a read-only storage.
HRESULT Storage::OpenChild(const std::u16string& name, DWORD mode, DWORD type,
                           std::shared_ptr<StorageNode>& child, bool& write)
{
    std::shared_ptr<StorageNode> parent;
    HRESULT hr = Live(parent);
    if (Failed(hr))
        return hr;
    if (!IsValidName(name))
        return STG_E_INVALIDNAME;
    ShareMode share;
    if (!ShareModeFromFlags(mode, share) || (mode & STGM_CREATE))
        return STG_E_INVALIDFLAG;
    auto found = parent->children.find(FoldName(name));
    // An element of the other type is reported as missing, not as a conflict.
    if (found == parent->children.end() || found->second->type != type)
        return STG_E_FILENOTFOUND;
    if (share.write && !(writable_ && state_->writable))
        return STG_E_ACCESSDENIED;
    if (found->second->open)
        return STG_E_ACCESSDENIED; // an element is open once at a time
    // Set only after the last check, so a refused open doesn't block the element. Releasing or
    // destroying the storage handle clears it.
    found->second->open = true;
    child = found->second;
    write = share.write;
    return S_OK;
}

HRESULT Storage::CreateStream(const std::u16string& name, DWORD mode, std::unique_ptr<Stream>& out)
{
    out.reset();
    std::shared_ptr<StorageNode> node;
    bool write = false;
    try {
        HRESULT hr = AddChild(name, mode, STGTY_STREAM, node, write);
        if (Failed(hr))
            return hr;
        out.reset(new Stream(state_, std::move(node), write));
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    } catch (const std::length_error&) { // a size past what a vector holds
        return STG_E_INSUFFICIENTMEMORY;
    }
    return S_OK;
}

HRESULT Storage::OpenStream(const std::u16string& name, DWORD mode, std::unique_ptr<Stream>& out)
{
    out.reset();
    std::shared_ptr<StorageNode> node;
    bool write = false;
    HRESULT hr = OpenChild(name, mode, STGTY_STREAM, node, write);
    if (Failed(hr))
        return hr;
    out.reset(new Stream(state_, std::move(node), write));
    return S_OK;
}

HRESULT Storage::CreateStorage(const std::u16string& name, DWORD mode, std::unique_ptr<Storage>& out)
{
    out.reset();
    std::shared_ptr<StorageNode> node;
    bool write = false;
    HRESULT hr = AddChild(name, mode, STGTY_STORAGE, node, write);
    if (Failed(hr))
        return hr;
    out.reset(new Storage(state_, std::move(node), write, false));
    return S_OK;
}

HRESULT Storage::OpenStorage(const std::u16string& name, DWORD mode, std::unique_ptr<Storage>& out)
{
    out.reset();
    std::shared_ptr<StorageNode> node;
    bool write = false;
    HRESULT hr = OpenChild(name, mode, STGTY_STORAGE, node, write);
    if (Failed(hr))
        return hr;
    out.reset(new Storage(state_, std::move(node), write, false));
    return S_OK;
}

HRESULT Storage::DestroyElement(const std::u16string& name)
{
    std::shared_ptr<StorageNode> parent;
    HRESULT hr = Writable(parent);
    if (Failed(hr))
        return hr;
    if (!IsValidName(name))
        return STG_E_INVALIDNAME;
    auto found = parent->children.find(FoldName(name));
    if (found == parent->children.end())
        return STG_E_FILENOTFOUND;
    // Erasing a storage drops its whole subtree. Unlike replacing in AddChild, this doesn't ask
    // whether the element is open.
    parent->children.erase(found); // open handles on it now answer STG_E_REVERTED
    state_->dirty = true;
    return S_OK;
}

// Lists the direct children in the order of the map. The result is a snapshot; on failure it is
// empty.
HRESULT Storage::EnumElements(std::vector<STATSTG>& out) const
{
    out.clear();
    std::shared_ptr<StorageNode> node;
    HRESULT hr = Live(node);
    if (Failed(hr))
        return hr;
    out.reserve(node->children.size());
    for (const auto& child : node->children)
        out.push_back(StatOf(*child.second));
    return S_OK;
}

HRESULT Storage::Commit(DWORD)
{
    std::shared_ptr<StorageNode> node;
    HRESULT hr = Live(node);
    // On a sub-storage this succeeds without writing, because its changes are already in the
    // shared tree and go out with the root's commit.
    if (Failed(hr) || !root_)
        return hr;
    return state_->Commit();
}

HRESULT Storage::Revert()
{
    std::shared_ptr<StorageNode> node;
    HRESULT hr = Live(node);
    if (Failed(hr) || !root_)
        return hr;
    hr = state_->Revert();
    // The state may now hold a new tree, and the old weak reference would not lead to it.
    if (Succeeded(hr))
        node_ = state_->root;
    return hr;
}

// Can be called again: the first call clears both references, and later ones return S_OK. A
// sub-storage only frees its element for the next open, while the root passes on the state's
// result.
HRESULT Storage::Release()
{
    if (!state_)
        return S_OK;
    HRESULT hr = S_OK;
    if (root_) {
        hr = state_->Release();
    } else if (auto node = node_.lock()) {
        node->open = false;
    }
    node_.reset();
    state_.reset();
    return hr;
}

// Writes from the tree, so uncommitted changes are included, and from state_->root, so a
// sub-storage handle also yields the whole file. The layout is discarded because the state goes on
// reading from its present base.
HRESULT Storage::SaveToMemory(std::vector<uint8_t>& out) const
{
    out.clear();
    std::shared_ptr<StorageNode> node;
    HRESULT hr = Live(node);
    if (Failed(hr))
        return hr;
    VectorByteSink sink(out);
    WrittenLayout layout;
    hr = WriteCompoundFile(*state_->root, state_->base.get(), sink, layout);
    if (Failed(hr))
        out.clear();
    return hr;
}

} // namespace storage
