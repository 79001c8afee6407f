// The words of a second-generation index text broken at blanks: each word is a
// chain of pieces (copies of parts of the text's nodes) with its extent, and is
// complete when it ended with a blank or with raised or lowered text.
#pragma once

#include "gdi/Gdi.h"
#include "rendercore/RenderCoreApi.h"

class CBasicText2;

class RENDERCORE_API CBreakesList2 {
public:
    CBreakesList2() = default;
    // Deletes the pieces (whose shared trees were detached by NullChildren)
    // and the words after this one.
    ~CBreakesList2();
    CBreakesList2(const CBreakesList2&) = delete;
    CBreakesList2& operator=(const CBreakesList2&) = delete;

    // Appends a piece to this word's chain.
    void AddPiece(CBasicText2* piece);

    CBasicText2* m_pFirst = nullptr;   // owned
    CBasicText2* m_pLast = nullptr;
    RECT m_rect = {0, 0, 0, 0};
    bool m_bComplete = false;
    CBreakesList2* m_pNext = nullptr;  // owned
};
