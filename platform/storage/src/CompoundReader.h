// Reads the structure of a compound file (header, DIFAT, FAT, mini FAT,
// directory) and checks it: every sector index within the file, no chain that
// loops or shares a sector with another, no directory tree that loops, no
// stream larger than its chain. Stream bytes stay in the file.
#pragma once

#include <memory>

#include "ByteSource.h"
#include "SectorFile.h"
#include "StorageNode.h"

namespace storage {

HRESULT ReadCompoundFile(std::shared_ptr<ByteSource> source, std::shared_ptr<SectorFile>& file,
                         std::shared_ptr<StorageNode>& root);

} // namespace storage
