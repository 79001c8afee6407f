/*
 * Gives each layer pointer an integer id and finds the layer again from it. Two maps hold the
 * pairing in both directions, and a separate list says which ids count as valid, so Find refuses
 * an id that is still in the maps but no longer in the list.
 */
#include "LayerHandles.h"

#include <algorithm>
#include <limits>

namespace nomra32av {

int32_t CLayerHandles::Issue(Nomra::CVariantSymbol* layer)
{
    if (!layer)
        return 0;
    int32_t id = 0;
    const auto known = m_ids.find(layer);
    if (known != m_ids.end()) {
        id = known->second;
    } else {
        // Ids run out only after two thousand million layers; none is given twice.
        if (m_nextId == std::numeric_limits<int32_t>::max())
            return 0;
        id = m_nextId++;
        m_ids.emplace(layer, id);
        m_layers.emplace(id, layer);
    }
    if (std::find(m_issued.begin(), m_issued.end(), id) == m_issued.end())
        m_issued.push_back(id);
    return id;
}

Nomra::CVariantSymbol* CLayerHandles::Find(int32_t handle) const
{
    if (handle == 0 || std::find(m_issued.begin(), m_issued.end(), handle) == m_issued.end())
        return nullptr;
    const auto it = m_layers.find(handle);
    return it == m_layers.end() ? nullptr : it->second;
}

void CLayerHandles::Clear()
{
    // m_nextId is kept, so ids of a closed library do not come back for new layers.
    m_issued.clear();
    m_ids.clear();
    m_layers.clear();
}

} // namespace nomra32av
