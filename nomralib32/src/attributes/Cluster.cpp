#include "nomralib32/attributes/Cluster.h"

#include "nomralib32/attributes/Position.h"
#include "rendercore/BasicText3.h"

namespace Attribute {

IMPLEMENT_SERIAL(Attribute::Cluster, CObject, 1)

Cluster::Cluster() : Cluster(nullptr, nullptr)
{
}

Cluster::Cluster(CBasicText3* text, const Position* position)
    : m_dwFlags(0), m_pText(text), m_pPosition(position), m_pNext(nullptr), m_bOwnsPosition(false)
{
}

Cluster::~Cluster()
{
    delete m_pText;
    if (m_bOwnsPosition)
        delete m_pPosition;
    // Unlinked one by one, so a long chain does not recurse.
    Cluster* next = m_pNext;
    while (next) {
        Cluster* after = next->m_pNext;
        next->m_pNext = nullptr;
        delete next;
        next = after;
    }
}

void Cluster::Append(Cluster* chain)
{
    Cluster* last = this;
    while (last->m_pNext)
        last = last->m_pNext;
    last->m_pNext = chain;
}

Cluster* Cluster::Clone() const
{
    CBasicText3* text = m_pText ? new CBasicText3(m_pText->GetText()) : nullptr;
    return new Cluster(text, m_pPosition);
}

} // namespace Attribute
