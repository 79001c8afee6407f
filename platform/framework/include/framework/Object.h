// CObject and CRuntimeClass: run-time class information, dynamic creation by
// archive name and the class registry shared by every library of the process.
//
// In a class declaration:         DECLARE_DYNAMIC(CName) / DECLARE_DYNCREATE(CName)
//                                 / DECLARE_SERIAL(CName)
// In the class's source file:     IMPLEMENT_DYNAMIC(Space::CName, Base)
//                                 IMPLEMENT_DYNCREATE(Space::CName, Base)
//                                 IMPLEMENT_SERIAL(Space::CName, Base, schema)
// The plain forms take the archive name from the class name without its
// namespace ("CName"); the _NAMED forms take it as a string:
//                                 IMPLEMENT_SERIAL_NAMED(Space::CName, "CName", Space::CBase, 1)
// A versionable class passes VERSIONABLE_SCHEMA | schema and reads the stored
// schema with CArchive::GetObjectSchema().
#pragma once

#include "framework/Types.h"

class CArchive;
class CObject;

// Schema flag: the class accepts stored schemas other than its own.
#define VERSIONABLE_SCHEMA (0x80000000u)
// Schema of classes that cannot be archived.
#define AFX_NO_SCHEMA (0xFFFFu)

struct CRuntimeClass {
    const char* m_lpszClassName;    // archive name
    int m_nObjectSize;
    UINT m_wSchema;                 // AFX_NO_SCHEMA unless serial
    CObject* (*m_pfnCreateObject)(); // null unless dynamically creatable
    const CRuntimeClass* m_pBaseClass; // null for CObject

    CObject* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* base) const;
    bool IsSerializable() const { return m_wSchema != AFX_NO_SCHEMA; }
    // The schema as it is written in a class descriptor (without the flag).
    WORD GetStoredSchema() const { return WORD(m_wSchema & ~VERSIONABLE_SCHEMA); }
    bool IsVersionable() const { return (m_wSchema & VERSIONABLE_SCHEMA) != 0; }

    // The first registered class with exactly this archive name, or null.
    static CRuntimeClass* FromName(const char* name);
    static CRuntimeClass* FromName(const char* name, int length);
};

// Registration of a class in the process-wide registry; the object made by
// IMPLEMENT_* registers at load time and unregisters when its library unloads.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(const CRuntimeClass* c);
    ~AFX_CLASSINIT();
    AFX_CLASSINIT(const AFX_CLASSINIT&) = delete;
    AFX_CLASSINIT& operator=(const AFX_CLASSINIT&) = delete;
    const CRuntimeClass* m_pClass;
};
void AfxClassInit(const CRuntimeClass* c);
void AfxClassTerm(const CRuntimeClass* c);

class CObject {
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    virtual void Serialize(CArchive& ar);

    bool IsKindOf(const CRuntimeClass* c) const;

    static const CRuntimeClass s_runtimeClass;
    static CRuntimeClass* GetThisClass() { return const_cast<CRuntimeClass*>(&s_runtimeClass); }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

// The part of an archive name after the last "::".
constexpr const char* AfxBareClassName(const char* name)
{
    const char* bare = name;
    for (const char* p = name; *p; ++p) {
        if (p[0] == ':' && p[1] == ':')
            bare = p + 2;
    }
    return bare;
}

// Reads an object reference that must be of class `expected`; defined with CArchive.
CObject* AfxReadObject(CArchive& ar, const CRuntimeClass* expected);

#define DECLARE_DYNAMIC(class_name)                                            \
public:                                                                        \
    static const CRuntimeClass s_runtimeClass;                                 \
    static const AFX_CLASSINIT s_classInit;                                    \
    static CRuntimeClass* GetThisClass()                                       \
    {                                                                          \
        return const_cast<CRuntimeClass*>(&class_name::s_runtimeClass);        \
    }                                                                          \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                          \
    DECLARE_DYNAMIC(class_name)                                                \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name)                                             \
    DECLARE_DYNCREATE(class_name)                                              \
    friend CArchive& operator>>(CArchive& ar, class_name*& pOb)                \
    {                                                                          \
        pOb = static_cast<class_name*>(AfxReadObject(ar, class_name::GetThisClass())); \
        return ar;                                                             \
    }

#define AFX_IMPLEMENT_RUNTIMECLASS(class_name, archive_name, base_name, schema, pfnNew) \
    const CRuntimeClass class_name::s_runtimeClass = {                         \
        archive_name, int(sizeof(class_name)), UINT(schema), pfnNew,           \
        &base_name::s_runtimeClass};                                           \
    const AFX_CLASSINIT class_name::s_classInit(&class_name::s_runtimeClass);  \
    CRuntimeClass* class_name::GetRuntimeClass() const                         \
    {                                                                          \
        return class_name::GetThisClass();                                     \
    }

#define IMPLEMENT_DYNAMIC_NAMED(class_name, archive_name, base_name)          \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, archive_name, base_name, AFX_NO_SCHEMA, nullptr)

#define IMPLEMENT_DYNCREATE_NAMED(class_name, archive_name, base_name)        \
    CObject* class_name::CreateObject() { return new class_name; }             \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, archive_name, base_name, AFX_NO_SCHEMA, \
                               &class_name::CreateObject)

#define IMPLEMENT_SERIAL_NAMED(class_name, archive_name, base_name, schema)   \
    CObject* class_name::CreateObject() { return new class_name; }             \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, archive_name, base_name, schema,    \
                               &class_name::CreateObject)

#define IMPLEMENT_DYNAMIC(class_name, base_name)                               \
    IMPLEMENT_DYNAMIC_NAMED(class_name, AfxBareClassName(#class_name), base_name)
#define IMPLEMENT_DYNCREATE(class_name, base_name)                             \
    IMPLEMENT_DYNCREATE_NAMED(class_name, AfxBareClassName(#class_name), base_name)
#define IMPLEMENT_SERIAL(class_name, base_name, schema)                        \
    IMPLEMENT_SERIAL_NAMED(class_name, AfxBareClassName(#class_name), base_name, schema)

// Checked down-cast: null when the object is not of that class.
#define DYNAMIC_DOWNCAST(class_name, object)                                   \
    (static_cast<class_name*>(AfxDynamicDownCast(RUNTIME_CLASS(class_name), (object))))
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))

inline CObject* AfxDynamicDownCast(const CRuntimeClass* c, CObject* p)
{
    return p && p->IsKindOf(c) ? p : nullptr;
}
