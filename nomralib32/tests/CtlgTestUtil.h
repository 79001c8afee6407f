// Helpers of the catalog tests: a byte builder for golden records straight
// from the archive encoding, and loading and saving through memory files.
#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include "framework/Archive.h"
#include "framework/Exception.h"
#include "framework/MemFile.h"
#include "nomralib32/catalogs/CtlgTree.h"

namespace ctlgtest {

typedef std::vector<BYTE> Bytes;

class ByteBuilder {
public:
    ByteBuilder& u8(unsigned v) { b.push_back(BYTE(v)); return *this; }
    ByteBuilder& u16(unsigned v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
    ByteBuilder& u32(DWORD v) { return u16(v & 0xFFFF).u16(v >> 16); }
    ByteBuilder& count(DWORD n) { return n < 0xFFFF ? u16(n) : u16(0xFFFF).u32(n); }
    ByteBuilder& str(const char* s)
    {
        const size_t n = std::strlen(s);
        if (n < 0xFF)
            u8(unsigned(n));
        else if (n < 0xFFFE)
            u8(0xFF).u16(unsigned(n));
        else
            u8(0xFF).u16(0xFFFF).u32(DWORD(n));
        b.insert(b.end(), s, s + n);
        return *this;
    }
    // A reference to an object of a class new in the stream.
    ByteBuilder& newClass(const char* name, unsigned schema = 1)
    {
        u16(0xFFFF).u16(schema).u16(unsigned(std::strlen(name)));
        b.insert(b.end(), name, name + std::strlen(name));
        return *this;
    }
    ByteBuilder& knownClass(unsigned classIndex) { return u16(0x8000 | classIndex); }
    ByteBuilder& backRef(unsigned objectIndex) { return u16(objectIndex); }
    ByteBuilder& null() { return u16(0); }
    // The record of a catalog item: code, level, kind, name, comment, word.
    ByteBuilder& item(DWORD code, unsigned level, unsigned kind, const char* name,
                      const char* comment = "", DWORD data = 0)
    {
        return u32(code).u8(level).u8(kind).str(name).str(comment).u32(data);
    }
    ByteBuilder& append(const Bytes& more)
    {
        b.insert(b.end(), more.begin(), more.end());
        return *this;
    }

    Bytes b;
};

// Reads a catalog stream as the library does: the tree record, then the
// references resolved. Archive errors pass to the caller.
// Whether f throws the framework exception E (thrown by pointer); the
// exception is deleted either way.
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
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
        ar.Close();
    }
    Bytes out(size_t(file.GetLength()));
    file.SeekToBegin();
    if (!out.empty())
        file.Read(out.data(), UINT(out.size()));
    return out;
}

} // namespace ctlgtest
