// Collects every object created while one table stream is read and settles who
// owns what once reading ends, so that a hostile or broken file can neither make
// two owners delete one object nor leak what it made.
#pragma once

#include <vector>

#include "framework/Archive.h"

namespace Nomra {

class CNomra32Object;

class LoadGuard {
public:
    LoadGuard();
    // Frees every collected object that was not adopted (after a failure: all).
    ~LoadGuard();
    LoadGuard(const LoadGuard&) = delete;
    LoadGuard& operator=(const LoadGuard&) = delete;

    // Called by the object constructors; records the object with the active guard.
    static void NoteCreated(CNomra32Object* object);

    // Checks the objects below roots: every object owned once, no cycle, every
    // layer of a chain with its head's id, borrowed references only to objects
    // with an id. Borrowed objects that no root owns are returned as strays for
    // the caller to keep; objects nothing refers to are freed. Throws
    // CArchiveException when the objects break these rules.
    std::vector<CNomra32Object*> Adopt(const std::vector<CNomra32Object*>& roots);

private:
    static void Detach(CNomra32Object* object);

    std::vector<CNomra32Object*> m_created;
    LoadGuard* m_previous = nullptr;
    bool m_adopted = false;
};

// Reads one object reference of class `expected` with a bound on how deeply
// records may nest, so that a file cannot exhaust the stack.
CObject* ReadNestedObject(CArchive& ar, CRuntimeClass* expected);

// Fails the current read with the framework's archive error.
[[noreturn]] void ThrowBadRecord();

} // namespace Nomra
