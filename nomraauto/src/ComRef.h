// Reference counting helpers for interface pointers that may be null.
#pragma once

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
