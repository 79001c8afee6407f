/*
 * Reads objects that must have a single owner, and keeps the state that such reading shares within
 * a thread. That state is a chain of records, one for each archive being read, which hold
 * discarded cells, and a count of the tables now open.
 */
#include "catalogs/CtlgRead.h"

#include <vector>

#include "framework/Archive.h"
#include "framework/Exception.h"
#include "nomralib32/catalogs/CtlgCell.h"
#include "nomralib32/catalogs/CtlgItem.h"
#include "nomralib32/catalogs/CtlgTableAxe.h"

namespace Nomra {
namespace ctlgread {

struct LoadScope::Record {
    CArchive* ar = nullptr;
    Record* previous = nullptr;  // the record of another archive read meanwhile
    std::vector<CCtlgCell*> discarded;
    ~Record()
    {
        for (CCtlgCell* cell : discarded)
            delete cell;
    }
};

namespace {

thread_local LoadScope::Record* t_current = nullptr;
thread_local int t_nesting = 0;

LoadScope::Record* RecordOf(CArchive& ar)
{
    // The whole chain is searched, since reading another archive may have begun before this one is
    // done.
    for (LoadScope::Record* r = t_current; r; r = r->previous)
        if (r->ar == &ar)
            return r;
    return nullptr;
}

CObject* ReadOwned(CArchive& ar, const CRuntimeClass* expected)
{
    CObject* object = ar.ReadObject(expected);
    // Asked right after the read, because the answer concerns the latest object. Null is let
    // through.
    if (object && ar.LastObjectWasBackReference())
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    return object;
}

} // namespace

CCtlgItem* ReadOwnedItem(CArchive& ar)
{
    return static_cast<CCtlgItem*>(ReadOwned(ar, RUNTIME_CLASS(CCtlgItem)));
}

CCtlgTableAxe* ReadOwnedAxe(CArchive& ar)
{
    return static_cast<CCtlgTableAxe*>(ReadOwned(ar, RUNTIME_CLASS(CCtlgTableAxe)));
}

// m_outer is worked out from m_record, so m_record must stay declared first in the class. An inner
// scope of the same archive shares the record and leaves its deletion to the outer one.
LoadScope::LoadScope(CArchive& ar) : m_record(RecordOf(ar)), m_outer(m_record == nullptr)
{
    if (m_outer) {
        m_record = new Record;
        m_record->ar = &ar;
        m_record->previous = t_current;
        t_current = m_record;
    }
}

LoadScope::~LoadScope()
{
    if (m_outer) {
        t_current = m_record->previous;
        delete m_record;
    }
}

void Discard(CArchive& ar, CCtlgCell* cell)
{
    if (LoadScope::Record* record = RecordOf(ar))
        record->discarded.push_back(cell);
    else
        delete cell;
}

NestingGuard::NestingGuard()
{
    // The test comes before the count: 32 guards can live at once and the next one throws. A
    // constructor that throws runs no destructor, so counting first would leave the count too
    // high.
    if (t_nesting >= kMaxTableNesting)
        AfxThrowArchiveException(CArchiveException::badIndex);
    ++t_nesting;
}

NestingGuard::~NestingGuard()
{
    --t_nesting;
}

} // namespace ctlgread
} // namespace Nomra
