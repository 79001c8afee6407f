// Reference counting helpers for interface pointers that may be null.
#pragma once

#include "com/Dispatch.h"

// p with one more reference (when not null).
template <class I> I* AddRefed(I* p)
{
    if (p)
        p->AddRef();
    return p;
}

template <class I> void ReleaseIf(I* p)
{
    if (p)
        p->Release();
}

// The server's own object of class C behind p, asked for through selfIid, an
// interface only C answers (with its interface I); null for a foreign object.
// The caller's reference on p keeps the object alive.
template <class C, class I> C* OwnObject(I* p, REFIID selfIid)
{
    I* self = nullptr;
    if (!p || FAILED(p->QueryInterface(selfIid, reinterpret_cast<void**>(&self))) || !self)
        return nullptr;
    self->Release();
    return static_cast<C*>(self);
}
