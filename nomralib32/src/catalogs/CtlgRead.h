// Reading of the objects that a catalog record owns. Every tree item, cell
// item and table axis belongs to exactly one place, so a back reference in
// such a place (which would give an object two owners, or put a table inside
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

// An object reference that must be a new object or null.
CCtlgItem* ReadOwnedItem(CArchive& ar);
CCtlgTableAxe* ReadOwnedAxe(CArchive& ar);

// Lives while one archive's catalog records are read; the outermost scope of
// an archive deletes the cells discarded meanwhile.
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

// A cell that a later cell of the same key displaced. The archive may still
// name its items in back references, and it looks at an object before the
// reference can be refused, so the cell is deleted only when the outermost
// scope ends.
void Discard(CArchive& ar, CCtlgCell* cell);

// Counts the tables being read inside one another; too deep raises an
// archive error.
class NestingGuard {
public:
    NestingGuard();
    ~NestingGuard();
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

} // namespace ctlgread
} // namespace Nomra
