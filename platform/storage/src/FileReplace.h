// Replaces a file safely: the new content goes to a temporary file in the
// same folder, is flushed to disk, and is then renamed over the target, so the
// target always holds either the old or the complete new content.
#pragma once

#include <functional>
#include <string>

#include "storage/StorageTypes.h"

namespace storage {

// Maps an errno value of an open or write to a result code.
HRESULT ErrnoToResult(int err);

// fill writes the content to the descriptor; ready runs on the complete, synced
// file just before the rename (to take locks). On success newFd is the new
// file, open read-write; on failure the target is untouched and no temporary
// file is left.
HRESULT ReplaceFile(const std::string& target, const std::function<HRESULT(int fd)>& fill,
                    const std::function<HRESULT(int fd)>& ready, int& newFd);

} // namespace storage
