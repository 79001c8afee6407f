#include "LoadGuard.h"

#include <unordered_map>

#include "nomralib32/ColorRamp.h"
#include "nomralib32/VariantSymbol.h"

namespace Nomra {

namespace {

thread_local LoadGuard* t_active = nullptr;
thread_local int t_depth = 0;
constexpr int kMaxNesting = 400;

enum class Mark { Unseen, Owned };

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
    if (m_adopted)
        return;
    for (CNomra32Object* o : m_created)
        Detach(o);
    for (CNomra32Object* o : m_created)
        delete o;
}

void LoadGuard::NoteCreated(CNomra32Object* object)
{
    if (t_active)
        t_active->m_created.push_back(object);
}

void LoadGuard::Detach(CNomra32Object* object)
{
    object->m_pNextLayer = nullptr;
    if (auto* layer = dynamic_cast<CVariantSymbol*>(object))
        layer->m_pColorRamp = nullptr;
}

std::vector<CNomra32Object*> LoadGuard::Adopt(const std::vector<CNomra32Object*>& roots)
{
    std::unordered_map<CNomra32Object*, Mark> marks;
    marks.reserve(m_created.size());
    for (CNomra32Object* o : m_created)
        marks.emplace(o, Mark::Unseen);

    std::vector<CNomra32Object*> borrowed;
    std::vector<CNomra32Object*> stack;
    auto claim = [&](CNomra32Object* o) {
        auto it = marks.find(o);
        if (it == marks.end() || it->second != Mark::Unseen)
            ThrowBadRecord(); // shared ownership or a cycle
        it->second = Mark::Owned;
        stack.push_back(o);
    };
    auto walk = [&](CNomra32Object* root) {
        claim(root);
        while (!stack.empty()) {
            CNomra32Object* o = stack.back();
            stack.pop_back();
            VisitEdges(o,
                [&](CNomra32Object* owned, bool isNext) {
                    if (isNext && owned->GetObjectId() != o->GetObjectId())
                        ThrowBadRecord(); // a layer of another chain
                    claim(owned);
                },
                [&](CNomra32Object* b) { borrowed.push_back(b); });
        }
    };

    for (CNomra32Object* root : roots)
        walk(root);
    std::vector<CNomra32Object*> strays;
    for (size_t i = 0; i < borrowed.size(); ++i) {
        CNomra32Object* b = borrowed[i];
        if (marks[b] == Mark::Owned)
            continue;
        strays.push_back(b);
        walk(b);
    }
    for (CNomra32Object* o : m_created) {
        if (marks[o] == Mark::Unseen)
            Detach(o);
    }
    for (CNomra32Object* o : m_created) {
        if (marks[o] == Mark::Unseen)
            delete o;
    }
    m_adopted = true;
    return strays;
}

CObject* ReadNestedObject(CArchive& ar, CRuntimeClass* expected)
{
    struct Depth {
        Depth()
        {
            if (++t_depth > kMaxNesting) {
                --t_depth;
                ThrowBadRecord();
            }
        }
        ~Depth() { --t_depth; }
    } depth;
    return ar.ReadObject(expected);
}

void ThrowBadRecord()
{
    AfxThrowArchiveException(CArchiveException::genericException);
}

} // namespace Nomra
