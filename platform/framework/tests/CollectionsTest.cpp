// Arrays, lists and maps: the operations the system uses, bounds and records.
#include <gtest/gtest.h>

#include <functional>

#include "TestClasses.h"
#include "framework/Array.h"
#include "framework/List.h"
#include "framework/Map.h"

namespace {

// A stored class built on the string array, as labelled axes are.
class CAxis : public CStringArray {
    DECLARE_SERIAL(CAxis)
public:
    CString caption;
    void Serialize(CArchive& ar) override
    {
        // The elements come first and the caption last in both directions; loading must read in
        // the order of storing.
        CStringArray::Serialize(ar);
        if (ar.IsStoring())
            ar << caption;
        else
            ar >> caption;
    }
};

} // namespace

// The 1 is the schema that the expected descriptor in Records holds. The unnamed namespace is
// closed around this line so that the macro expands at file scope.
IMPLEMENT_SERIAL(CAxis, CStringArray, 1)

namespace {

// Catches just CInvalidArgException; another exception leaves the function and fails the test. The
// caught object was thrown as a pointer and has to be freed with Delete.
template <class F> bool ThrowsInvalidArg(F f)
{
    try {
        f();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}

TEST(Collections, ArrayEditing)
{
    CArray<int, int> a;
    EXPECT_EQ(a.Add(1), 0);
    EXPECT_EQ(a.Add(2), 1);
    a.InsertAt(1, 9);
    // Three items become seven: zeros fill 3 and 4, and two sevens land at 5 and 6.
    a.InsertAt(5, 7, 2); // past the end: grows with zeros first
    ASSERT_EQ(a.GetSize(), 7);
    const int expected[] = {1, 9, 2, 0, 0, 7, 7};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(a[i], expected[i]);
    a.RemoveAt(3, 2);
    EXPECT_EQ(a.GetSize(), 5);
    EXPECT_EQ(a.GetAt(3), 7);
    // Index 6 lies past the five items left, so the array grows to seven and the skipped item 5
    // becomes zero.
    a.SetAtGrow(6, 5);
    EXPECT_EQ(a.GetUpperBound(), 6);
    EXPECT_EQ(a[5], 0);
    CArray<int, int> b;
    b.Copy(a);
    // Append returns the index of the first item added, which is the old size 7.
    EXPECT_EQ(b.Append(a), 7);
    EXPECT_EQ(b.GetSize(), 14);
    // Source and target are the same array, so growing it must not disturb the items still to be
    // copied.
    a.InsertAt(0, &a);
    EXPECT_EQ(a.GetSize(), 14);
    a.SetSize(2);
    EXPECT_EQ(a.GetSize(), 2);
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
}

TEST(Collections, OutOfRangeThrowsInvalidArgument)
{
    CObArray a;
    a.Add(nullptr);
    CStringList l;
    // The array holds one item and the list none. RemoveAt(0, 2) starts inside the array but runs
    // past its end, and a null POSITION is refused by GetAt and GetNext.
    const std::function<void()> calls[] = {
        [&] { a.GetAt(1); },
        [&] { a.GetAt(-1); },
        [&] { a[5]; },
        [&] { a.ElementAt(1); },
        [&] { a.SetAt(1, nullptr); },
        [&] { a.RemoveAt(0, 2); },
        [&] { a.InsertAt(-1, static_cast<CObject*>(nullptr)); },
        [&] { a.SetSize(-1); },
        [&] { l.GetHead(); },
        [&] { l.RemoveTail(); },
        [&] { l.GetAt(nullptr); },
        [&] { POSITION p = nullptr; l.GetNext(p); },
    };
    for (size_t i = 0; i < _countof(calls); ++i)
        EXPECT_TRUE(ThrowsInvalidArg(calls[i])) << "call " << i;
}

TEST(Collections, ListPositions)
{
    CStringList l;
    // b and d are used further down, so a POSITION must stay valid while other items are added
    // around it.
    POSITION b = l.AddTail("b");
    l.AddHead("a");
    POSITION d = l.AddTail(CString("d"));
    l.InsertBefore(d, "c");
    l.InsertAfter(d, "e");
    EXPECT_EQ(l.GetCount(), 5);
    CString joined;
    for (POSITION p = l.GetHeadPosition(); p;)
        joined += l.GetNext(p);
    EXPECT_EQ(joined, "abcde");
    joined.Empty();
    for (POSITION p = l.GetTailPosition(); p;)
        joined += l.GetPrev(p);
    EXPECT_EQ(joined, "edcba");
    EXPECT_EQ(l.Find("b"), b);
    // With a start position the search begins behind it, so b does not find itself.
    EXPECT_EQ(l.Find("b", b), nullptr);
    EXPECT_EQ(l.Find("zz"), nullptr);
    EXPECT_EQ(l.FindIndex(3), d);
    EXPECT_EQ(l.FindIndex(5), nullptr);
    l.RemoveAt(b);
    l.SetAt(d, "D");
    EXPECT_EQ(l.RemoveHead(), "a");
    EXPECT_EQ(l.RemoveTail(), "e");
    EXPECT_EQ(l.GetHead(), "c");
    EXPECT_EQ(l.GetTail(), "D");
    // Two items become four: the copying has to stop at the old tail and not go on into the items
    // it adds.
    l.AddTail(&l);
    EXPECT_EQ(l.GetCount(), 4);
    l.RemoveAll();
    EXPECT_TRUE(l.IsEmpty());
}

TEST(Collections, MapsIterateInKeyOrder)
{
    CMapStringToOb m;
    FwTest::CLeaf x, y;
    m.SetAt("beta", &x);
    m["alpha"] = &y;
    m.SetAt("gamma", &x);
    CObject* found = nullptr;
    EXPECT_TRUE(m.Lookup("alpha", found));
    EXPECT_EQ(found, &y);
    EXPECT_FALSE(m.Lookup("delta", found));
    EXPECT_TRUE(m.RemoveKey("gamma"));
    EXPECT_FALSE(m.RemoveKey("gamma"));
    CString keys;
    for (POSITION p = m.GetStartPosition(); p;) {
        CString key;
        CObject* value;
        // GetNextAssoc fills key and value and moves p on; p is null after the last pair, which
        // ends the loop.
        m.GetNextAssoc(p, key, value);
        keys += key + ";";
    }
    EXPECT_EQ(keys, "alpha;beta;");

    CMap<int, int, CString, const CString&> numbers;
    numbers[3] = "three";
    numbers.SetAt(1, "one");
    CString s;
    EXPECT_TRUE(numbers.Lookup(3, s));
    EXPECT_EQ(s, "three");
    EXPECT_EQ(numbers.GetCount(), 2);
    CMapWordToPtr empty;
    EXPECT_EQ(empty.GetStartPosition(), nullptr);
}

// Records: count, then the elements in the archive encoding.
TEST(Collections, Records)
{
    CAxis axis;
    axis.Add("x");
    axis.Add(CString("yy"));
    axis.caption = "c";
    CDWordArray dwords;
    dwords.Add(0x01020304);
    CStringList names;
    names.AddTail("n");
    FwTest::CLeaf leaf;
    leaf.value = 5;
    CObArray objects;
    objects.Add(&leaf);
    objects.Add(nullptr);
    objects.Add(&leaf);
    CMapStringToString pairs;
    pairs.SetAt("k", "v");

    Bytes bytes = StoreBytes([&](CArchive& ar) {
        // The axis goes out as an object with a class tag; the direct Serialize calls below write
        // bare contents and take no index for the container. So CAxis is 1, axis 2, CLeaf 3 and
        // leaf 4, and the last item of objects is the reference 0x0004.
        ar << &axis;
        dwords.Serialize(ar);
        names.Serialize(ar);
        objects.Serialize(ar);
        pairs.Serialize(ar);
    });
    Bytes expected;
    PutName(expected, "CAxis", 1);
    Put(expected, {0x02, 0x00, 0x01, 'x', 0x02, 'y', 'y', 0x01, 'c'});
    Put(expected, {0x01, 0x00, 0x04, 0x03, 0x02, 0x01});
    Put(expected, {0x01, 0x00, 0x01, 'n'});
    Put(expected, {0x03, 0x00});
    PutName(expected, "CLeaf", 1);
    Put(expected, {0x05, 0, 0, 0, 0x00, 0x00, 0x04, 0x00});
    Put(expected, {0x01, 0x00, 0x01, 'k', 0x01, 'v'});
    EXPECT_EQ(bytes, expected);

    LoadBytes(bytes, [](CArchive& ar) {
        CAxis* a = nullptr;
        CDWordArray d;
        CStringList n;
        CObArray o;
        CMapStringToString p;
        ar >> a;
        d.Serialize(ar);
        n.Serialize(ar);
        o.Serialize(ar);
        p.Serialize(ar);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->GetSize(), 2);
        EXPECT_EQ(a->GetAt(1), "yy");
        EXPECT_EQ(a->caption, "c");
        delete a;
        EXPECT_EQ(d[0], 0x01020304u);
        EXPECT_EQ(n.GetHead(), "n");
        ASSERT_EQ(o.GetSize(), 3);
        EXPECT_EQ(o[0], o[2]);
        EXPECT_EQ(o[1], nullptr);
        CString v;
        EXPECT_TRUE(p.Lookup("k", v));
        EXPECT_EQ(v, "v");
        // o[0] and o[2] are the same object, so it is deleted once.
        delete o[0];
    });
}

// Counts that the remaining bytes cannot hold fail before any allocation.
TEST(Collections, HugeCountsFailEarly)
{
    // The marker 0xFFFF is followed by the count 0x7FFFFFFF, and just two bytes remain.
    Bytes huge = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00};
    const std::function<void(CArchive&)> reads[] = {
        [](CArchive& ar) { CStringArray a; a.Serialize(ar); },
        [](CArchive& ar) { CDWordArray a; a.Serialize(ar); },
        [](CArchive& ar) { CObArray a; a.Serialize(ar); },
        [](CArchive& ar) { CStringList l; l.Serialize(ar); },
        [](CArchive& ar) { CObList l; l.Serialize(ar); },
        [](CArchive& ar) { CMapStringToOb m; m.Serialize(ar); },
        [](CArchive& ar) { CMapStringToString m; m.Serialize(ar); },
    };
    for (size_t i = 0; i < _countof(reads); ++i)
        EXPECT_EQ(LoadCause(huge, reads[i]), CArchiveException::endOfFile) << "read " << i;
}

} // namespace
