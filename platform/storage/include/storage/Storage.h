// A compound file ([MS-CFB] structured storage) and the storages inside it,
// in the manner of IStorage.
//
// Every root storage keeps its changes in memory. Commit writes a complete new
// file beside the old one (same folder), flushes it to disk and renames it over
// the old one, so a failure never leaves a half-written file. Transacted roots
// write only on Commit; Release without Commit leaves the file untouched, Revert
// drops the changes. Direct roots (Create, or Open without STGM_TRANSACTED)
// also write at Release. Files are written as version 3 (512-byte sectors);
// versions 3 and 4 are read.
//
// Sharing modes are kept between processes (and between opens within one
// process) with advisory open-file-description locks; programs that take no
// such locks are not held back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "storage/Stream.h"
#include "storage/StorageTypes.h"

namespace storage {

class Storage {
public:
    // Opens a compound file (UTF-8 path). mode: STGM_READ or STGM_READWRITE,
    // a STGM_SHARE_* flag, usually STGM_TRANSACTED.
    static HRESULT Open(const std::string& path, DWORD mode, std::unique_ptr<Storage>& out);
    // Creates a new compound file; STGM_CREATE replaces an existing one,
    // otherwise an existing file gives STG_E_FILEALREADYEXISTS. A direct root
    // writes the empty file at once; a transacted one (STGM_TRANSACTED) writes
    // nothing before Commit, so an existing file is replaced only then.
    static HRESULT Create(const std::string& path, DWORD mode, std::unique_ptr<Storage>& out);
    // Opens the bytes of a compound file held in memory. The storage may be
    // changed (STGM_READWRITE) but has no file: SaveToMemory gives the bytes.
    static HRESULT OpenMemory(std::shared_ptr<const std::vector<uint8_t>> bytes, DWORD mode,
                              std::unique_ptr<Storage>& out);
    static HRESULT OpenMemory(const void* data, size_t size, DWORD mode, std::unique_ptr<Storage>& out);
    // An empty read-write storage without a file.
    static std::unique_ptr<Storage> CreateInMemory();

    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // Streams: mode STGM_READ, STGM_WRITE or STGM_READWRITE (plus sharing flags,
    // which must allow nothing else: a stream is open once at a time).
    // CreateStream fails with STG_E_FILEALREADYEXISTS when the name exists,
    // unless STGM_CREATE is given, which replaces it with an empty stream.
    HRESULT CreateStream(const std::u16string& name, DWORD mode, std::unique_ptr<Stream>& out);
    HRESULT OpenStream(const std::u16string& name, DWORD mode, std::unique_ptr<Stream>& out);
    HRESULT CreateStorage(const std::u16string& name, DWORD mode, std::unique_ptr<Storage>& out);
    HRESULT OpenStorage(const std::u16string& name, DWORD mode, std::unique_ptr<Storage>& out);
    HRESULT DestroyElement(const std::u16string& name);
    // Elements in the format's name order.
    HRESULT EnumElements(std::vector<STATSTG>& out) const;

    // Root storages only (a sub-storage answers S_OK and leaves the work to its root).
    HRESULT Commit(DWORD flags = STGC_DEFAULT);
    HRESULT Revert();
    // Ends the storage: a direct root writes its changes first. Every later
    // call, and every stream of it, answers STG_E_REVERTED.
    HRESULT Release();
    // The complete compound file as it would be committed now.
    HRESULT SaveToMemory(std::vector<uint8_t>& out) const;

private:
    Storage(std::shared_ptr<StorageState> state, std::shared_ptr<StorageNode> node, bool writable, bool root);
    HRESULT Live(std::shared_ptr<StorageNode>& node) const;
    HRESULT Writable(std::shared_ptr<StorageNode>& node) const;
    // The checks and bookkeeping CreateStream/CreateStorage and
    // OpenStream/OpenStorage share; child is the new or opened element.
    HRESULT AddChild(const std::u16string& name, DWORD mode, DWORD type,
                     std::shared_ptr<StorageNode>& child, bool& write);
    HRESULT OpenChild(const std::u16string& name, DWORD mode, DWORD type,
                      std::shared_ptr<StorageNode>& child, bool& write);
    static HRESULT Adopt(std::shared_ptr<StorageState> state, std::unique_ptr<Storage>& out);

    std::shared_ptr<StorageState> state_;
    std::weak_ptr<StorageNode> node_;
    bool writable_ = false;
    bool root_ = false;
};

} // namespace storage
