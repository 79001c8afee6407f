/*
 * Builds and tears down pieces of text, each owning its font, its two script chains and the piece
 * after it, while the parent link is not deleted.
 */
#include "AvBasicText.h"

namespace nomra32av {

CAvBasicText::CAvBasicText(CAvBasicText* parent, const CString& text, bool italic, bool bold)
    : m_bBold(bold ? 1 : 0), m_bItalic(italic ? 1 : 0), m_strText(text), m_pParent(parent)
{
}

CAvBasicText::~CAvBasicText()
{
    SetFont(nullptr);
    delete m_pSuperscript;
    delete m_pSubscript;
    // The following pieces one after the other, so a long line does not nest destructors.
    CAvBasicText* next = m_pNext;
    m_pNext = nullptr;
    while (next) {
        CAvBasicText* after = next->m_pNext;
        // Unhooked first, or the destructor of next would delete after as well and the loop would
        // then use a freed piece.
        next->m_pNext = nullptr;
        delete next;
        next = after;
    }
}

const CString& CAvBasicText::StyleName() const
{
    if (m_bBold)
        return m_bItalic ? m_strBoldItalicStyle : m_strBoldStyle;
    return m_bItalic ? m_strItalicStyle : m_strNormalStyle;
}

void CAvBasicText::SetFont(HFONT font)
{
    if (m_hFont)
        ::DeleteObject(m_hFont);
    m_hFont = font;
}

} // namespace nomra32av
