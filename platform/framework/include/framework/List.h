// Doubly linked lists with the framework's POSITION interface. A POSITION
// is a node of its list and stays valid until that node is removed. Asking
// an empty list for its head or tail, or passing a null POSITION, throws
// CInvalidArgException*.
#pragma once

#include "framework/SerializeElements.h"

// Owns its nodes but not what pointer elements refer to: removing a CObject* frees the node and
// leaves the object alone. Insertions end in LinkBefore and removals in Unlink, which keep both
// ends and the count in step. Copying is disabled because two lists would then delete the same
// nodes.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
    // A null prev marks the head and a null next the tail.
    struct Node {
        Node* next;
        Node* prev;
        TYPE data;
    };

public:
    // nBlockSize is accepted for compatibility.
    explicit CList(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    ~CList() override { RemoveAll(); }
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return NonEmpty(m_pHead)->data; }
    const TYPE& GetHead() const { return NonEmpty(m_pHead)->data; }
    TYPE& GetTail() { return NonEmpty(m_pTail)->data; }
    const TYPE& GetTail() const { return NonEmpty(m_pTail)->data; }

    TYPE RemoveHead()
    {
        Node* n = NonEmpty(m_pHead);
        // The value is copied out first because Unlink deletes the node that holds it.
        TYPE v = n->data;
        Unlink(n);
        return v;
    }
    TYPE RemoveTail()
    {
        Node* n = NonEmpty(m_pTail);
        TYPE v = n->data;
        Unlink(n);
        return v;
    }

    POSITION AddHead(ARG_TYPE v) { return Pos(LinkBefore(m_pHead, v)); }
    POSITION AddTail(ARG_TYPE v) { return Pos(LinkBefore(nullptr, v)); }
    void AddHead(const CList* pNewList)
    {
        if (!pNewList)
            AfxThrowInvalidArgException();
        // Walks the source backwards so its order survives: putting another list [1, 2] before [3]
        // gives [2, 3], then [1, 2, 3].
        for (Node* n = pNewList->m_pTail; n; n = n->prev)
            AddHead(n->data);
    }
    void AddTail(const CList* pNewList)
    {
        if (!pNewList)
            AfxThrowInvalidArgException();
        // The old end is noted before the loop because each AddTail moves m_pTail. Adding [1, 2]
        // to itself copies 1 and 2, stops at the old 2 and leaves [1, 2, 1, 2].
        Node* last = pNewList->m_pTail;
        for (Node* n = pNewList->m_pHead; n; n = n->next) {
            AddTail(n->data);
            if (n == last)
                break; // adding a list to itself stops at its old end
        }
    }
    void RemoveAll()
    {
        while (m_pHead)
            Unlink(m_pHead);
    }

    POSITION GetHeadPosition() const { return Pos(m_pHead); }
    POSITION GetTailPosition() const { return Pos(m_pTail); }
    // Returns the element at pos and moves pos on, to null after the last one, so a loop can run
    // while pos is non-null. To remove the element just returned, keep a copy of pos from before
    // the call.
    TYPE& GetNext(POSITION& pos)
    {
        Node* n = At(pos);
        pos = Pos(n->next);
        return n->data;
    }
    const TYPE& GetNext(POSITION& pos) const
    {
        Node* n = At(pos);
        pos = Pos(n->next);
        return n->data;
    }
    TYPE& GetPrev(POSITION& pos)
    {
        Node* n = At(pos);
        pos = Pos(n->prev);
        return n->data;
    }
    const TYPE& GetPrev(POSITION& pos) const
    {
        Node* n = At(pos);
        pos = Pos(n->prev);
        return n->data;
    }
    TYPE& GetAt(POSITION pos) { return At(pos)->data; }
    const TYPE& GetAt(POSITION pos) const { return At(pos)->data; }
    void SetAt(POSITION pos, ARG_TYPE v) { At(pos)->data = v; }
    void RemoveAt(POSITION pos) { Unlink(At(pos)); }
    POSITION InsertBefore(POSITION pos, ARG_TYPE v)
    {
        return pos ? Pos(LinkBefore(At(pos), v)) : AddHead(v);
    }
    POSITION InsertAfter(POSITION pos, ARG_TYPE v)
    {
        // After the tail, next is null, which LinkBefore takes as "append". A null pos also
        // appends, whereas InsertBefore with a null pos prepends.
        return pos ? Pos(LinkBefore(At(pos)->next, v)) : AddTail(v);
    }

    // The first element equal to v after startAfter (from the head when null).
    POSITION Find(ARG_TYPE v, POSITION startAfter = nullptr) const
    {
        // Passing the previous result back in finds the next match: in [5, 7, 5], searching for 5
        // gives the first node, then the third, then null.
        for (Node* n = startAfter ? At(startAfter)->next : m_pHead; n; n = n->next) {
            if (n->data == v)
                return Pos(n);
        }
        return nullptr;
    }
    // The position of the element at a 0-based index, null outside the list.
    POSITION FindIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        Node* n = m_pHead;
        while (nIndex-- > 0)
            n = n->next;
        return Pos(n);
    }

    // Count, then the elements.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar.WriteCount(DWORD_PTR(m_nCount));
            for (Node* n = m_pHead; n; n = n->next)
                SerializeElements<TYPE>(ar, &n->data, 1);
            return;
        }
        // The count is checked against the bytes left before any node is made. Loaded elements are
        // appended to those already here, and if a later one throws, the earlier ones stay in the
        // list.
        DWORD_PTR count = ar.ReadItemCount(AfxMinStoredSize<TYPE>());
        for (DWORD_PTR i = 0; i < count; ++i) {
            // The braces zero plain numbers and pointers before the element is read.
            TYPE item{};
            SerializeElements<TYPE>(ar, &item, 1);
            AddTail(item);
        }
    }

private:
    static POSITION Pos(Node* n) { return reinterpret_cast<POSITION>(n); }
    // Rejects only null and BEFORE_START_POSITION. Any other value is cast straight to a node, so
    // it must come from this list and its node must not have been removed.
    static Node* At(POSITION pos)
    {
        if (!pos || pos == BEFORE_START_POSITION)
            AfxThrowInvalidArgException();
        return reinterpret_cast<Node*>(pos);
    }
    static Node* NonEmpty(Node* n)
    {
        if (!n)
            AfxThrowInvalidArgException();
        return n;
    }
    // Links a new node before `next` (at the tail when null).
    Node* LinkBefore(Node* next, ARG_TYPE v)
    {
        Node* prev = next ? next->prev : m_pTail;
        // The node is built before any link changes, so a throwing allocation or element copy
        // leaves the list as it was.
        Node* n = new Node{next, prev, TYPE(v)};
        (prev ? prev->next : m_pHead) = n;
        (next ? next->prev : m_pTail) = n;
        ++m_nCount;
        return n;
    }
    // A missing neighbour means the list's own end pointer is updated instead; removing the sole
    // node sets both to null. The node is gone on return, so callers read what they need from it
    // first.
    void Unlink(Node* n)
    {
        (n->prev ? n->prev->next : m_pHead) = n->next;
        (n->next ? n->next->prev : m_pTail) = n->prev;
        --m_nCount;
        delete n;
    }

    Node* m_pHead = nullptr;
    Node* m_pTail = nullptr;
    INT_PTR m_nCount = 0;
};

// Stored as count + strings.
class CStringList : public CList<CString, const CString&> {
    DECLARE_SERIAL(CStringList)
public:
    explicit CStringList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
    // Declaring these names hides the base overloads, hence the repeated CString and list forms of
    // AddTail. AddHead has just the const char* form, which a CString reaches by conversion.
    POSITION AddTail(const CString& s) { return CList::AddTail(s); }
    POSITION AddHead(const char* s) { return CList::AddHead(CString(s)); }
    POSITION AddTail(const char* s) { return CList::AddTail(CString(s)); }
    void AddTail(const CStringList* l) { CList::AddTail(l); }
    POSITION Find(const char* s, POSITION startAfter = nullptr) const { return CList::Find(CString(s), startAfter); }
};

// Object pointers (not owned); stored as count + object references.
class CObList : public CList<CObject*, CObject*> {
    DECLARE_SERIAL(CObList)
public:
    explicit CObList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
    void Serialize(CArchive& ar) override;
};

// Declared dynamic rather than serial: it has run-time class information but cannot be created
// from an archive by class name.
class CPtrList : public CList<void*, void*> {
    DECLARE_DYNAMIC(CPtrList)
public:
    explicit CPtrList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};
