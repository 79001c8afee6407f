// Maps with the framework's interface over std::map: iteration runs in key
// order, so output made from a map is the same on every run.
#pragma once

#include <map>

#include "framework/SerializeElements.h"

// Wraps std::map in a lookup and iteration interface based on POSITION. Arguments of type ARG_KEY
// are converted to KEY before each search, so string maps accept a plain LPCTSTR. A POSITION is
// the address of an entry's key/value pair, which std::map keeps in place until that entry is
// erased; inserting others does not disturb it. Iteration starts at GetStartPosition and repeats
// GetNextAssoc until the position is null. The classes below fix the key and value types.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
    typedef std::map<KEY, VALUE> Map;

public:
    // The hash-table sizes are accepted for compatibility.
    explicit CMap(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    ~CMap() override = default;

    INT_PTR GetCount() const { return INT_PTR(m_map.size()); }
    INT_PTR GetSize() const { return GetCount(); }
    bool IsEmpty() const { return m_map.empty(); }
    // A fixed answer: there is no hash table, and InitHashTable changes nothing.
    UINT GetHashTableSize() const { return 17; }
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE) { (void)nHashSize; (void)bAllocNow; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        // On a miss rValue is left untouched, and unlike operator[] nothing is inserted.
        auto it = m_map.find(KEY(key));
        if (it == m_map.end())
            return FALSE;
        rValue = it->second;
        return TRUE;
    }
    // A missing key is inserted with a value-initialised value (null for a pointer, 0 for a WORD),
    // so even reading through this can raise the count.
    VALUE& operator[](ARG_KEY key) { return m_map[KEY(key)]; }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { m_map[KEY(key)] = newValue; }
    BOOL RemoveKey(ARG_KEY key) { return m_map.erase(KEY(key)) ? TRUE : FALSE; }
    void RemoveAll() { m_map.clear(); }

    // Null when the map is empty.
    POSITION GetStartPosition() const { return m_map.empty() ? nullptr : Pos(m_map.begin()); }
    // Gives the entry at pos and moves pos to the next one (null after the last).
    void GetNextAssoc(POSITION& pos, KEY& rKey, VALUE& rValue) const
    {
        if (!pos || pos == BEFORE_START_POSITION)
            AfxThrowInvalidArgException();
        const auto* entry = reinterpret_cast<const typename Map::value_type*>(pos);
        // The position holds only the entry's address, so a search by its key recovers an iterator
        // that can be advanced. The entry must still exist, since its key is read here.
        auto it = m_map.find(entry->first);
        if (it == m_map.end())
            AfxThrowInvalidArgException();
        rKey = it->first;
        rValue = it->second;
        // Advances before returning, so the caller may remove the key just received and carry on
        // with pos.
        ++it;
        pos = it == m_map.end() ? nullptr : Pos(it);
    }

    // Count, then key and value of each entry.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar.WriteCount(DWORD_PTR(m_map.size()));
            for (auto& entry : m_map) {
                // Keys inside the map are const, so a modifiable copy is handed to
                // SerializeElements.
                KEY key = entry.first;
                SerializeElements<KEY>(ar, &key, 1);
                SerializeElements<VALUE>(ar, &entry.second, 1);
            }
            return;
        }
        // Loading replaces the old contents, whereas CList appends.
        m_map.clear();
        DWORD_PTR n = ar.ReadItemCount(AfxMinStoredSize<KEY>() + AfxMinStoredSize<VALUE>());
        for (DWORD_PTR i = 0; i < n; ++i) {
            KEY key{};
            VALUE value{};
            SerializeElements<KEY>(ar, &key, 1);
            SerializeElements<VALUE>(ar, &value, 1);
            // If a key occurs twice in the archive, the later value wins and the map ends with
            // fewer than n entries.
            m_map[key] = value;
        }
    }

protected:
    static POSITION Pos(typename Map::const_iterator it)
    {
        // Dropping const only makes the address fit a POSITION; GetNextAssoc reads it back as
        // const.
        return reinterpret_cast<POSITION>(const_cast<typename Map::value_type*>(&*it));
    }

    Map m_map;
};

// Keys compare as CString values, not by the address of the argument. The pointers stored are not
// owned: RemoveKey and RemoveAll do not delete what they point to.
class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    explicit CMapStringToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

// Stored as count + (string, object reference) pairs.
class CMapStringToOb : public CMap<CString, LPCTSTR, CObject*, CObject*> {
    DECLARE_SERIAL(CMapStringToOb)
public:
    explicit CMapStringToOb(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
    void Serialize(CArchive& ar) override;
};

// Uses the inherited Serialize: the count, then a key string and a value string for each entry.
class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR> {
    DECLARE_SERIAL(CMapStringToString)
public:
    explicit CMapStringToString(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    explicit CMapWordToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

// Objects are not owned. With only DECLARE_DYNAMIC the class has no CreateObject, unlike
// CMapStringToOb.
class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*> {
    DECLARE_DYNAMIC(CMapWordToOb)
public:
    explicit CMapWordToOb(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

// Keys compare as pointers, so equal contents at two addresses make two entries.
class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    explicit CMapPtrToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapPtrToWord : public CMap<void*, void*, WORD, WORD> {
    DECLARE_DYNAMIC(CMapPtrToWord)
public:
    explicit CMapPtrToWord(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
