// Run-time classes: kinds, creation, archive names and the shared registry.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "TestClasses.h"
#include "framework/Exception.h"

namespace {

// Checks the run-time class records that archives rely on: ancestry, creation by class, stored
// schema numbers and lookup by bare name. The first two tests use classes linked into the test
// program. The last loads a library, reads and writes an object of its class by name, then unloads
// it to see the registry entry go.
TEST(RuntimeClass, KindsAndCreation)
{
    using namespace FwTest;
    EXPECT_TRUE(RUNTIME_CLASS(CSubNode)->IsDerivedFrom(RUNTIME_CLASS(CNode)));
    EXPECT_TRUE(RUNTIME_CLASS(CSubNode)->IsDerivedFrom(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(RUNTIME_CLASS(CNode)->IsDerivedFrom(RUNTIME_CLASS(CSubNode)));
    // CLeaf and CNode are siblings under CCounted, so neither is derived from the other.
    EXPECT_FALSE(RUNTIME_CLASS(CLeaf)->IsDerivedFrom(RUNTIME_CLASS(CNode)));
    EXPECT_FALSE(RUNTIME_CLASS(CLeaf)->IsDerivedFrom(nullptr));

    std::unique_ptr<CObject> made(RUNTIME_CLASS(CSubNode)->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CSubNode));
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CNode)));
    EXPECT_FALSE(made->IsKindOf(RUNTIME_CLASS(CLeaf)));
    EXPECT_EQ(DYNAMIC_DOWNCAST(CNode, made.get()), made.get());
    // A downcast to an unrelated class gives null instead of a wrongly typed pointer.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CLeaf, made.get()), nullptr);

    // Dynamic-only classes are neither creatable nor stored.
    EXPECT_EQ(RUNTIME_CLASS(CPlain)->CreateObject(), nullptr);
    EXPECT_FALSE(RUNTIME_CLASS(CPlain)->IsSerializable());
    EXPECT_TRUE(RUNTIME_CLASS(CLeaf)->IsSerializable());
    EXPECT_TRUE(RUNTIME_CLASS(CVersioned)->IsVersionable());
    // CVersioned is declared with VERSIONABLE_SCHEMA | 3; the stored number is 3, without the
    // flag.
    EXPECT_EQ(RUNTIME_CLASS(CVersioned)->GetStoredSchema(), 3);
    EXPECT_FALSE(RUNTIME_CLASS(CLeaf)->IsVersionable());

    CInvalidArgException e;
    EXPECT_TRUE(e.IsKindOf(RUNTIME_CLASS(CException)));
    EXPECT_STREQ(RUNTIME_CLASS(CArchiveException)->m_lpszClassName, "CArchiveException");
}

TEST(RuntimeClass, ArchiveNamesDropTheNamespace)
{
    EXPECT_STREQ(RUNTIME_CLASS(FwTest::CLeaf)->m_lpszClassName, "CLeaf");
    EXPECT_STREQ(RUNTIME_CLASS(FwTest::CNode)->m_lpszClassName, "CNode");
    EXPECT_EQ(CRuntimeClass::FromName("CLeaf"), RUNTIME_CLASS(FwTest::CLeaf));
    EXPECT_EQ(CRuntimeClass::FromName("CSubNode"), RUNTIME_CLASS(FwTest::CSubNode));
    EXPECT_EQ(CRuntimeClass::FromName("FwTest::CLeaf"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("cleaf"), nullptr); // exact names only
    // The length limits the compare to the first five characters, so the name need not end there.
    // This suits names read from an archive, which carry a length.
    EXPECT_EQ(CRuntimeClass::FromName("CLeafX", 5), RUNTIME_CLASS(FwTest::CLeaf));
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
    EXPECT_STREQ(AfxBareClassName("A::B::CName"), "CName");
    EXPECT_STREQ(AfxBareClassName("CName"), "CName");
}

// A class with hidden visibility in a library loaded at run time registers
// itself on load, is read from an archive by name, and leaves on unload.
TEST(RuntimeClass, HiddenClassInALoadedLibrary)
{
    // The name must be unknown first, or finding it later would not prove that loading registered
    // it.
    ASSERT_EQ(CRuntimeClass::FromName("CHiddenThing"), nullptr);
    // RTLD_LOCAL keeps the library's symbols out of later global lookups, so the class is reached
    // through the registry by its name.
    void* lib = dlopen(HIDDEN_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    CRuntimeClass* c = CRuntimeClass::FromName("CHiddenThing");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetStoredSchema(), 4);

    Bytes bytes;
    // The schema must be the 4 the plugin declares. The two bytes after the name are its WORD
    // value, 0x1234 in little-endian order.
    PutName(bytes, "CHiddenThing", 4);
    Put(bytes, {0x34, 0x12});
    LoadBytes(bytes, [&](CArchive& ar) {
        // The object's destructor lives in the library, so it must be gone before dlclose; this
        // pointer frees it when the lambda ends.
        std::unique_ptr<CObject> p(ar.ReadObject(RUNTIME_CLASS(CObject)));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetRuntimeClass(), c);
        Bytes again = StoreBytes([&](CArchive& out) { out << p.get(); });
        // Storing the object again must give the same bytes, name and schema included.
        EXPECT_EQ(again, bytes);
    });
    dlclose(lib);
    EXPECT_EQ(CRuntimeClass::FromName("CHiddenThing"), nullptr);
}

} // namespace
