/*
 * Implements library files on top of a compound storage. The static functions open or create the
 * storage in the mode wanted and wrap it in a private class, which hands out its streams as CFile
 * objects. Failures of the storage calls come back as null or false. File paths are converted from
 * cp1251 to UTF-8, stream names to UTF-16.
 */
#include "library/LibraryFile.h"

#include "framework/Codepage.h"
#include "storage/Storage.h"
#include "storage/StreamFile.h"

namespace Nomra {

namespace {

using namespace storage;

DWORD StreamMode(LibraryFile::Access access)
{
    switch (access) {
    case LibraryFile::Access::Read:
        // Compound files allow a stream to be opened only with exclusive sharing, whatever the
        // access.
        return STGM_READ | STGM_SHARE_EXCLUSIVE;
    case LibraryFile::Access::Write:
        return STGM_WRITE | STGM_SHARE_EXCLUSIVE;
    case LibraryFile::Access::ReadWrite:
        break;
    }
    return STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
}

class CompoundLibraryFile final : public LibraryFile {
public:
    explicit CompoundLibraryFile(std::unique_ptr<Storage> storage) : m_storage(std::move(storage)) {}
    // Expects a storage that is not null; the functions below construct this class only after a
    // successful open or create.
    ~CompoundLibraryFile() override { m_storage->Release(); }

    std::unique_ptr<CFile> OpenStream(const CString& name, Access access) override
    {
        std::unique_ptr<Stream> stream;
        if (Failed(m_storage->OpenStream(cp1251::ToUtf16(name.str()), StreamMode(access), stream)))
            return nullptr;
        // The stream moves into the returned file, which owns it from then on.
        return std::make_unique<COleStreamFile>(std::move(stream));
    }

    std::unique_ptr<CFile> CreateStream(const CString& name, Access access) override
    {
        std::unique_ptr<Stream> stream;
        // The mode has no STGM_CREATE, so an existing stream of that name makes the call fail
        // instead of being overwritten. To replace a stream, destroy it first.
        if (Failed(m_storage->CreateStream(cp1251::ToUtf16(name.str()), StreamMode(access), stream)))
            return nullptr;
        return std::make_unique<COleStreamFile>(std::move(stream));
    }

    bool DestroyStream(const CString& name) override
    {
        return Succeeded(m_storage->DestroyElement(cp1251::ToUtf16(name.str())));
    }

    bool Commit() override { return Succeeded(m_storage->Commit(STGC_OVERWRITE)); }

private:
    std::unique_ptr<Storage> m_storage;
};

} // namespace

std::unique_ptr<LibraryFile> LibraryFile::Open(const CString& path, bool readWrite)
{
    // Being transacted, changes made to the streams reach the file only through Commit; releasing
    // the storage without it drops them. Readers shut out writers but not other readers.
    const DWORD mode = readWrite ? STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED
                                 : STGM_READ | STGM_SHARE_DENY_WRITE | STGM_TRANSACTED;
    std::unique_ptr<Storage> storage;
    if (Failed(Storage::Open(cp1251::ToUtf8(path.str()), mode, storage)))
        return nullptr;
    return std::make_unique<CompoundLibraryFile>(std::move(storage));
}

namespace {

std::unique_ptr<LibraryFile> CreateFile(const CString& path, DWORD extraMode)
{
    std::unique_ptr<Storage> storage;
    // extraMode decides how changes take effect: 0 for direct writing, STGM_TRANSACTED to hold
    // them back until Commit.
    if (Failed(Storage::Create(cp1251::ToUtf8(path.str()),
                               STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | extraMode, storage)))
        return nullptr;
    return std::make_unique<CompoundLibraryFile>(std::move(storage));
}

} // namespace

std::unique_ptr<LibraryFile> LibraryFile::Create(const CString& path)
{
    return CreateFile(path, 0);
}

std::unique_ptr<LibraryFile> LibraryFile::CreateReplacement(const CString& path)
{
    return CreateFile(path, STGM_TRANSACTED);
}

} // namespace Nomra
