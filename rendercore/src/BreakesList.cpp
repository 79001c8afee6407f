#include "rendercore/BreakesList.h"

#include "rendercore/BasicText.h"

CBreakesList::~CBreakesList()
{
    // Pieces borrow their nodes' child trees: detach them before destroying.
    if (m_pFirst) {
        m_pFirst->DetachChildren();
        delete m_pFirst;
    }
    CBreakesList* next = m_pNext;
    m_pNext = nullptr;
    while (next) {
        CBreakesList* after = next->m_pNext;
        next->m_pNext = nullptr;
        delete next;
        next = after;
    }
}

void CBreakesList::Add(CBasicText* piece)
{
    if (m_pLast)
        m_pLast->m_pNext = piece;
    else
        m_pFirst = piece;
    m_pLast = piece;
}
