// Stored classes of the archive fuzzer: object graphs with shared and owned
// references, strings, counts and collections.
#include "ArchiveFuzzClasses.h"

#include <vector>

#include "framework/Framework.h"

namespace Fuzz {

// Takes ownership of a reference read from the archive unless it was a back
// reference (an object someone else already holds).
template <class T> bool Owns(CArchive& ar, T* p)
{
    return p && !ar.LastObjectWasBackReference();
}

// Every place expects this base, so framework collections (which do not own
// what they hold) cannot turn up where an owner is expected.
class CFuzzBase : public CObject {
    DECLARE_DYNAMIC(CFuzzBase)
};

class CFuzzNode : public CFuzzBase {
    DECLARE_SERIAL(CFuzzNode)
public:
    ~CFuzzNode() override
    {
        if (ownsChild)
            delete child;
        if (ownsLink)
            delete link;
        for (INT_PTR i = 0; i < items.GetSize(); ++i) {
            if (ownsItem[size_t(i)])
                delete items[i];
        }
    }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            return;
        ar >> name >> value;
        // An owned child must be new here: a back reference would make a cycle.
        CFuzzNode* c = nullptr;
        ar >> c;
        if (c && ar.LastObjectWasBackReference())
            AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
        child = c;
        ownsChild = c != nullptr;
        link = ar.ReadObject(RUNTIME_CLASS(CFuzzBase));
        ownsLink = Owns(ar, link);
        tags.Serialize(ar);
        DWORD_PTR n = ar.ReadItemCount(2);
        for (DWORD_PTR i = 0; i < n; ++i) {
            CObject* p = ar.ReadObject(RUNTIME_CLASS(CFuzzBase));
            ownsItem.push_back(Owns(ar, p));
            items.Add(p);
        }
    }

    CString name;
    DWORD value = 0;
    CFuzzNode* child = nullptr;
    bool ownsChild = false;
    CObject* link = nullptr;
    bool ownsLink = false;
    CStringArray tags;
    CObArray items;
    std::vector<bool> ownsItem;
};

class CFuzzDerived : public CFuzzNode {
    DECLARE_SERIAL(CFuzzDerived)
public:
    void Serialize(CArchive& ar) override
    {
        CFuzzNode::Serialize(ar);
        if (ar.IsLoading())
            ar >> extra;
    }
    WORD extra = 0;
};

// Versionable: schema 2 adds a text.
class CFuzzLeaf : public CFuzzBase {
    DECLARE_SERIAL(CFuzzLeaf)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            return;
        ar >> value;
        if (ar.GetObjectSchema() >= 2)
            ar >> text;
    }
    DWORD value = 0;
    CString text;
};

} // namespace Fuzz

IMPLEMENT_DYNAMIC(Fuzz::CFuzzBase, CObject)
IMPLEMENT_SERIAL(Fuzz::CFuzzNode, Fuzz::CFuzzBase, 1)
IMPLEMENT_SERIAL(Fuzz::CFuzzDerived, Fuzz::CFuzzNode, 1)
IMPLEMENT_SERIAL(Fuzz::CFuzzLeaf, Fuzz::CFuzzBase, VERSIONABLE_SCHEMA | 2)

namespace {

void ReadArchive(CArchive& ar, std::vector<CObject*>& owned)
{
    DWORD_PTR n = ar.ReadItemCount(2);
    for (DWORD_PTR i = 0; i < n; ++i) {
        CObject* p = ar.ReadObject(RUNTIME_CLASS(Fuzz::CFuzzBase));
        if (p && !ar.LastObjectWasBackReference())
            owned.push_back(p);
    }
    CString s;
    ar >> s;
    CStringList list;
    list.Serialize(ar);
    CMapStringToString map;
    map.Serialize(ar);
}

} // namespace

bool ReadFuzzArchive(const BYTE* data, size_t size)
{
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.empty() ? nullptr : bytes.data(), UINT(bytes.size()));
    std::vector<CObject*> owned;
    bool complete = false;
    try {
        CArchive ar(&file, CArchive::load, 512);
        ReadArchive(ar, owned);
        complete = ar.GetBytesLeft() == 0;
    } catch (CException* e) {
        e->Delete();
    }
    for (CObject* p : owned)
        delete p;
    return complete;
}
