#include "rendercore/BreakesList2.h"

#include "rendercore/BasicText2.h"

CBreakesList2::~CBreakesList2()
{
    delete m_pFirst;
    // The words after this one, without one destructor call per word on the stack.
    CBreakesList2* next = m_pNext;
    m_pNext = nullptr;
    while (next) {
        CBreakesList2* after = next->m_pNext;
        next->m_pNext = nullptr;
        delete next;
        next = after;
    }
}

void CBreakesList2::AddPiece(CBasicText2* piece)
{
    if (m_pLast)
        m_pLast->m_pNext = piece;
    else
        m_pFirst = piece;
    m_pLast = piece;
}
