// Collects every object created while one table stream is read and settles who
// owns what once reading ends, so that a hostile or broken file can neither make
// two owners delete one object nor leak what it made.
//
// Owned references (a next layer, a private ramp) are refused at read time when
// they are back references, so what the objects own is always a forest. The
// archive frees a half-read object itself; such objects leave the guard as
// they are destroyed.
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

    // Called by the object constructors and destructor.
    static void NoteCreated(CNomra32Object* object);
    static void NoteDestroyed(CNomra32Object* object);

    // Checks the objects below roots: no root owned by another object, every
    // layer of a chain with its head's id. Borrowed objects (ramps of the table)
    // that no root owns are returned as strays for the caller to keep; objects
    // nothing refers to are freed. Throws CArchiveException when the rules break.
    std::vector<CNomra32Object*> Adopt(const std::vector<CNomra32Object*>& roots);

private:
    static void Detach(CNomra32Object* object);
    std::vector<CNomra32Object*> Live() const;
    void FreeAll(const std::vector<CNomra32Object*>& objects);

    // In order of creation; an object destroyed meanwhile leaves a null.
    std::vector<CNomra32Object*> m_created;
    LoadGuard* m_previous = nullptr;
    bool m_adopted = false;
};

// Reads one object reference of class `expected` with a bound on how deeply
// records may nest, so that a file cannot exhaust the stack.
CObject* ReadNestedObject(CArchive& ar, const CRuntimeClass* expected);
// The same for a reference that its holder owns: a back reference (an object
// read before, so already held elsewhere) fails the read.
CObject* ReadOwnedObject(CArchive& ar, const CRuntimeClass* expected);

// An owned reference to a class known only by its archive name (which may not
// be registered): null is always read; an object must be of that class.
CObject* ReadOwnedObjectNamed(CArchive& ar, const char* className);

// Fails the current read with the framework's archive error.
[[noreturn]] void ThrowBadRecord();

} // namespace Nomra
