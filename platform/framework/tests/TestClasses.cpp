// Stored test classes.
#include "TestClasses.h"

// Registers the test classes and defines how they are stored. Loading mirrors storing field by
// field, so the order in both branches must stay equal. CCounted objects enter a shared set when
// built and leave it when destroyed, which lets DeleteAll free objects that nodes merely refer to.
IMPLEMENT_DYNAMIC(FwTest::CCounted, CObject)
// The plain form drops the namespace: archive name "CLeaf".
IMPLEMENT_SERIAL(FwTest::CLeaf, FwTest::CCounted, 1)
IMPLEMENT_SERIAL_NAMED(FwTest::CNode, "CNode", FwTest::CCounted, 1)
IMPLEMENT_SERIAL_NAMED(FwTest::CSubNode, "CSubNode", FwTest::CNode, 1)
IMPLEMENT_SERIAL(FwTest::CVersioned, FwTest::CCounted, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_DYNAMIC(FwTest::CPlain, CObject)

namespace FwTest {

std::set<CCounted*>& CCounted::Live()
{
    // Built on first use, so it is ready however early an object is created.
    static std::set<CCounted*> live;
    return live;
}

void CCounted::DeleteAll()
{
    // Each destructor erases its own entry, so begin() is fetched anew every round; a kept
    // iterator would be invalid.
    while (!Live().empty())
        delete *Live().begin();
}

void CLeaf::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

void CNode::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << name << left << right;
    } else {
        ar >> name >> left >> right;
    }
}

void CSubNode::Serialize(CArchive& ar)
{
    CNode::Serialize(ar);
    if (ar.IsStoring())
        ar << extra;
    else
        ar >> extra;
}

void CVersioned::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << inner << added;
        return;
    }
    ar >> inner;
    // Asked after the nested object has been read, so it must still give this object's schema.
    // With schema 1, added keeps its 0.
    schemaSeen = ar.GetObjectSchema();
    if (schemaSeen >= 2)
        ar >> added;
}

} // namespace FwTest
