/*
 * Keeps the type tag and the owned string in step when clearing and destroying.
 */
#include "dbfaccess/DBVariant.h"

CDBVariant::CDBVariant() : m_dwType(DBVT_NULL), m_dblVal(0.0)
{
}

CDBVariant::~CDBVariant()
{
    Clear();
}

void CDBVariant::Clear()
{
    if (m_dwType == DBVT_STRING)
        delete m_pstring;
    m_dwType = DBVT_NULL;
    m_dblVal = 0.0;
}
