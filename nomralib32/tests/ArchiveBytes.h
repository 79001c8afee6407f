// One object through an archive over memory: the bytes it writes, and the
// object read from given bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/Archive.h"
#include "framework/MemFile.h"

inline std::vector<uint8_t> StoreObject(const CObject* object)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(object);
        ar.Close();
    }
    const BYTE* data = file.GetData();
    return std::vector<uint8_t>(data, data + file.GetLength());
}

inline CObject* LoadObject(const std::vector<uint8_t>& bytes, const CRuntimeClass* expected)
{
    std::vector<uint8_t> copy(bytes);
    CMemFile file(copy.data(), UINT(copy.size()));
    CArchive ar(&file, CArchive::load);
    return ar.ReadObject(expected);
}

// True when loading the bytes fails with the framework's archive exception.
inline bool LoadFails(const std::vector<uint8_t>& bytes, const CRuntimeClass* expected)
{
    try {
        delete LoadObject(bytes, expected);
    } catch (CArchiveException* e) {
        e->Delete();
        return true;
    }
    return false;
}
