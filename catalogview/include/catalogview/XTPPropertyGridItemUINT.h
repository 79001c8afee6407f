// CXTPPropertyGridItemUINT: a number item of the symbol properties grids
// holding a 32-bit unsigned value (a glyph code).
#pragma once

#include "catalogview/CatalogviewExport.h"
#include "catalogview/NumberGridItem.h"

class CATALOGVIEW_API CXTPPropertyGridItemUINT : public CNumberGridItemT<UINT> {
    DECLARE_DYNAMIC(CXTPPropertyGridItemUINT)
public:
    using CNumberGridItemT<UINT>::CNumberGridItemT;
};
