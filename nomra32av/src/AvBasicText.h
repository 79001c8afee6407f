// CAvBasicText: one piece of an index text laid out for the GIS host. Pieces of
// one line follow each other through the next links; a piece's superscript and
// subscript pieces start chains of their own.
#pragma once

#include "framework/CString.h"
#include "framework/Object.h"
#include "gdi/Gdi.h"

namespace nomra32av {

class CAvBasicText : public CObject {
public:
    CAvBasicText(CAvBasicText* parent, const CString& text, bool italic, bool bold);
    // Deletes the font, then the superscript, the subscript and the next pieces.
    ~CAvBasicText() override;
    CAvBasicText(const CAvBasicText&) = delete;
    CAvBasicText& operator=(const CAvBasicText&) = delete;

    // The style name of the face for the piece's bold and italic flags.
    const CString& StyleName() const;
    // Replaces the font (the previous one is deleted); takes font over.
    void SetFont(HFONT font);

    CString m_strFace;
    BYTE m_bBold = 0;
    BYTE m_bItalic = 0;
    CString m_strText;
    CAvBasicText* m_pNext = nullptr;
    CAvBasicText* m_pSuperscript = nullptr;
    CAvBasicText* m_pSubscript = nullptr;
    CAvBasicText* m_pParent = nullptr;
    HFONT m_hFont = nullptr;
    float m_fSize = 0.0f;  // font height in 0.01 mm
    int32_t m_nAscent = 0;
    int32_t m_nDescent = 0;
    // Style names of the face: normal, italic, bold, bold italic.
    CString m_strNormalStyle, m_strItalicStyle, m_strBoldStyle, m_strBoldItalicStyle;
};

} // namespace nomra32av
