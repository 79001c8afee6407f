// CXTPPropertyGridItemShort: a number item of the symbol properties grids
// holding a 16-bit signed value: a 16-bit field holding 65535 shows -1.
#pragma once

#include "catalogview/CatalogviewExport.h"
#include "catalogview/NumberGridItem.h"

class CATALOGVIEW_API CXTPPropertyGridItemShort : public CNumberGridItemT<short> {
    DECLARE_DYNAMIC(CXTPPropertyGridItemShort)
public:
    using CNumberGridItemT<short>::CNumberGridItemT;
};
