// Reading the stored records of second-generation index text: owned children
// and a bound on how deeply records nest.
#pragma once

#include "framework/Archive.h"

class CBasicText2;

namespace RenderCore {

// Counts one level of nested records while it lives; a record nested deeper
// than the bound is refused with an archive exception.
class IndexText2LoadDepth {
public:
    explicit IndexText2LoadDepth(CArchive& ar);
    ~IndexText2LoadDepth();
    IndexText2LoadDepth(const IndexText2LoadDepth&) = delete;
    IndexText2LoadDepth& operator=(const IndexText2LoadDepth&) = delete;
};

// An owned child (null allowed): a new object, never one read before, which
// would share a node between two owners or close a loop.
CBasicText2* ReadIndexText2Child(CArchive& ar);

} // namespace RenderCore
