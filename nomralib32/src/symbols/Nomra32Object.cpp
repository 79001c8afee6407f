/*
 * Base of the layered symbol objects: an ID plus an owned, singly linked chain of further layers.
 * Constructors and destructor report each object to LoadGuard, storing an object stores the chain
 * behind it, and deleting the head deletes all layers after it.
 */
#include "nomralib32/symbols/Nomra32Object.h"

#include "library/LoadGuard.h"
#include "nomralib32/library/Nomra32Library.h"

namespace Nomra {

IMPLEMENT_SERIAL(CNomra32Object, CObject, 1)

CNomra32Object::CNomra32Object()
{
    LoadGuard::NoteCreated(this);
}

CNomra32Object::CNomra32Object(UINT id) : m_nObjectId(id)
{
    LoadGuard::NoteCreated(this);
}

// The chain is not taken over: two heads holding the same layers would both delete them.
CNomra32Object::CNomra32Object(const CNomra32Object& other) : CObject(), m_nObjectId(other.m_nObjectId)
{
    LoadGuard::NoteCreated(this);
}

CNomra32Object::~CNomra32Object()
{
    LoadGuard::NoteDestroyed(this);
    // The rest of the chain goes with this object; deleted one by one so that a
    // long chain does not recurse.
    CNomra32Object* layer = m_pNextLayer;
    m_pNextLayer = nullptr;
    while (layer) {
        CNomra32Object* next = layer->m_pNextLayer;
        // The link is cut before the delete, so the layer's own destructor finds no chain and does
        // not delete next a second time.
        layer->m_pNextLayer = nullptr;
        delete layer;
        layer = next;
    }
}

void CNomra32Object::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << DWORD(m_nObjectId);
        ar.WriteObject(m_pNextLayer);
    } else {
        DWORD id = 0;
        ar >> id;
        m_nObjectId = id;
        m_pNextLayer = static_cast<CNomra32Object*>(ReadOwnedObject(ar, RUNTIME_CLASS(CNomra32Object)));
    }
}

CString CNomra32Object::Description(CString& text)
{
    text.AppendFormat("Внутренний ID: %06d\n", int(m_nObjectId));
    return text;
}

CNomra32Object* CNomra32Object::Clone() const
{
    return nullptr;
}

CNomra32Object* CNomra32Object::Clone(CNomra32Library* library, bool)
{
    auto* copy = new CNomra32Object(*this);
    library->InsertObject(m_nObjectId, copy);
    if (m_pNextLayer)
        m_pNextLayer->Clone(library, true);
    return copy;
}

void CNomra32Object::FirstInitialization()
{
}

CNomra32Object* CNomra32Object::GetLastLayer()
{
    CNomra32Object* last = this;
    while (last->m_pNextLayer)
        last = last->m_pNextLayer;
    return last;
}

// The replaced chain is handed back, not deleted; the caller has to keep or delete it, as
// CShadeSymbol::Clone does.
CNomra32Object* CNomra32Object::SetNextLayer(CNomra32Object* layer)
{
    CNomra32Object* old = m_pNextLayer;
    m_pNextLayer = layer;
    return old;
}

} // namespace Nomra
