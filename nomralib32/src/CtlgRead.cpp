/*
 * Reads catalog objects that must have a single owner and refuses references back to objects
 * already begun. The outermost LoadScope of an archive creates a record that nested scopes share.
 * Register numbers objects in it as their reading begins, and ReadOwned compares those numbers
 * with the count taken before its own read.
 */
#include "CtlgRead.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "framework/CArchive.h"
#include "framework/Exceptions.h"
#include "nomralib32/CtlgCell.h"
#include "nomralib32/CtlgItem.h"
#include "nomralib32/CtlgTableAxe.h"

namespace Nomra {
namespace ctlgread {

struct LoadScope::Record {
    CArchive* ar = nullptr;
    Record* previous = nullptr;  // the record of another archive read meanwhile
    // Owned objects by the order in which their records began.
    std::unordered_map<const void*, uint64_t> started;
    uint64_t counter = 0;
    // Kept until the outermost scope ends, so that no new object can take a discarded cell's
    // address and be mistaken for it in started.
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
    for (LoadScope::Record* r = t_current; r; r = r->previous)
        if (r->ar == &ar)
            return r;
    return nullptr;
}

[[noreturn]] void Damaged()
{
    AfxThrowArchiveException(CArchiveException::badIndex);
}

// Reads one object reference and refuses it when it names an object whose
// record began before this reference was read.
CObject* ReadOwned(CArchive& ar, const CRuntimeClass* expected)
{
    LoadScope scope(ar);
    LoadScope::Record* record = RecordOf(ar);
    // With the counter at 4, a new object registers as 5 and passes, while a reference to the
    // object numbered 3 is refused.
    const uint64_t before = record->counter;
    CObject* object = ar.ReadObject(expected);
    if (object) {
        const auto found = record->started.find(object);
        if (found != record->started.end() && found->second <= before)
            Damaged();
    }
    return object;
}

} // namespace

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
        // Takes the newest record off the list, so outermost scopes must end in the reverse order
        // of their creation.
        t_current = m_record->previous;
        delete m_record;
    }
}

void Register(CArchive& ar, const void* object)
{
    if (LoadScope::Record* record = RecordOf(ar))
        record->started[object] = ++record->counter;
}

void Discard(CArchive& ar, CCtlgCell* cell)
{
    if (LoadScope::Record* record = RecordOf(ar))
        record->discarded.push_back(cell);
    else
        delete cell;
}

CCtlgItem* ReadOwnedItem(CArchive& ar)
{
    return static_cast<CCtlgItem*>(ReadOwned(ar, RUNTIME_CLASS(CCtlgItem)));
}

CCtlgTableAxe* ReadOwnedAxe(CArchive& ar)
{
    return static_cast<CCtlgTableAxe*>(ReadOwned(ar, RUNTIME_CLASS(CCtlgTableAxe)));
}

NestingGuard::NestingGuard(CArchive&)
{
    // Checked before counting: a constructor that throws gets no destructor call, so the count
    // stays balanced. The count is per thread, across archives.
    if (t_nesting >= kMaxTableNesting)
        Damaged();
    ++t_nesting;
}

NestingGuard::~NestingGuard()
{
    --t_nesting;
}

} // namespace ctlgread
} // namespace Nomra
