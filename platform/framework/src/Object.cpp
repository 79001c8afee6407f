// CObject, CRuntimeClass and the process-wide class registry.
#include "framework/Object.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Every library registers into this one list when it loads; the list is never
// destroyed, so libraries unloading late at exit still find it.
struct ClassRegistry {
    std::mutex lock;
    std::vector<const CRuntimeClass*> classes; // in order of registration
};

ClassRegistry& Registry()
{
    // Created on first use because registrations run during static initialisation, whose order
    // across source files is not fixed.
    static ClassRegistry* registry = new ClassRegistry;
    return *registry;
}

} // namespace

// The root of the class chain: its null base link is what ends the walk in IsDerivedFrom.
const CRuntimeClass CObject::s_runtimeClass = {"CObject", int(sizeof(CObject)), AFX_NO_SCHEMA, nullptr, nullptr};

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return CObject::GetThisClass();
}

void CObject::Serialize(CArchive&)
{
    // The object base records nothing.
}

bool CObject::IsKindOf(const CRuntimeClass* c) const
{
    return GetRuntimeClass()->IsDerivedFrom(c);
}

// Returns null for a class without a creation function, so callers must check the result.
CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

// Follows the base links and compares addresses, not names. A class counts as derived from itself,
// and a null base gives false.
bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    if (!base)
        return false;
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
        if (c == base)
            return true;
    }
    return false;
}

CRuntimeClass* CRuntimeClass::FromName(const char* name)
{
    return name ? FromName(name, int(std::strlen(name))) : nullptr;
}

// Takes an explicit length, so the name need not be terminated. Both length and bytes must match:
// "CObject" with length 4 does not find CObject. If two classes share a name, the one registered
// first is returned.
CRuntimeClass* CRuntimeClass::FromName(const char* name, int length)
{
    if (!name || length < 0)
        return nullptr;
    ClassRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.lock);
    for (const CRuntimeClass* c : r.classes) {
        const char* n = c->m_lpszClassName;
        if (std::strlen(n) == size_t(length) && std::memcmp(n, name, size_t(length)) == 0)
            return const_cast<CRuntimeClass*>(c);
    }
    return nullptr;
}

void AfxClassInit(const CRuntimeClass* c)
{
    ClassRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.classes.push_back(c);
}

// Removes the entry by address; a class that is not in the list is ignored.
void AfxClassTerm(const CRuntimeClass* c)
{
    ClassRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto found = std::find(r.classes.begin(), r.classes.end(), c);
    if (found != r.classes.end())
        r.classes.erase(found);
}

AFX_CLASSINIT::AFX_CLASSINIT(const CRuntimeClass* c) : m_pClass(c)
{
    AfxClassInit(c);
}

// Unregisters when the static object is destroyed, for example when its library unloads, so the
// list keeps no pointer into unmapped memory.
AFX_CLASSINIT::~AFX_CLASSINIT()
{
    AfxClassTerm(m_pClass);
}
