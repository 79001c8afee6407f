/*
 * Holds the common data of a catalog entry and gives it searching, copying and storing. Walked
 * through GetFirstSubItem and GetNextSubItem, a plain item yields itself once and then null, so it
 * can be treated like an entry with several items.
 */
#include "nomralib32/catalogs/CtlgItem.h"

#include <climits>

#include "catalogs/CtlgText.h"
#include "framework/Archive.h"

namespace Nomra {

IMPLEMENT_SERIAL(CCtlgItem, CObject, 1)

CCtlgItem::CCtlgItem() = default;

CCtlgItem::CCtlgItem(UINT code, BYTE kind, BYTE level, CString name, CString comment)
    : m_nCode(code), m_nKind(kind), m_nLevel(level), m_strName(name), m_strComment(comment)
{
}

CCtlgItem::CCtlgItem(const CCtlgItem& other) : CObject()
{
    *this = other;
}

CCtlgItem& CCtlgItem::operator=(const CCtlgItem& other)
{
    m_nCode = other.m_nCode;
    m_nKind = other.m_nKind;
    m_nLevel = other.m_nLevel;
    m_strName = other.m_strName;
    m_strComment = other.m_strComment;
    m_dwData = other.m_dwData;
    return *this;
}

CCtlgItem::~CCtlgItem() = default;

CCtlgItem* CCtlgItem::GetNextSubItem()
{
    return nullptr;
}

CCtlgItem* CCtlgItem::GetFirstSubItem()
{
    return this;
}

// The exact flag governs the name alone; a comment is searched for the text as a part even when
// exact is set.
bool CCtlgItem::TextMatches(const CString& text, const CString& name, const CString& comment,
                            bool inComment, bool matchCase, bool exact)
{
    if (exact ? ctlgtext::Equal(name, text, matchCase) : ctlgtext::Contains(name, text, matchCase))
        return true;
    return inComment && ctlgtext::Contains(comment, text, matchCase);
}

// Answers the item's code on a match and 0 otherwise. A number taken from the text is tried first:
// if it is 125 and so is the code, the name is not looked at.
int CCtlgItem::Find(CString text, bool inComment, bool matchCase, bool exact)
{
    const LONG number = ctlgtext::LeadingNumber(text);
    // Testing for a positive number before the cast keeps a negative one from turning into a large
    // unsigned code.
    if (number > 0 && UINT(number) == m_nCode)
        return int(m_nCode);
    if (TextMatches(text, m_strName, m_strComment, inComment, matchCase, exact))
        return int(m_nCode);
    return 0;
}

void CCtlgItem::GetShortDsc(CString& out)
{
    out = m_strName;
}

CCtlgItem* CCtlgItem::Clone() const
{
    return new CCtlgItem(*this);
}

void CCtlgItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The level is stored before the kind, the reverse of the constructor's order; reading has
        // to follow the same sequence.
        ar << DWORD(m_nCode) << m_nLevel << m_nKind << m_strName << m_strComment << m_dwData;
    } else {
        DWORD code = 0;
        ar >> code >> m_nLevel >> m_nKind >> m_strName >> m_strComment >> m_dwData;
        m_nCode = code;
    }
}

} // namespace Nomra
