/*
 * Pairs C++ wrapper objects with GDI handles. Attach makes a wrapper the handle's lasting one; for
 * a handle without one, FromHandle makes a temporary wrapper, held in a per-thread pool until
 * DeleteTempMap. Pointers to temporary wrappers must not be kept past that call.
 */
#include "gdi/GdiObject.h"

#include <memory>
#include <vector>

#include "DcImpl.h"
#include "Objects.h"

using namespace gdi;

namespace {

std::vector<std::unique_ptr<CGdiObject>>& TempObjects()
{
    static thread_local std::vector<std::unique_ptr<CGdiObject>> pool;
    return pool;
}

std::unique_ptr<CGdiObject> NewWrapper(DWORD type)
{
    // The dynamic type matches the handle, so callers may cast the result of FromHandle to CPen,
    // CFont and so on.
    switch (type) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return std::make_unique<CPen>();
    case OBJ_BRUSH: return std::make_unique<CBrush>();
    case OBJ_BITMAP: return std::make_unique<CBitmap>();
    case OBJ_REGION: return std::make_unique<CRgn>();
    case OBJ_FONT: return std::make_unique<CFont>();
    default: return std::make_unique<CGdiObject>();
    }
}

}  // namespace

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ h)
{
    if (!h)
        return nullptr;
    if (h->wrapper)
        return h->wrapper;
    if (!h->temp) {
        std::unique_ptr<CGdiObject> w = NewWrapper(h->type);
        w->m_hObject = h;
        h->temp = w.get();
        TempObjects().push_back(std::move(w));
    }
    return h->temp;
}

void CGdiObject::DeleteTempMap()
{
    for (auto& w : TempObjects()) {
        if (w->m_hObject && w->m_hObject->temp == w.get())
            w->m_hObject->temp = nullptr;
        // Without this, clearing the pool would run the destructors and delete the handles.
        w->m_hObject = nullptr;  // temporary wrappers own nothing
    }
    TempObjects().clear();
}

BOOL CGdiObject::Attach(HGDIOBJ h)
{
    if (!h || m_hObject)
        return FALSE;
    m_hObject = h;
    // Stock objects and handles already wrapped keep their link unchanged, though m_hObject is
    // set.
    if (!h->stock && !h->wrapper)
        h->wrapper = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    if (h && h->wrapper == this)
        h->wrapper = nullptr;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // Detach first, so the handle no longer points to this wrapper when it is deleted.
    HGDIOBJ h = Detach();
    return ::DeleteObject(h);
}

int CGdiObject::GetObject(int size, LPVOID out) const { return ::GetObject(m_hObject, size, out); }
UINT CGdiObject::GetObjectType() const { return ::GetObjectType(m_hObject); }
