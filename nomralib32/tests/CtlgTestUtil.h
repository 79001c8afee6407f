// Helpers of the catalog tests: golden records built with the archive byte
// builder, and loading and saving through memory files.
#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include "framework/Archive.h"
#include "framework/Exception.h"
#include "framework/MemFile.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "testsupport/ArchiveBytes.h"
#include "testsupport/ByteBuilder.h"

namespace ctlgtest {

typedef std::vector<BYTE> Bytes;

using ::ByteBuilder;

// Reads a catalog stream as the library does: the tree record, then the
// references resolved. Archive errors pass to the caller.
using testsupport::Throws;

inline std::unique_ptr<Nomra::CCtlgTree> LoadTree(const Bytes& bytes)
{
    std::unique_ptr<Nomra::CCtlgTree> tree(new Nomra::CCtlgTree);
    CMemFile file(const_cast<BYTE*>(bytes.data()), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load);
    tree->Serialize(ar);
    ar.Close();
    tree->ResolveReferences();
    return tree;
}

// Stores any serializable object's record, as a stream root.
template <class T>
Bytes Save(T& object)
{
    return testsupport::StoreBytes([&](CArchive& ar) { object.Serialize(ar); });
}

} // namespace ctlgtest
