/*
 * Refuses shared objects where a single owner is required, and counts nested value reads per
 * thread through scoped guards.
 */
#include "AttrRead.h"

#include "framework/Exception.h"

namespace Attribute {
namespace attrread {

namespace {
thread_local int t_depth = 0;
}

CObject* ReadOwned(CArchive& ar, const CRuntimeClass* expected)
{
    CObject* object = ar.ReadObject(expected);
    if (object && ar.LastObjectWasBackReference())
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    return object;
}

ChainGuard::ChainGuard(CArchive& ar)
{
    // Checked before counting, because a constructor that throws gets no destructor call to undo
    // the increment.
    if (t_depth >= kMaxValueChain)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    ++t_depth;
}

ChainGuard::~ChainGuard()
{
    --t_depth;
}

} // namespace attrread
} // namespace Attribute
