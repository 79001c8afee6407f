// Reading of the objects that attribute records own. Each of them belongs to
// exactly one place, so a back reference there (which would give an object
// two owners, or chain a value to itself) is a damaged stream. Value chains
// are read recursively; their depth is bounded.
#pragma once

#include "framework/Archive.h"

namespace Attribute {
namespace attrread {

// Longest chain of values that a stream may hold inside one record.
const int kMaxValueChain = 256;

// An object reference of that class that must be a new object or null.
CObject* ReadOwned(CArchive& ar, const CRuntimeClass* expected);

template <class T>
T* ReadOwned(CArchive& ar)
{
    return static_cast<T*>(ReadOwned(ar, RUNTIME_CLASS(T)));
}

// Counts the values being read inside one another; too deep raises an
// archive error.
class ChainGuard {
public:
    explicit ChainGuard(CArchive& ar);
    ~ChainGuard();
    ChainGuard(const ChainGuard&) = delete;
    ChainGuard& operator=(const ChainGuard&) = delete;
};

} // namespace attrread
} // namespace Attribute
