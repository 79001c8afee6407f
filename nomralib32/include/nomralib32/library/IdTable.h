// A table of objects by id held as one vector sorted by id: lookups by binary
// search, iteration in ascending id order, one block of memory for the whole
// table. Entries are (id, object) pairs; the table does not own the objects.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/Types.h"

namespace Nomra {

template <class T>
class IdTable {
public:
    using value_type = std::pair<UINT, T*>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }
    void reserve(size_t n) { m_entries.reserve(n); }

    iterator find(UINT id)
    {
        auto it = LowerBound(id);
        return it != m_entries.end() && it->first == id ? it : m_entries.end();
    }
    const_iterator find(UINT id) const
    {
        auto it = std::lower_bound(m_entries.begin(), m_entries.end(), id, KeyLess());
        return it != m_entries.end() && it->first == id ? it : m_entries.end();
    }
    size_t count(UINT id) const { return find(id) == end() ? 0 : 1; }

    // Inserts unless the id is there; answers the entry and whether it is new.
    std::pair<iterator, bool> emplace(UINT id, T* object)
    {
        if (m_entries.empty() || m_entries.back().first < id) {
            m_entries.emplace_back(id, object);
            return {m_entries.end() - 1, true};
        }
        auto it = LowerBound(id);
        if (it != m_entries.end() && it->first == id)
            return {it, false};
        return {m_entries.emplace(it, id, object), true};
    }
    iterator erase(iterator it) { return m_entries.erase(it); }

    // For readers of stored tables: entries go in as they come, and Settle()
    // then sorts them, keeping the first entry of each id.
    void Append(UINT id, T* object) { m_entries.emplace_back(id, object); }
    void Settle()
    {
        auto less = [](const value_type& a, const value_type& b) { return a.first < b.first; };
        auto notAbove = [](const value_type& a, const value_type& b) { return !(a.first < b.first); };
        if (std::adjacent_find(m_entries.begin(), m_entries.end(), notAbove) == m_entries.end())
            return; // already strictly ascending, as tables are written
        std::stable_sort(m_entries.begin(), m_entries.end(), less);
        auto same = [](const value_type& a, const value_type& b) { return a.first == b.first; };
        m_entries.erase(std::unique(m_entries.begin(), m_entries.end(), same), m_entries.end());
    }

private:
    struct KeyLess {
        bool operator()(const value_type& entry, UINT id) const { return entry.first < id; }
    };
    iterator LowerBound(UINT id) { return std::lower_bound(m_entries.begin(), m_entries.end(), id, KeyLess()); }

    std::vector<value_type> m_entries;
};

} // namespace Nomra
