#include "library/LoadGuard.h"

#include "nomralib32/symbols/ColorRamp.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/symbols/ShadeSymbol.h"
#include "nomralib32/symbols/VariantSymbol.h"

namespace Nomra {

namespace {

// The library is loaded with the program, so the cheaper static TLS model serves.
__attribute__((tls_model("initial-exec"))) thread_local LoadGuard* t_active = nullptr;
__attribute__((tls_model("initial-exec"))) thread_local int t_depth = 0;
constexpr int kMaxNesting = 400;

enum : BYTE {
    kOwnedChild = 1,
    kReached = 2,
    // The kinds of links an object has, found once from its class.
    kKindKnown = 4,
    kHasRamp = 8,
    kHasMarkers = 16,
    kHasElements = 32,
};

// One walk up the class chain instead of a test per kind of link.
BYTE LinkKinds(const CNomra32Object* o)
{
    BYTE kinds = kKindKnown;
    for (const CRuntimeClass* c = o->GetRuntimeClass(); c; c = c->m_pBaseClass) {
        if (c == RUNTIME_CLASS(CVariantSymbol))
            kinds |= kHasRamp;
        else if (c == RUNTIME_CLASS(CLineSymbol))
            kinds |= kHasMarkers;
        else if (c == RUNTIME_CLASS(CShadeSymbol))
            kinds |= kHasElements;
    }
    return kinds;
}

BYTE CachedLinkKinds(CNomra32Object* o, BYTE& marks)
{
    if (!(marks & kKindKnown))
        marks |= LinkKinds(o);
    return marks;
}

// The objects a loaded object owns (deletes with itself) and borrows; marks
// keeps the link kinds of the object's class once they are known.
template <class OwnFn, class BorrowFn>
void VisitEdges(CNomra32Object* o, BYTE& marks, OwnFn own, BorrowFn borrow)
{
    if (CNomra32Object* next = o->GetNextLayer())
        own(next, true);
    const BYTE kinds = CachedLinkKinds(o, marks);
    if (kinds & kHasRamp) {
        if (CColorRamp* ramp = static_cast<CVariantSymbol*>(o)->GetColorRamp()) {
            if (o->GetObjectId() == 0 && ramp->GetObjectId() == 0)
                own(ramp, false);
            else
                borrow(ramp);
        }
    }
    if (kinds & kHasMarkers) {
        auto* line = static_cast<CLineSymbol*>(o);
        for (CMarkerSymbol* marker : {line->GetTemplateMarker(), line->GetBeginMarker(), line->GetEndMarker()}) {
            if (!marker)
                continue;
            if (o->GetObjectId() == 0 && marker->GetObjectId() == 0)
                own(marker, false);
            else
                borrow(marker);
        }
    }
    if (kinds & kHasElements) {
        // The element marker, hatch line and outline: owned by a private
        // layer when private themselves, else borrowed from the table.
        auto* shade = static_cast<CShadeSymbol*>(o);
        for (CNomra32Object* element : {static_cast<CNomra32Object*>(shade->GetMarker()),
                                        static_cast<CNomra32Object*>(shade->GetHatchLine()),
                                        static_cast<CNomra32Object*>(shade->GetOutline())}) {
            if (!element)
                continue;
            if (o->GetObjectId() == 0 && element->GetObjectId() == 0)
                own(element, false);
            else
                borrow(element);
        }
    }
}

} // namespace

LoadGuard::LoadGuard() : m_previous(t_active)
{
    t_active = this;
}

LoadGuard::~LoadGuard()
{
    t_active = m_previous;
    if (!m_adopted)
        FreeAll(Live());
}

void LoadGuard::NoteCreated(CNomra32Object* object)
{
    if (LoadGuard* guard = t_active) {
        object->m_nLoadIndex = UINT(guard->m_created.size());
        guard->m_created.push_back(object);
    }
}

void LoadGuard::NoteDestroyed(CNomra32Object* object)
{
    LoadGuard* guard = t_active;
    if (guard && object->m_nLoadIndex < guard->m_created.size() && guard->m_created[object->m_nLoadIndex] == object)
        guard->m_created[object->m_nLoadIndex] = nullptr;
}

std::vector<CNomra32Object*> LoadGuard::Live() const
{
    std::vector<CNomra32Object*> live;
    live.reserve(m_created.size());
    for (CNomra32Object* o : m_created) {
        if (o)
            live.push_back(o);
    }
    return live;
}

void LoadGuard::Detach(CNomra32Object* object)
{
    object->m_pNextLayer = nullptr;
    const BYTE kinds = LinkKinds(object);
    if (kinds & kHasRamp)
        static_cast<CVariantSymbol*>(object)->m_pColorRamp = nullptr;
    if (kinds & kHasMarkers) {
        auto* line = static_cast<CLineSymbol*>(object);
        line->m_pTemplateMarker = line->m_pBeginMarker = line->m_pEndMarker = nullptr;
    }
    if (kinds & kHasElements) {
        auto* shade = static_cast<CShadeSymbol*>(object);
        shade->m_pMarker = nullptr;
        shade->m_pHatchLine = nullptr;
        shade->m_pOutline = nullptr;
    }
}

void LoadGuard::FreeAll(const std::vector<CNomra32Object*>& objects)
{
    // Each object once: links are cut first so that no destructor reaches
    // another object of the list.
    for (CNomra32Object* o : objects)
        Detach(o);
    for (CNomra32Object* o : objects) {
        m_created[o->m_nLoadIndex] = nullptr;
        o->m_nLoadIndex = UINT(-1);
    }
    LoadGuard* active = t_active;
    t_active = nullptr;
    for (CNomra32Object* o : objects)
        delete o;
    t_active = active;
}

std::vector<CNomra32Object*> LoadGuard::Adopt(const std::vector<CNomra32Object*>& roots)
{
    // Nothing is freed before the orphans go, so the list of created objects
    // serves as it is (nulls are objects destroyed while reading).
    for (CNomra32Object* o : m_created) {
        if (o)
            o->m_loadMarks = 0;
    }
    for (CNomra32Object* o : m_created) {
        if (!o)
            continue;
        VisitEdges(o, o->m_loadMarks, [](CNomra32Object* child, bool) { child->m_loadMarks |= kOwnedChild; },
                   [](CNomra32Object*) {});
    }

    std::vector<CNomra32Object*> borrowed;
    std::vector<CNomra32Object*> stack;
    auto walk = [&](CNomra32Object* root) {
        if (root->m_loadMarks & kReached)
            ThrowBadRecord(); // one object entered twice
        root->m_loadMarks |= kReached;
        stack.push_back(root);
        while (!stack.empty()) {
            CNomra32Object* o = stack.back();
            stack.pop_back();
            VisitEdges(o, o->m_loadMarks,
                [&](CNomra32Object* child, bool isNext) {
                    if (isNext && child->GetObjectId() != o->GetObjectId())
                        ThrowBadRecord(); // a layer with another chain's id
                    child->m_loadMarks |= kReached;
                    stack.push_back(child);
                },
                [&](CNomra32Object* b) { borrowed.push_back(b); });
        }
    };
    for (CNomra32Object* root : roots) {
        if (root->m_loadMarks & kOwnedChild)
            ThrowBadRecord(); // a table entry that is a layer of another object
        walk(root);
    }
    std::vector<CNomra32Object*> strays;
    for (size_t i = 0; i < borrowed.size(); ++i) {
        CNomra32Object* b = borrowed[i];
        if (b->m_loadMarks & kReached)
            continue;
        strays.push_back(b);
        walk(b);
    }
    std::vector<CNomra32Object*> orphans;
    for (CNomra32Object* o : m_created) {
        if (!o)
            continue;
        if (o->m_loadMarks & kReached)
            o->m_nLoadIndex = UINT(-1);
        else
            orphans.push_back(o);
    }
    // Strays owned by an orphan are cut loose from it before it goes.
    FreeAll(orphans);
    m_adopted = true;
    return strays;
}

namespace {

struct Nesting {
    Nesting()
    {
        if (++t_depth > kMaxNesting) {
            --t_depth;
            ThrowBadRecord();
        }
    }
    ~Nesting() { --t_depth; }
};

} // namespace

CObject* ReadNestedObject(CArchive& ar, const CRuntimeClass* expected)
{
    Nesting nesting;
    return ar.ReadObject(expected);
}

CObject* ReadOwnedObject(CArchive& ar, const CRuntimeClass* expected)
{
    Nesting nesting;
    CObject* object = ar.ReadObject(expected);
    if (object && ar.LastObjectWasBackReference())
        ThrowBadRecord();
    return object;
}

CObject* ReadOwnedObjectNamed(CArchive& ar, const char* className)
{
    const CRuntimeClass* expected = CRuntimeClass::FromName(className);
    CObject* object = ReadOwnedObject(ar, expected);
    if (object && (!expected || !object->IsKindOf(expected))) {
        delete object;
        ThrowBadRecord();
    }
    return object;
}

void ThrowBadRecord()
{
    AfxThrowArchiveException(CArchiveException::badIndex);
}

} // namespace Nomra
