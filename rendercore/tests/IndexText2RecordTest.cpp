// The stored records of second-generation index text: "CBasicText2",
// "CFractionText" and "CUnderlinedText", schema 1; trees read back whole; cut,
// looping, foreign and too deeply nested records refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "IndexText2Describe.h"
#include "framework/Archive.h"
#include "framework/MemFile.h"
#include "rendercore/BasicText3.h"
#include "testsupport/ArchiveBytes.h"

namespace {

using Bytes = std::vector<BYTE>;

using testsupport::StoreObject;

std::unique_ptr<CBasicText2> Load(Bytes bytes)
{
    CMemFile file(bytes.data(), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load);
    CBasicText2* text = nullptr;
    ar >> text;
    return std::unique_ptr<CBasicText2>(text);
}

bool Refused(const Bytes& bytes)
{
    try {
        Load(bytes);
    } catch (CException* e) {
        e->Delete();
        return true;
    }
    return false;
}

std::unique_ptr<CBasicText2> Parse(const char* markup)
{
    return std::unique_ptr<CBasicText2>(CBasicText2::BuildIndexEx(nullptr, CString(markup)));
}

// Byte builder for records straight from the layout.
struct Record {
    Bytes b;
    Record& Word(unsigned w)
    {
        b.push_back(BYTE(w & 0xFF));
        b.push_back(BYTE(w >> 8));
        return *this;
    }
    Record& NewClass(const std::string& name)
    {
        Word(0xFFFF).Word(1).Word(unsigned(name.size()));
        b.insert(b.end(), name.begin(), name.end());
        return *this;
    }
    Record& Str(const std::string& s)
    {
        b.push_back(BYTE(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Record& Byte(BYTE v)
    {
        b.push_back(v);
        return *this;
    }
    Record& Int(int v)
    {
        for (int i = 0; i < 4; ++i)
            b.push_back(BYTE(unsigned(v) >> (8 * i)));
        return *this;
    }
    // text, bold, italic, face
    Record& Node(const std::string& text, BYTE bold, BYTE italic, const std::string& face)
    {
        return Str(text).Byte(bold).Byte(italic).Str(face);
    }
};

TEST(IndexText2Record, PlainNodesInFieldOrder)
{
    std::unique_ptr<CBasicText2> tree = Parse("\\bf{H}_2O");
    tree->m_strFace = "Arial";
    Record r;
    r.NewClass("CBasicText2").Node("H", 1, 0, "Arial").Word(0);      // class 1, object 2
    r.Word(0x8001).Node("2", 0, 0, "").Word(0).Word(0).Word(0);       // object 3: the subscript
    r.Word(0x8001).Node("O", 0, 0, "").Word(0).Word(0).Word(0);       // object 4: next
    EXPECT_EQ(StoreObject(tree.get()), r.b);
    std::unique_ptr<CBasicText2> back = Load(r.b);
    EXPECT_EQ(DescribeIndexText2(back.get(), true), "\"H\"b[Arial]_(\"2\") \"O\"");
}

TEST(IndexText2Record, FractionAndUnderline)
{
    std::unique_ptr<CBasicText2> tree = Parse("\\frac ab\\ull{c}");
    Record r;
    r.NewClass("CFractionText").Node("", 0, 0, "").Word(0).Word(0);  // class 1, object 2; no scripts
    r.NewClass("CUnderlinedText").Node("", 0, 0, "").Word(0).Word(0).Word(0);  // next: class 3, object 4
    r.NewClass("CBasicText2").Node("c", 0, 0, "").Word(0).Word(0).Word(0);     // its tree: class 5, object 6
    r.Int(2);                                                                 // double underline
    r.Word(0x8005).Node("a", 0, 0, "").Word(0).Word(0).Word(0);               // numerator
    r.Word(0x8005).Node("b", 0, 0, "").Word(0).Word(0).Word(0);               // denominator
    EXPECT_EQ(StoreObject(tree.get()), r.b);
    EXPECT_EQ(DescribeIndexText2(Load(r.b).get()), "frac(\"a\"|\"b\") ul2(\"c\")");
}

TEST(IndexText2Record, TreesComeBackWhole)
{
    const char* markups[] = {"H_2O", "\\it{x}^{\\gr{a}b}_{\\frac{1}{2}}", "\\font{Times New Roman}a\\ul{b\\sp{P}}c",
                             "\\frac{\\frac ab}{\\ulll{c}}"};
    for (const char* markup : markups) {
        std::unique_ptr<CBasicText2> tree = Parse(markup);
        const Bytes bytes = StoreObject(tree.get());
        std::unique_ptr<CBasicText2> back = Load(bytes);
        // Faces come back; whether a face is fixed is not stored.
        std::string expected = DescribeIndexText2(tree.get(), true);
        expected.erase(std::remove(expected.begin(), expected.end(), '!'), expected.end());
        EXPECT_EQ(DescribeIndexText2(back.get(), true), expected) << markup;
        EXPECT_EQ(StoreObject(back.get()), bytes) << markup;
    }
    std::unique_ptr<CBasicText2> reset = Parse("\\font{}");
}

TEST(IndexText2Record, BadRecordsAreRefused)
{
    Record good;
    good.NewClass("CBasicText2").Node("ab", 0, 1, "Arial").Word(0).Word(0).Word(0);
    ASSERT_FALSE(Refused(good.b));
    for (size_t n = 1; n < good.b.size(); ++n)
        EXPECT_TRUE(Refused(Bytes(good.b.begin(), good.b.begin() + long(n)))) << n;

    // A node whose next is itself, or a child that is its parent.
    Record loop;
    loop.NewClass("CBasicText2").Node("a", 0, 0, "").Word(0).Word(0).Word(2);
    EXPECT_TRUE(Refused(loop.b));
    Record shared;
    shared.NewClass("CBasicText2").Node("a", 0, 0, "").Word(0x8001).Node("b", 0, 0, "").Word(0).Word(0).Word(0);
    shared.Word(3).Word(0);  // the subscript again as a back reference
    EXPECT_TRUE(Refused(shared.b));

    // Another class where a node belongs.
    CBasicText3 other("x");
    Record foreign;
    foreign.NewClass("CBasicText2").Node("a", 0, 0, "").Word(0).Word(0);
    Bytes tail = StoreObject(&other);
    foreign.b.insert(foreign.b.end(), tail.begin(), tail.end());
    EXPECT_TRUE(Refused(foreign.b));

    // A chain nested deeper than the reader follows.
    Record deep;
    deep.NewClass("CBasicText2").Node("a", 0, 0, "").Word(0).Word(0);
    for (int i = 0; i < 5000; ++i)
        deep.Word(0x8001).Node("a", 0, 0, "").Word(0).Word(0);
    deep.Word(0);
    EXPECT_TRUE(Refused(deep.b));
}

} // namespace
