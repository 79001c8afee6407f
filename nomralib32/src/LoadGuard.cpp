#include "LoadGuard.h"

#include "nomralib32/ColorRamp.h"
#include "nomralib32/VariantSymbol.h"

namespace Nomra {

namespace {

thread_local LoadGuard* t_active = nullptr;
thread_local int t_depth = 0;
constexpr int kMaxNesting = 400;

// The objects a loaded object owns (deletes with itself) and borrows.
template <class OwnFn, class BorrowFn>
void VisitEdges(CNomra32Object* o, OwnFn own, BorrowFn borrow)
{
    if (CNomra32Object* next = o->GetNextLayer())
        own(next, true);
    if (auto* layer = dynamic_cast<CVariantSymbol*>(o)) {
        if (CColorRamp* ramp = layer->GetColorRamp()) {
            if (o->GetObjectId() == 0 && ramp->GetObjectId() == 0)
                own(ramp, false);
            else
                borrow(ramp);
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
        FreeAll(std::vector<CNomra32Object*>(m_created.begin(), m_created.end()));
}

void LoadGuard::NoteCreated(CNomra32Object* object)
{
    if (t_active)
        t_active->m_created.insert(object);
}

void LoadGuard::NoteDestroyed(CNomra32Object* object)
{
    if (t_active)
        t_active->m_created.erase(object);
}

void LoadGuard::Detach(CNomra32Object* object)
{
    object->m_pNextLayer = nullptr;
    if (auto* layer = dynamic_cast<CVariantSymbol*>(object))
        layer->m_pColorRamp = nullptr;
}

void LoadGuard::FreeAll(const std::vector<CNomra32Object*>& objects)
{
    // Each object once: links are cut first so that no destructor reaches
    // another object of the list.
    for (CNomra32Object* o : objects)
        Detach(o);
    LoadGuard* active = t_active;
    t_active = nullptr;
    for (CNomra32Object* o : objects)
        delete o;
    t_active = active;
    for (CNomra32Object* o : objects)
        m_created.erase(o);
}

std::vector<CNomra32Object*> LoadGuard::Adopt(const std::vector<CNomra32Object*>& roots)
{
    std::unordered_set<CNomra32Object*> ownedChildren;
    for (CNomra32Object* o : m_created)
        VisitEdges(o, [&](CNomra32Object* child, bool) { ownedChildren.insert(child); }, [](CNomra32Object*) {});

    std::unordered_set<CNomra32Object*> reached;
    std::vector<CNomra32Object*> borrowed;
    std::vector<CNomra32Object*> stack;
    auto walk = [&](CNomra32Object* root) {
        if (!reached.insert(root).second)
            ThrowBadRecord(); // one object entered twice
        stack.push_back(root);
        while (!stack.empty()) {
            CNomra32Object* o = stack.back();
            stack.pop_back();
            VisitEdges(o,
                [&](CNomra32Object* child, bool isNext) {
                    if (isNext && child->GetObjectId() != o->GetObjectId())
                        ThrowBadRecord(); // a layer with another chain's id
                    reached.insert(child);
                    stack.push_back(child);
                },
                [&](CNomra32Object* b) { borrowed.push_back(b); });
        }
    };
    for (CNomra32Object* root : roots) {
        if (ownedChildren.count(root))
            ThrowBadRecord(); // a table entry that is a layer of another object
        walk(root);
    }
    std::vector<CNomra32Object*> strays;
    for (size_t i = 0; i < borrowed.size(); ++i) {
        CNomra32Object* b = borrowed[i];
        if (reached.count(b))
            continue;
        strays.push_back(b);
        walk(b);
    }
    std::vector<CNomra32Object*> orphans;
    for (CNomra32Object* o : m_created) {
        if (!reached.count(o))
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
