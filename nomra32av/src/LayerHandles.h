// Layer handles handed to scripts: small integer ids in a table, never
// addresses. A layer keeps one id while its library is open; the ids issued
// for the current symbol are the valid ones. Ids are never used twice in one
// load, so a handle kept from an earlier symbol or library is refused.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace Nomra {
class CVariantSymbol;
}

namespace nomra32av {

class CLayerHandles {
public:
    // The layer's handle (0 for none), now valid; issued at most once in the list.
    int32_t Issue(Nomra::CVariantSymbol* layer);
    // The layer of a valid handle, else NULL.
    Nomra::CVariantSymbol* Find(int32_t handle) const;
    // The layer of a valid handle when it is of kind T, else NULL.
    template <class T>
    T* FindAs(int32_t handle) const
    {
        return dynamic_cast<T*>(Find(handle));
    }
    bool IsValid(int32_t handle) const { return Find(handle) != nullptr; }

    // Another symbol was taken: every handle issued so far stops being valid.
    void ResetIssued() { m_issued.clear(); }
    // The library is closed: its layers are forgotten with their ids.
    void Clear();

    const std::vector<int32_t>& Issued() const { return m_issued; }

private:
    std::map<Nomra::CVariantSymbol*, int32_t> m_ids;
    std::map<int32_t, Nomra::CVariantSymbol*> m_layers;
    // Issued since the last reset, in the order first issued; short, so it is searched in turn.
    std::vector<int32_t> m_issued;
    int32_t m_nextId = 1;
};

} // namespace nomra32av
