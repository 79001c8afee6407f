/*
 * Fills and copies field descriptors; the constructors and the assignment all go through the two
 * Set overloads, which keep the name NUL-terminated.
 */
#include "dbfaccess/DbfField.h"

#include <cstring>

CDbfField::CDbfField()
{
    Set(nullptr, 0, 0, 0, 0);
}

CDbfField::CDbfField(const char* name, char type, int length, int decimals, int offset)
{
    Set(name, type, length, decimals, offset);
}

CDbfField::CDbfField(const CDbfField& other)
{
    Set(other);
}

CDbfField& CDbfField::operator=(const CDbfField& other)
{
    Set(other);
    return *this;
}

CDbfField::~CDbfField()
{
}

void CDbfField::Set(const char* name, char type, int length, int decimals, int offset)
{
    // Zeroing all 12 bytes and copying at most 11 leaves a final NUL.
    std::memset(m_szName, 0, sizeof m_szName);
    if (name)
        std::strncpy(m_szName, name, sizeof m_szName - 1);
    m_chType = type;
    m_nLength = length;
    m_nDecimals = decimals;
    m_nOffset = offset;
}

void CDbfField::Set(const CDbfField& other)
{
    // memcpy must not be given overlapping memory, so self-assignment stops here.
    if (&other == this)
        return;
    std::memcpy(m_szName, other.m_szName, sizeof m_szName);
    m_szName[sizeof m_szName - 1] = '\0';
    m_chType = other.m_chType;
    m_nLength = other.m_nLength;
    m_nDecimals = other.m_nDecimals;
    m_nOffset = other.m_nOffset;
}
