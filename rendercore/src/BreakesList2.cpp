#include "rendercore/BreakesList2.h"

#include "IndexText2Geometry.h"
#include "rendercore/BasicText2.h"

CBreakesList2::~CBreakesList2()
{
    delete m_pFirst;
    RenderCore::DeleteChain(m_pNext);
}

void CBreakesList2::AddPiece(CBasicText2* piece)
{
    if (m_pLast)
        m_pLast->m_pNext = piece;
    else
        m_pFirst = piece;
    m_pLast = piece;
}
