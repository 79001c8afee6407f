// The compound file of a library as the library uses it: opened transacted or
// created direct, its root streams opened, created and destroyed by their
// cp1251 names.
#pragma once

#include <memory>

#include "framework/File.h"
#include "framework/CString.h"

namespace Nomra {

class LibraryFile {
public:
    enum class Access { Read, Write, ReadWrite };

    // Opens an existing file in transacted mode; NULL when that fails.
    static std::unique_ptr<LibraryFile> Open(const CString& path, bool readWrite);
    // Creates a file in direct mode, replacing an existing one; NULL on failure.
    static std::unique_ptr<LibraryFile> Create(const CString& path);
    // A new file for path, written beside it: path itself is replaced only by
    // Commit, with the complete file; without Commit it stays as it was.
    static std::unique_ptr<LibraryFile> CreateReplacement(const CString& path);

    virtual ~LibraryFile() = default;

    // NULL when the stream is missing, its name cannot be a stream name or the
    // access is refused.
    virtual std::unique_ptr<CFile> OpenStream(const CString& name, Access access) = 0;
    // NULL when the stream exists already or cannot be made.
    virtual std::unique_ptr<CFile> CreateStream(const CString& name, Access access) = 0;
    virtual bool DestroyStream(const CString& name) = 0;
    virtual bool Commit() = 0;
};

} // namespace Nomra
