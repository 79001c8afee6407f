// Stand-in for the framework's string collections while they are not in the
// framework: the part of CStringList and CStringArray the library uses. Built
// only when platform/framework has no Collections.h.
#pragma once

#include <vector>

#include "framework/CString.h"

// Only declared: a POSITION is never dereferenced, it carries an element's index as a pointer
// value.
struct __POSITION;
typedef __POSITION* POSITION;

class CStringList {
public:
    INT_PTR GetCount() const { return INT_PTR(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    // The list must not be empty.
    const CString& GetHead() const { return m_items.front(); }
    POSITION AddTail(const CString& s)
    {
        m_items.push_back(s);
        return ToPos(m_items.size() - 1);
    }
    void AddTail(const CStringList* other) { m_items.insert(m_items.end(), other->m_items.begin(), other->m_items.end()); }
    void RemoveAll() { m_items.clear(); }
    POSITION GetHeadPosition() const { return m_items.empty() ? nullptr : ToPos(0); }
    // Returns the element at pos and moves pos to the following one, or to null after the last.
    // With two elements pos goes from 1 to 2 to null. A null pos must not be passed in, since it
    // stands for no index.
    const CString& GetNext(POSITION& pos) const
    {
        const size_t i = FromPos(pos);
        pos = i + 1 < m_items.size() ? ToPos(i + 1) : nullptr;
        return m_items[i];
    }
    POSITION Find(const CString& s) const
    {
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i] == s)
                return ToPos(i);
        }
        return nullptr;
    }
    // Later elements move down by one, so positions held for them no longer name the same
    // elements.
    void RemoveAt(POSITION pos) { m_items.erase(m_items.begin() + std::ptrdiff_t(FromPos(pos))); }

private:
    // Stores the index plus one, because index 0 would otherwise equal the null that means no
    // position. Element 0 becomes 1, and FromPos turns 1 back into 0.
    static POSITION ToPos(size_t i) { return reinterpret_cast<POSITION>(i + 1); }
    static size_t FromPos(POSITION p) { return reinterpret_cast<size_t>(p) - 1; }
    std::vector<CString> m_items;
};

class CStringArray {
public:
    INT_PTR GetSize() const { return INT_PTR(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    INT_PTR Add(const CString& s)
    {
        m_items.push_back(s);
        return INT_PTR(m_items.size() - 1);
    }
    const CString& operator[](INT_PTR i) const { return m_items[size_t(i)]; }
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<CString> m_items;
};
