// Small stored classes for the archive tests, and byte helpers.
#pragma once

#include <set>
#include <vector>

#include "framework/Archive.h"
#include "framework/MemFile.h"
#include "testsupport/ArchiveBytes.h"

namespace FwTest {

// Counts live objects so that every test can free what it read and check
// that a failed read left nothing behind.
class CCounted : public CObject {
    DECLARE_DYNAMIC(CCounted)
public:
    CCounted() { Live().insert(this); }
    ~CCounted() override { Live().erase(this); }
    static std::set<CCounted*>& Live();
    static void DeleteAll();
};

// A leaf: one DWORD. Archive name "CLeaf", schema 1.
class CLeaf : public CCounted {
    DECLARE_SERIAL(CLeaf)
public:
    DWORD value = 0;
    void Serialize(CArchive& ar) override;
};

// A node: name, two references (not owned), archive name "CNode", schema 1.
class CNode : public CCounted {
    DECLARE_SERIAL(CNode)
public:
    CString name;
    CObject* left = nullptr;
    CObject* right = nullptr;
    void Serialize(CArchive& ar) override;
};

// Derived from CNode, archive name "CSubNode".
class CSubNode : public CNode {
    DECLARE_SERIAL(CSubNode)
public:
    WORD extra = 0;
    void Serialize(CArchive& ar) override;
};

// Versionable, schema 3: records a leaf reference first, then asks its schema;
// schema 2 and above add a DWORD.
class CVersioned : public CCounted {
    DECLARE_SERIAL(CVersioned)
public:
    CObject* inner = nullptr;
    UINT schemaSeen = 0;
    DWORD added = 0;
    void Serialize(CArchive& ar) override;
};

// Dynamic only: not creatable, not stored.
class CPlain : public CObject {
    DECLARE_DYNAMIC(CPlain)
};

} // namespace FwTest

typedef std::vector<BYTE> Bytes;

// Little-endian pieces for building expected bytes.
inline void Put(Bytes& b, std::initializer_list<int> bytes)
{
    for (int v : bytes)
        b.push_back(BYTE(v));
}
inline void PutWord(Bytes& b, WORD w) { Put(b, {w & 0xFF, w >> 8}); }
inline void PutDword(Bytes& b, DWORD d) { Put(b, {int(d & 0xFF), int((d >> 8) & 0xFF), int((d >> 16) & 0xFF), int(d >> 24)}); }
inline void PutName(Bytes& b, const char* name, WORD schema)
{
    PutWord(b, 0xFFFF);
    PutWord(b, schema);
    PutWord(b, WORD(strlen(name)));
    for (const char* p = name; *p; ++p)
        b.push_back(BYTE(*p));
}

using testsupport::LoadBytes;
using testsupport::StoreBytes;

// The cause of the archive exception that `read` throws, -1 when none.
template <class F> int LoadCause(const Bytes& bytes, F read, int bufSize = 4096)
{
    try {
        LoadBytes(bytes, read, bufSize);
    } catch (CArchiveException* e) {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    } catch (CException* e) {
        e->Delete();
        return -2;
    }
    return -1;
}
