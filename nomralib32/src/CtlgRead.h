// Reading of the objects that a catalog record owns: every tree item, cell
// item and table axis belongs to exactly one place, so a back reference to an
// object read earlier (which would give it two owners, or put a table inside
// its own cell) is a damaged stream. Tables nested in cells are read
// recursively; their depth is bounded.
#pragma once

class CArchive;

namespace Nomra {

class CCtlgCell;
class CCtlgItem;
class CCtlgTableAxe;

namespace ctlgread {

// Deepest nesting of tables inside table cells that a stream may hold.
const int kMaxTableNesting = 32;

// Keeps track of the owned objects read through one archive while it lives;
// the outermost scope of an archive makes the record, inner ones share it.
class LoadScope {
public:
    explicit LoadScope(CArchive& ar);
    ~LoadScope();
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

    struct Record;

private:
    Record* m_record;
    bool m_outer;
};

// Called by an owned object when its record starts to be read.
void Register(CArchive& ar, const void* object);
// Deletes a cell that a later cell of the same key displaced, once the
// archive's outermost record is read: until then the archive may still hand
// out its items as back references, which must not point at freed memory.
void Discard(CArchive& ar, CCtlgCell* cell);

// An object reference that must be a new object (or null); a back reference
// raises an archive error.
CCtlgItem* ReadOwnedItem(CArchive& ar);
CCtlgTableAxe* ReadOwnedAxe(CArchive& ar);

// Counts the tables being read inside one another; too deep raises an
// archive error.
class NestingGuard {
public:
    explicit NestingGuard(CArchive& ar);
    ~NestingGuard();
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

} // namespace ctlgread
} // namespace Nomra
