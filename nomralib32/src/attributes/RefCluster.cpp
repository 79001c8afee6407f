/*
 * Builds clusters that show a symbol instead of text: the base class gets a null text, while the
 * symbol and its code are kept here.
 */
#include "nomralib32/attributes/RefCluster.h"

namespace Attribute {

IMPLEMENT_SERIAL(Attribute::RefCluster, Attribute::Cluster, 1)

DWORD RefCluster::m_dwVersion = 1;

RefCluster::RefCluster() : RefCluster(nullptr, nullptr, 0)
{
}

RefCluster::RefCluster(const Position* position, Nomra::CSymbolInfo* symbol, UINT code)
    : Cluster(nullptr, position), m_pSymbol(symbol), m_nCode(code)
{
    m_dwFlags = flagReference;
}

// The copy shares the position and symbol pointers; m_pNext is not handed on.
Cluster* RefCluster::Clone() const
{
    return new RefCluster(m_pPosition, m_pSymbol, m_nCode);
}

} // namespace Attribute
