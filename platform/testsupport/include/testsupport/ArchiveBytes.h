// Archives over memory for record tests: the bytes a store writes, records
// loaded from given bytes, and framework exceptions (thrown by pointer).
#pragma once

#include <cstdint>
#include <vector>

#include "framework/Archive.h"
#include "framework/Exception.h"
#include "framework/MemFile.h"

namespace testsupport {

// Runs write on a storing archive over a memory file; the bytes it wrote.
template <class F>
std::vector<uint8_t> StoreBytes(F write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    const BYTE* data = file.GetData();
    return std::vector<uint8_t>(data, data + file.GetLength());
}

// Runs read on a loading archive (of bufSize bytes) over a copy of the bytes.
template <class F>
void LoadBytes(const std::vector<uint8_t>& bytes, F read, int bufSize = 4096)
{
    std::vector<uint8_t> copy(bytes);
    CMemFile file(copy.empty() ? nullptr : copy.data(), UINT(copy.size()));
    CArchive ar(&file, CArchive::load, bufSize);
    read(ar);
}

// One object with its class, as the root of a stream.
inline std::vector<uint8_t> StoreObject(const CObject* object)
{
    return StoreBytes([&](CArchive& ar) { ar.WriteObject(object); });
}

// The object read from the bytes, which must be of class expected (or derived
// from it); archive errors pass to the caller.
inline CObject* LoadObject(const std::vector<uint8_t>& bytes, const CRuntimeClass* expected)
{
    CObject* object = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { object = ar.ReadObject(expected); });
    return object;
}

// True when loading the bytes fails with the framework's archive exception.
inline bool LoadFails(const std::vector<uint8_t>& bytes, const CRuntimeClass* expected);

// Whether f throws the framework exception E; the exception is deleted
// either way, and any other framework exception answers false.
template <class E, class F>
bool Throws(F f)
{
    try {
        f();
    } catch (E* e) {
        e->Delete();
        return true;
    } catch (CException* e) {
        e->Delete();
    }
    return false;
}

inline bool LoadFails(const std::vector<uint8_t>& bytes, const CRuntimeClass* expected)
{
    return Throws<CArchiveException>([&] { delete LoadObject(bytes, expected); });
}

} // namespace testsupport
