// CBreakesList: one unbreakable unit of a first-generation index text cut for
// line breaking: its pieces (copies of node text, chained from first to last),
// the next unit, and the unit's extent (left, top above the baseline, right,
// bottom below it).
#pragma once

#include "gdi/Gdi.h"
#include "rendercore/RenderCoreApi.h"

class CBasicText;

class RENDERCORE_API CBreakesList {
public:
    CBreakesList() = default;
    // Destroys the pieces (not the children they borrow) and the following units.
    ~CBreakesList();
    CBreakesList(const CBreakesList&) = delete;
    CBreakesList& operator=(const CBreakesList&) = delete;

    // Appends a piece to the unit's chain.
    void Add(CBasicText* piece);

    CBasicText* m_pFirst = nullptr;
    CBasicText* m_pLast = nullptr;
    CBreakesList* m_pNext = nullptr;
    bool m_bClosed = false;
    RECT m_rcExtent{0, 0, 0, 0};
};
