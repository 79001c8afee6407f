// The archive encoding byte for byte, object graphs, and bad input.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "TestClasses.h"

using FwTest::CCounted;
using FwTest::CLeaf;
using FwTest::CNode;
using FwTest::CSubNode;
using FwTest::CVersioned;

namespace {

// Loading creates heap objects that belong to the caller. The fixture frees those still alive
// after a test, even one stopped by a failed assertion, so they cannot disturb a later test that
// compares CCounted::Live().
class ArchiveTest : public ::testing::Test {
protected:
    void TearDown() override { CCounted::DeleteAll(); }
};

// Objects that only take up indices, so tests can reach the long forms.
std::vector<FwTest::CPlain>& Dummies()
{
    // 0x7FFE is the largest number a case maps, and MapDummies does not check n against it. The
    // vector is static and keeps its size, so the addresses stay distinct and valid.
    static std::vector<FwTest::CPlain> dummies(0x7FFE);
    return dummies;
}

// Call this before the first object, with the same n when storing and when loading; otherwise the
// indices of the two sides differ. Indices start at 1, so n = 0x7FFC leaves 0x7FFD for the next
// class.
void MapDummies(CArchive& ar, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        ar.MapObject(&Dummies()[i]);
}

CLeaf* ReadLeaf(CArchive& ar)
{
    CLeaf* p = nullptr;
    ar >> p;
    return p;
}

Bytes Repeat(BYTE b, size_t n) { return Bytes(n, b); }

// One row of the encoding table: head and size pin down what write produces, and check must
// consume all of it. For long strings head holds just the start, so size catches a lost or extra
// byte further on.
struct EncodingCase {
    const char* name;
    std::function<void(CArchive&)> write;
    std::function<void(CArchive&)> check; // reads the bytes back and checks them
    Bytes head;                           // the first bytes written
    size_t size;                          // all bytes written
};

CString Text(size_t n) { return CString(std::string(n, 'a')); }

void ExpectText(CArchive& ar, size_t n)
{
    CString s;
    ar >> s;
    EXPECT_EQ(size_t(s.GetLength()), n);
    EXPECT_EQ(s.str(), std::string(n, 'a'));
}

std::vector<EncodingCase> EncodingCases()
{
    std::vector<EncodingCase> cases;
    auto count = [&](const char* name, DWORD n, Bytes head) {
        cases.push_back({name, [n](CArchive& ar) { ar.WriteCount(n); },
                         [n](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), n); }, head, head.size()});
    };
    count("count 0", 0, {0x00, 0x00});
    // 65534 is the last count that fits the short form. 0xFFFF marks the long one, so 65535 needs
    // the marker and then a DWORD, six bytes in all.
    count("count 65534", 65534, {0xFE, 0xFF});
    count("count 65535", 65535, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00});
    count("count 0x12345678", 0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12});

    auto text = [&](const char* name, size_t n, Bytes head) {
        // For n = 0xFE the head has 2 bytes, one of them text, so the size is 2 - 1 + 254 = 255.
        // The empty string has no text byte in its head, so nothing is subtracted.
        size_t size = head.size() - (n ? 1 : 0) + n; // the head shows the first text byte
        cases.push_back({name, [n](CArchive& ar) { ar << Text(n); }, [n](CArchive& ar) { ExpectText(ar, n); },
                         head, size});
    };
    text("string of 0 bytes", 0, {0x00});
    text("string of 0xFE bytes", 0xFE, {0xFE, 'a'});
    text("string of 0xFF bytes", 0xFF, {0xFF, 0xFF, 0x00, 'a'});
    text("string of 0xFFFD bytes", 0xFFFD, {0xFF, 0xFD, 0xFF, 'a'});
    // 0xFFFE would fit the WORD length, but FF FE FF starts a wide string on reading (see
    // AcceptedReadForms), so this length must already use the DWORD form.
    text("string of 0xFFFE bytes", 0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00, 'a'});
    text("string of 0x10000 bytes", 0x10000, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00, 'a'});

    cases.push_back({"cp1251 string", [](CArchive& ar) { ar << CString("\xCE\xF8\xE8\xE1\xEA\xE0"); },
                     [](CArchive& ar) {
                         CString s;
                         ar >> s;
                         EXPECT_EQ(s, CString("\xCE\xF8\xE8\xE1\xEA\xE0"));
                     },
                     {0x06, 0xCE, 0xF8, 0xE8, 0xE1, 0xEA, 0xE0}, 7});

    // Here head is the whole record, low byte first: four single bytes, then 2 * 2, 2 * 4 and 2 *
    // 8 bytes of integers, a 4-byte float and an 8-byte double, 44 in all. A change in one width
    // shifts everything after it.
    cases.push_back({"every value width",
                     [](CArchive& ar) {
                         ar << BYTE(0x12) << 'A' << true << false << WORD(0xBEEF) << short(-2) << DWORD(0xDEADBEEF)
                            << int(-1) << LONGLONG(-2) << ULONGLONG(0x0102030405060708ull) << 1.0f << -2.5;
                     },
                     [](CArchive& ar) {
                         BYTE b;
                         char c;
                         bool t, f;
                         WORD w;
                         short s;
                         DWORD d;
                         int i;
                         LONGLONG ll;
                         ULONGLONG ull;
                         float fl;
                         double db;
                         ar >> b >> c >> t >> f >> w >> s >> d >> i >> ll >> ull >> fl >> db;
                         EXPECT_EQ(b, 0x12);
                         EXPECT_EQ(c, 'A');
                         EXPECT_TRUE(t);
                         EXPECT_FALSE(f);
                         EXPECT_EQ(w, 0xBEEF);
                         EXPECT_EQ(s, -2);
                         EXPECT_EQ(d, 0xDEADBEEFu);
                         EXPECT_EQ(i, -1);
                         EXPECT_EQ(ll, -2);
                         EXPECT_EQ(ull, 0x0102030405060708ull);
                         EXPECT_EQ(fl, 1.0f);
                         EXPECT_EQ(db, -2.5);
                     },
                     {0x12, 'A', 0x01, 0x00, 0xEF, 0xBE, 0xFE, 0xFF, 0xEF, 0xBE, 0xAD, 0xDE, 0xFF, 0xFF, 0xFF, 0xFF,
                      0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,
                      0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0},
                     44});

    cases.push_back({"geometry", [](CArchive& ar) { ar << CPoint(1, -1) << CSize(2, 3) << CRect(4, 5, 6, 7); },
                     [](CArchive& ar) {
                         CPoint p;
                         CSize s;
                         CRect r;
                         ar >> p >> s >> r;
                         EXPECT_EQ(p, CPoint(1, -1));
                         EXPECT_EQ(s, CSize(2, 3));
                         EXPECT_EQ(r, CRect(4, 5, 6, 7));
                     },
                     {0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0, 0x03, 0, 0, 0}, 32});

    cases.push_back({"null reference", [](CArchive& ar) { ar << static_cast<CObject*>(nullptr); },
                     [](CArchive& ar) { EXPECT_EQ(ReadLeaf(ar), nullptr); }, {0x00, 0x00}, 2});

    {
        // The class takes index 1, a index 2 and c index 3. The second object's tag is 0x8000 | 1
        // = 0x8001, which names the known class; the last tag, 0x0002, has the high bit clear and
        // names the object a.
        Bytes b;
        PutName(b, "CLeaf", 1);
        Put(b, {0x07, 0, 0, 0, 0x01, 0x80, 0x08, 0, 0, 0, 0x02, 0x00});
        cases.push_back({"first and second object of one class, then a back reference",
                         [](CArchive& ar) {
                             CLeaf a, c;
                             a.value = 7;
                             c.value = 8;
                             ar << &a << &c << &a;
                         },
                         [](CArchive& ar) {
                             CLeaf* a = ReadLeaf(ar);
                             CLeaf* c = ReadLeaf(ar);
                             EXPECT_FALSE(ar.LastObjectWasBackReference());
                             CLeaf* again = ReadLeaf(ar);
                             EXPECT_TRUE(ar.LastObjectWasBackReference());
                             ASSERT_TRUE(a && c);
                             EXPECT_EQ(a->value, 7u);
                             EXPECT_EQ(c->value, 8u);
                             EXPECT_EQ(again, a);
                         },
                         b, b.size()});
    }
    {
        // Class index 0x7FFD, objects 0x7FFE and 0x7FFF.
        Bytes b;
        PutName(b, "CLeaf", 1);
        // The second object's tag is 0x8000 | 0x7FFD = 0xFFFD. 0x7FFE still fits a WORD, but
        // 0x7FFF is the marker for a long index, so the reference to c is that marker followed by
        // the DWORD 0x00007FFF.
        Put(b, {0x01, 0, 0, 0, 0xFD, 0xFF, 0x02, 0, 0, 0, 0xFE, 0x7F, 0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00});
        cases.push_back({"back references at 0x7FFE and, in the long form, 0x7FFF",
                         [](CArchive& ar) {
                             MapDummies(ar, 0x7FFC);
                             CLeaf a, c;
                             a.value = 1;
                             c.value = 2;
                             ar << &a << &c << &a << &c;
                         },
                         [](CArchive& ar) {
                             MapDummies(ar, 0x7FFC);
                             CLeaf* a = ReadLeaf(ar);
                             CLeaf* c = ReadLeaf(ar);
                             EXPECT_EQ(ReadLeaf(ar), a);
                             EXPECT_EQ(ReadLeaf(ar), c);
                             ASSERT_TRUE(a && c);
                             EXPECT_EQ(c->value, 2u);
                         },
                         b, b.size()});
    }
    {
        // Class index 0x7FFF (long class form), objects 0x8000 and 0x8001.
        Bytes b;
        PutName(b, "CLeaf", 1);
        // The short class tag would be 0x8000 | 0x7FFF = 0xFFFF, which already means a new class.
        // The long form is the marker 0x7FFF, then a DWORD with the top bit set for a class:
        // 0x80007FFF. The final reference to a is the marker and 0x00008000, with that bit clear.
        Put(b, {0x01, 0, 0, 0, 0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x80, 0x02, 0, 0, 0, 0xFF, 0x7F, 0x00, 0x80, 0x00,
                0x00});
        cases.push_back({"long class form",
                         [](CArchive& ar) {
                             MapDummies(ar, 0x7FFE);
                             CLeaf a, c;
                             a.value = 1;
                             c.value = 2;
                             ar << &a << &c << &a;
                         },
                         [](CArchive& ar) {
                             MapDummies(ar, 0x7FFE);
                             CLeaf* a = ReadLeaf(ar);
                             CLeaf* c = ReadLeaf(ar);
                             EXPECT_EQ(ReadLeaf(ar), a);
                             ASSERT_TRUE(c);
                             EXPECT_EQ(c->value, 2u);
                         },
                         b, b.size()});
    }
    // WriteString adds no length, so the line feed in the text is what ends the line. ReadLine
    // strips it, and returns false once no characters are left.
    cases.push_back({"text line", [](CArchive& ar) { ar.WriteString("abc\n"); },
                     [](CArchive& ar) {
                         CString line;
                         EXPECT_TRUE(ar.ReadLine(line));
                         EXPECT_EQ(line, "abc");
                         EXPECT_FALSE(ar.ReadLine(line));
                     },
                     {'a', 'b', 'c', '\n'}, 4});
    return cases;
}

TEST_F(ArchiveTest, EncodingTable)
{
    for (const EncodingCase& c : EncodingCases()) {
        SCOPED_TRACE(c.name);
        Bytes bytes = StoreBytes(c.write);
        EXPECT_EQ(bytes.size(), c.size);
        ASSERT_GE(bytes.size(), c.head.size());
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + c.head.size()), c.head);
        // Read back with a small buffer too, so values straddle refills.
        for (int bufSize : {4096, 256}) {
            LoadBytes(bytes, [&](CArchive& ar) {
                c.check(ar);
                // Bytes left over would mean that the reader consumed less than the writer
                // produced, which the value checks alone would not show.
                EXPECT_EQ(ar.GetBytesLeft(), 0u);
            }, bufSize);
        }
        CCounted::DeleteAll();
    }
}

// Forms that are read but never written.
TEST_F(ArchiveTest, AcceptedReadForms)
{
    struct Case {
        const char* name;
        Bytes bytes;
        std::string text;
        // It comes out wrong if the reader took too few or too many bytes for the string,
        // including bytes that do not appear in text.
        DWORD after; // a DWORD that follows the string
    };
    // FF FE FF marks wide text, and a normal length follows, counted in 2-byte units: here FF and
    // the WORD 0x0101, so 257 units take 514 bytes.
    Bytes wordWide = {0xFF, 0xFE, 0xFF, 0xFF, 0x01, 0x01};
    for (int i = 0; i < 0x101; ++i)
        Put(wordWide, {'z', 0});
    PutDword(wordWide, 9);
    // Wide text is converted to single bytes: the unit 0x0416 becomes 0xC6, as in code page 1251.
    // A zero unit or byte ends the text early, yet the full stored length is consumed: length 3
    // with 'a', 0, 'b' gives "a", and the DWORD after it is still 8.
    const Case cases[] = {
        {"wide, byte length", {0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 'b', 0, 0x16, 0x04, 5, 0, 0, 0}, "ab\xC6", 5},
        {"wide, word length", wordWide, std::string(0x101, 'z'), 9},
        {"wide, dword length", {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0, 'x', 0, 'y', 0, 6, 0, 0, 0},
         "xy", 6},
        {"wide with zero unit", {0xFF, 0xFE, 0xFF, 0x02, 0, 0, 'q', 0, 7, 0, 0, 0}, "", 7},
        {"zero byte inside", {0x03, 'a', 0x00, 'b', 8, 0, 0, 0}, "a", 8},
        {"long length of a short string", {0xFF, 0x02, 0x00, 'h', 'i', 1, 0, 0, 0}, "hi", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadBytes(c.bytes, [&](CArchive& ar) {
            CString s;
            DWORD after = 0;
            ar >> s >> after;
            EXPECT_EQ(s.str(), c.text);
            EXPECT_EQ(after, c.after);
        });
    }
    LoadBytes({0xFF, 0xFF, 5, 0, 0, 0, 0x02}, [](CArchive& ar) {
        EXPECT_EQ(ar.ReadCount(), 5u);
        bool b = false;
        ar >> b;
        EXPECT_TRUE(b);
    });
    // A carriage return ends the line and takes the following byte with it, even when that is not
    // a line feed: X is dropped and the next line is "cd". The last carriage return has no
    // follower, so the reader must cope with the end of input there.
    LoadBytes({'a', 'b', '\r', 'X', 'c', 'd', '\r'}, [](CArchive& ar) {
        CString line;
        EXPECT_TRUE(ar.ReadLine(line));
        EXPECT_EQ(line, "ab");
        EXPECT_TRUE(ar.ReadLine(line));
        EXPECT_EQ(line, "cd");
        EXPECT_FALSE(ar.ReadLine(line));
    });
}

// A graph with a shared object and a cycle: every object is written once.
TEST_F(ArchiveTest, ObjectGraphRoundTrip)
{
    Bytes bytes = StoreBytes([](CArchive& ar) {
        CNode a, b;
        CSubNode c;
        CLeaf leaf;
        a.name = "a";
        b.name = "b";
        c.name = "c";
        c.extra = 0x55;
        leaf.value = 42;
        a.left = &b;
        a.right = &c;
        b.left = &c;     // shared
        b.right = &leaf;
        c.left = &a;     // back to the root
        c.right = &leaf; // shared
        ar << &a << &leaf;
    });
    // a: FFFF desc(CNode) 1, a=2; b: 0180, b=3; c: FFFF desc(CSubNode)=4, c=5;
    // then b.left..: records hold back references 0500, 0200, leaf new class.
    Bytes expected;
    PutName(expected, "CNode", 1);
    Put(expected, {0x01, 'a', 0x01, 0x80, 0x01, 'b'});
    PutName(expected, "CSubNode", 1);
    Put(expected, {0x01, 'c', 0x02, 0x00});
    PutName(expected, "CLeaf", 1);
    // Children are written inside their parent's record, left before right, so c is stored within
    // b. After c's reference 2 to a comes the leaf as class 6 and object 7, then c.extra = 0x0055
    // closes c. What remains is b.right = 7, a.right = 5 and the separate leaf reference = 7.
    Put(expected, {42, 0, 0, 0, 0x55, 0x00, 0x07, 0x00, 0x05, 0x00, 0x07, 0x00});
    EXPECT_EQ(bytes, expected);

    LoadBytes(bytes, [](CArchive& ar) {
        CNode* a = nullptr;
        CLeaf* leaf = nullptr;
        ar >> a >> leaf;
        ASSERT_NE(a, nullptr);
        auto* b = dynamic_cast<CNode*>(a->left);
        auto* c = dynamic_cast<CSubNode*>(a->right);
        ASSERT_TRUE(b && c);
        EXPECT_EQ(a->name, "a");
        EXPECT_EQ(b->name, "b");
        EXPECT_EQ(c->name, "c");
        EXPECT_EQ(c->extra, 0x55);
        EXPECT_EQ(b->left, c);
        EXPECT_EQ(c->left, a);
        EXPECT_EQ(b->right, leaf);
        EXPECT_EQ(c->right, leaf);
        EXPECT_EQ(leaf->value, 42u);
        EXPECT_TRUE(c->IsKindOf(RUNTIME_CLASS(CNode)));
        // The stored objects were locals of the first lambda and are gone, so these are the loaded
        // a, b, c and leaf. A fifth would mean that a shared object was read twice.
        EXPECT_EQ(CCounted::Live().size(), 4u);
    });
}

// The versionable class learns the stored schema even after reading a nested object.
TEST_F(ArchiveTest, VersionableClassReceivesStoredSchema)
{
    // Schema 1 has no added field, so added must stay 0; from 2 on a DWORD follows the inner
    // object. 7 is newer than the schema 3 that writers store, and must still reach the class
    // instead of being rejected.
    for (WORD schema : {1, 2, 3, 7}) {
        SCOPED_TRACE(schema);
        Bytes b;
        PutName(b, "CVersioned", schema);
        // The nested CLeaf has its own schema 1 and is read before added. If its schema replaced
        // the outer one, v would skip added for schema 2 and up, and the bytes after it would be
        // misread.
        PutName(b, "CLeaf", 1);
        PutDword(b, 11);
        if (schema >= 2)
            PutDword(b, 22);
        // A second object of the class keeps the schema of the descriptor.
        Put(b, {0x01, 0x80, 0x00, 0x00});
        if (schema >= 2)
            PutDword(b, 33);
        LoadBytes(b, [&](CArchive& ar) {
            CVersioned* v = nullptr;
            CVersioned* w = nullptr;
            ar >> v >> w;
            ASSERT_TRUE(v && w);
            EXPECT_EQ(v->schemaSeen, schema);
            EXPECT_EQ(w->schemaSeen, schema);
            EXPECT_EQ(v->added, schema >= 2 ? 22u : 0u);
            EXPECT_EQ(w->added, schema >= 2 ? 33u : 0u);
            ASSERT_NE(v->inner, nullptr);
            EXPECT_EQ(static_cast<CLeaf*>(v->inner)->value, 11u);
            EXPECT_EQ(ar.GetBytesLeft(), 0u);
        });
        CCounted::DeleteAll();
    }
    // Writers write the current schema.
    Bytes written = StoreBytes([](CArchive& ar) {
        CVersioned v;
        ar << &v;
    });
    EXPECT_EQ(written[2], 3);
    EXPECT_EQ(written[3], 0);
}

// Bad input: each case throws the archive error of its cause and leaks nothing.
TEST_F(ArchiveTest, FailureTable)
{
    // In these bytes the class has index 1 and the object index 2; the cases built with after add
    // one more reference that misuses one of the two.
    Bytes leaf;
    PutName(leaf, "CLeaf", 1);
    PutDword(leaf, 1);
    auto after = [&](std::initializer_list<int> more) {
        Bytes b = leaf;
        Put(b, more);
        return b;
    };
    Bytes longName;
    PutWord(longName, 0xFFFF);
    PutWord(longName, 1);
    PutWord(longName, 64);
    Bytes nameBytes = Repeat('A', 64);
    longName.insert(longName.end(), nameBytes.begin(), nameBytes.end());
    Bytes unknown, plain, objectBase, badSchema;
    PutName(unknown, "CMissing", 1);
    PutName(plain, "CPlain", 0xFFFF);
    PutName(objectBase, "CObject", 0xFFFF);
    PutName(badSchema, "CLeaf", 2);
    PutDword(badSchema, 0);
    // The child reference 9 names an index not yet given. Reading with any reports badIndex, but
    // expecting CSubNode reports badClass: the class is checked before the record is read, so the
    // bad child is not reached.
    Bytes nodeWithBadChild;
    PutName(nodeWithBadChild, "CNode", 1);
    Put(nodeWithBadChild, {0x01, 'n', 0x09, 0x00});

    struct Case {
        const char* name;
        Bytes bytes;
        int cause;
        std::vector<const CRuntimeClass*> reads; // expected class of each reference read
    };
    const CRuntimeClass* any = nullptr;
    const CRuntimeClass* node = RUNTIME_CLASS(CNode);
    const Case cases[] = {
        {"empty input", {}, CArchiveException::endOfFile, {any}},
        {"truncated tag", {0xFF}, CArchiveException::endOfFile, {any}},
        {"truncated long tag", {0xFF, 0x7F, 0x01}, CArchiveException::endOfFile, {any}},
        {"truncated descriptor", {0xFF, 0xFF, 0x01}, CArchiveException::endOfFile, {any}},
        {"truncated name", {0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00, 'C', 'L'}, CArchiveException::endOfFile, {any}},
        {"truncated record", {0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00, 'C', 'L', 'e', 'a', 'f', 0x01},
         CArchiveException::endOfFile, {any}},
        {"unknown class name", unknown, CArchiveException::badClass, {any}},
        {"class name of 64 bytes", longName, CArchiveException::badClass, {any}},
        {"class that is not stored", plain, CArchiveException::badClass, {any}},
        {"object base by name", objectBase, CArchiveException::badClass, {any}},
        {"schema mismatch", badSchema, CArchiveException::badSchema, {any}},
        {"back reference not yet given", {0x01, 0x00}, CArchiveException::badIndex, {any}},
        {"long back reference not yet given", {0xFF, 0x7F, 0x05, 0, 0, 0}, CArchiveException::badIndex, {any}},
        {"class index 0", {0x00, 0x80}, CArchiveException::badIndex, {any}},
        {"class index not yet given", {0x05, 0x80}, CArchiveException::badIndex, {any}},
        {"long class index out of range", {0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF}, CArchiveException::badIndex, {any}},
        {"class index naming an object", after({0x02, 0x80}), CArchiveException::badIndex, {any, any}},
        {"object index naming a class", after({0x01, 0x00}), CArchiveException::badIndex, {any, any}},
        {"wrong class at a place", leaf, CArchiveException::badClass, {node}},
        {"back reference of a wrong class", after({0x02, 0x00}), CArchiveException::badClass,
         {RUNTIME_CLASS(CLeaf), node}},
        {"base class where a derived one is expected", nodeWithBadChild, CArchiveException::badClass,
         {RUNTIME_CLASS(CSubNode)}},
        {"bad reference inside a record", nodeWithBadChild, CArchiveException::badIndex, {any}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<CCounted*> returned;
        int cause = LoadCause(c.bytes, [&](CArchive& ar) {
            for (const CRuntimeClass* expected : c.reads)
                returned.insert(static_cast<CCounted*>(ar.ReadObject(expected)));
        });
        EXPECT_EQ(cause, c.cause);
        // The object whose record failed is freed; complete ones stay the caller's.
        returned.erase(nullptr);
        // An extra live object would be a leaked partial one, and a missing one a complete object
        // that was freed although the caller already held it.
        EXPECT_EQ(CCounted::Live(), returned);
        CCounted::DeleteAll();
    }
    EXPECT_EQ(LoadCause({0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x10, 'a'}, [](CArchive& ar) {
                  CString s;
                  ar >> s;
              }),
              CArchiveException::endOfFile);
}

TEST_F(ArchiveTest, CountsAreCheckedBeforeAllocating)
{
    // 0x10000000 items of at least 4 bytes cannot follow in 6 bytes.
    Bytes b = {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x10, 1, 2, 3, 4};
    EXPECT_EQ(LoadCause(b, [](CArchive& ar) { ar.ReadItemCount(4); }), CArchiveException::endOfFile);
    // ReadCount returns the number as it stands; ReadItemCount, given the smallest size of an
    // item, compares it with the bytes left. -1 means that nothing was thrown.
    EXPECT_EQ(LoadCause(b, [](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), 0x10000000u); }), -1);
    Bytes one = {0x01, 0x00, 1, 2, 3, 4};
    EXPECT_EQ(LoadCause(one, [](CArchive& ar) { EXPECT_EQ(ar.ReadItemCount(4), 1u); }), -1);
    EXPECT_EQ(LoadCause(one, [](CArchive& ar) { ar.ReadItemCount(5); }), CArchiveException::endOfFile);
}

// A small valid archive cut at every length throws an archive error, never crashes.
TEST_F(ArchiveTest, TruncationAtEveryOffset)
{
    // The graph has a 300-byte name that exceeds the small buffer, a shared leaf, a cycle from c
    // back to a, and a versioned object with a nested one. The count 70000 takes the six-byte
    // form.
    Bytes full = StoreBytes([](CArchive& ar) {
        CNode a, b;
        CSubNode c;
        CVersioned v;
        CLeaf leaf;
        a.name = CString(std::string(300, 'n'));
        a.left = &b;
        a.right = &c;
        b.left = &v;
        b.right = &leaf;
        c.left = &leaf;
        c.right = &a;
        v.inner = &leaf;
        v.added = 5;
        ar << &a;
        ar.WriteCount(70000);
        ar << CString("tail");
    });
    auto read = [](CArchive& ar) {
        CNode* a = nullptr;
        CString tail;
        ar >> a;
        EXPECT_EQ(ar.ReadCount(), 70000u);
        ar >> tail;
        EXPECT_EQ(tail, "tail");
    };
    EXPECT_EQ(LoadCause(full, read), -1);
    CCounted::DeleteAll();
    // n stops one short of the full size, so something is missing in every pass. The last bytes
    // belong to the string "tail", so even a cut of one byte ends in endOfFile.
    for (size_t n = 0; n < full.size(); ++n) {
        SCOPED_TRACE(n);
        Bytes cut(full.begin(), full.begin() + n);
        for (int bufSize : {4096, 256})
            EXPECT_EQ(LoadCause(cut, read, bufSize), CArchiveException::endOfFile);
        // Whatever was complete is still the caller's; nothing else is left.
        CCounted::DeleteAll();
    }
}

TEST_F(ArchiveTest, ModeErrors)
{
    // The cause names what the archive can do: a storing archive is write-only, so reading from it
    // gives writeOnly, and writing to a loading one gives readOnly.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        DWORD d = 0;
        try {
            ar >> d;
            ADD_FAILURE() << "read while storing";
        } catch (CArchiveException* e) {
            EXPECT_EQ(e->m_cause, CArchiveException::writeOnly);
            e->Delete();
        }
    }
    EXPECT_EQ(LoadCause({1, 2, 3, 4}, [](CArchive& ar) { ar << DWORD(1); }), CArchiveException::readOnly);
    // The input is empty and the reference is null, yet the error is readOnly: the mode is checked
    // first.
    EXPECT_EQ(LoadCause({}, [](CArchive& ar) { ar.WriteObject(nullptr); }), CArchiveException::readOnly);
}

// Non-serial objects cannot be written.
TEST_F(ArchiveTest, WritingANonSerialObjectThrows)
{
    FwTest::CPlain plain;
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    try {
        // The error is CNotSupportedException and not an archive error; another type would pass
        // the handler below and fail the test.
        ar << &plain;
        ADD_FAILURE() << "no exception";
    } catch (CNotSupportedException* e) {
        e->Delete();
    }
}

// Flush hands the file over at the next value, as raw image data in records need.
TEST_F(ArchiveTest, FlushPositionsTheFileBetweenValues)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << DWORD(1);
        // The first value may still be in the archive's buffer. Without Flush the raw bytes could
        // reach the file ahead of it; with it the file holds 4 + 4 + 4 bytes in the order written.
        ar.Flush();
        ar.GetFile()->Write("RAW!", 4);
        ar << DWORD(2);
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    DWORD one = 0, two = 0;
    char raw[4] = {};
    ar >> one;
    // When loading, the archive may have buffered bytes past the first value. Flush must put the
    // file back at offset 4, or the direct Read would start too late, and the next value must come
    // from offset 8.
    ar.Flush();
    EXPECT_EQ(ar.GetFile()->Read(raw, 4), 4u);
    ar >> two;
    EXPECT_EQ(one, 1u);
    EXPECT_EQ(std::string(raw, 4), "RAW!");
    EXPECT_EQ(two, 2u);
}

TEST_F(ArchiveTest, LargeRawBlocksPassTheBuffer)
{
    Bytes block(100000);
    // BYTE(i * 7) runs through all 256 values before it repeats, so a piece copied to the wrong
    // offset shows up unless it is off by a multiple of 256.
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = BYTE(i * 7);
    Bytes bytes = StoreBytes([&](CArchive& ar) {
        ar << BYTE(9);
        ar.Write(block.data(), UINT(block.size()));
        ar << BYTE(10);
    });
    ASSERT_EQ(bytes.size(), block.size() + 2);
    LoadBytes(bytes, [&](CArchive& ar) {
        BYTE first, last;
        Bytes back(block.size());
        ar >> first;
        EXPECT_EQ(ar.Read(back.data(), UINT(back.size())), back.size());
        ar >> last;
        EXPECT_EQ(first, 9);
        EXPECT_EQ(back, block);
        EXPECT_EQ(last, 10);
        // At the end of input a raw Read returns 0 bytes, whereas a typed value would throw
        // endOfFile.
        EXPECT_EQ(ar.Read(back.data(), 10), 0u);
    });
}

} // namespace
