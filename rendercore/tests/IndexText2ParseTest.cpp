// The backslash markup of second-generation index text read into trees, the
// errors it refuses, and what one parse leaves for the next.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "IndexText2Describe.h"

namespace {

// The caller owns the whole tree through its first node. The pointer is null when the markup
// yields no nodes, and malformed markup throws a CString.
std::unique_ptr<CBasicText2> Parse(const char* markup)
{
    return std::unique_ptr<CBasicText2>(CBasicText2::BuildIndexEx(nullptr, CString(markup)));
}

// Leaves the parser's current face empty again for the next test.
void ResetFace()
{
    // The face lives in the parser, not in the tree, so parsing an empty \font is enough and the
    // result can be dropped at once.
    std::unique_ptr<CBasicText2> t(CBasicText2::BuildIndexEx(nullptr, CString("\\font{}")));
}

// Markup and the tree expected from it, in the notation of DescribeIndexText2.
struct ParseCase {
    const char* markup;
    const char* tree;
};

class IndexText2Parse : public ::testing::TestWithParam<ParseCase> {
protected:
    void SetUp() override { ResetFace(); }
};

TEST_P(IndexText2Parse, BuildsTheTree)
{
    const ParseCase& c = GetParam();
    std::unique_ptr<CBasicText2> tree = Parse(c.markup);
    // Faces are left out of this description. An empty string means no node at all, since a plain
    // node with empty text would still print its quotes.
    EXPECT_EQ(DescribeIndexText2(tree.get()), c.tree) << c.markup;
}

// Rules the table fixes: a script takes one character unless braces group more; a second ^ on the
// same node replaces the first; an escaped character becomes a node of its own; command names
// ignore case; a style needs braces to take effect, so \it x stays upright. Incomplete input is
// tolerated: an unclosed group ends with the text, a stray } only splits nodes, an empty underline
// vanishes, and a bare \frac has two null parts.
INSTANTIATE_TEST_SUITE_P(
    Markup, IndexText2Parse,
    ::testing::Values(
        ParseCase{"", ""},
        ParseCase{"abc", "\"abc\""},
        ParseCase{"a b", "\"a b\""},
        ParseCase{"H_2O", "\"H\"_(\"2\") \"O\""},
        ParseCase{"x^a^b", "\"x\"^(\"b\")"},
        ParseCase{"x^{ab}_{cd}", "\"x\"^(\"ab\")_(\"cd\")"},
        ParseCase{"a\\_b", "\"a\" \"_\" \"b\""},
        ParseCase{"\\\\\\{\\}\\^", "\"\\\" \"{\" \"}\" \"^\""},
        ParseCase{"\\it{ab}c", "\"ab\"i \"c\""},
        ParseCase{"\\IT{a}", "\"a\"i"},
        ParseCase{"\\bf{a\\it{b}}c", "\"a\"b \"b\"ib \"c\""},
        // The same style nested: the outer one holds again after the inner group.
        ParseCase{"\\it{\\it{a}b}", "\"a\"i \"b\"i"},
        ParseCase{"\\frac ab", "frac(\"a\"|\"b\")"},
        ParseCase{"\\frac{a}{b}", "frac(\"a\"|\"b\")"},
        ParseCase{"\\frac{1}{23}x", "frac(\"1\"|\"23\") \"x\""},
        ParseCase{"\\ul{ab}", "ul1(\"ab\")"},
        ParseCase{"\\ull{a}\\ulll{b}\\up{c}", "ul2(\"a\") ul3(\"b\") ul4(\"c\")"},
        ParseCase{"\\ul{}x", "\"x\""},
        ParseCase{"^\\it{x}", "\"\"^(\"x\"i)"},
        ParseCase{"a^\\it x", "\"a\"^(\"x\")"},
        ParseCase{"a^\\_", "\"a\"^(\"_\")"},
        ParseCase{"\\it{ab}^2", "\"ab\"i^(\"2\")"},
        ParseCase{"x^{a", "\"x\"^(\"a\")"},
        ParseCase{"a}}b", "\"a\" \"b\""},
        ParseCase{"x^", "\"x\""},
        ParseCase{"\\frac", "frac(|)"}));

struct ErrorCase {
    const char* markup;
    const char* message;
};

class IndexText2Errors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(IndexText2Errors, ThrowTheMessage)
{
    const ErrorCase& c = GetParam();
    try {
        std::unique_ptr<CBasicText2> tree = Parse(c.markup);
        ADD_FAILURE() << c.markup << " gave " << DescribeIndexText2(tree.get());
    } catch (const CString& message) {
        // Parse errors are thrown as a CString by value, not as a CException pointer, so there is
        // nothing to delete here.
        EXPECT_STREQ(message, c.message) << c.markup;
    }
}

INSTANTIATE_TEST_SUITE_P(Markup, IndexText2Errors,
                         ::testing::Values(ErrorCase{"\\xyz{a}", "Неверная команда"},
                                           ErrorCase{"\\1", "Неверная команда"},
                                           ErrorCase{"ab\\", "Неверная команда"},
                                           // The nodes built before the error are freed (the
                                           // sanitizer's leak check watches this).
                                           ErrorCase{"\\it{a}\\frac{b}{c\\q}", "Неверная команда"},
                                           ErrorCase{"\\ul{\\bf{x\\nope}}", "Неверная команда"}));

TEST(IndexText2State, DeepNestingIsRefused)
{
    // 500 groups inside one another must end in an error with its own message, not in exhausted
    // stack.
    std::string markup;
    for (int i = 0; i < 500; ++i)
        markup += "\\it{";
    markup += "x";
    try {
        Parse(markup.c_str());
        ADD_FAILURE() << "accepted";
    } catch (const CString& message) {
        EXPECT_STREQ(message, "Неверный текст");
    }
    // Long chains are no trouble.
    std::string chain;
    // Each round adds two sibling nodes, a bold a and a plain b, so 20000 rounds give 40000 nodes
    // at the same depth.
    for (int i = 0; i < 20000; ++i)
        chain += "\\bf{a}b";
    std::unique_ptr<CBasicText2> tree = Parse(chain.c_str());
    int count = 0;
    for (CBasicText2* n = tree.get(); n; n = n->m_pNext)
        ++count;
    EXPECT_EQ(count, 40000);
}

TEST(IndexText2State, StylesDoNotOutliveAFailedParse)
{
    ResetFace();
    // The error strikes while both italic and bold are open. Had they stayed on, the next parse
    // would describe its node as "plain"ib.
    EXPECT_THROW(Parse("\\it{\\bf{a\\bad}}"), CString);
    EXPECT_EQ(DescribeIndexText2(Parse("plain").get()), "\"plain\"");
}

TEST(IndexText2State, TheFaceOfFontStaysForLaterParses)
{
    ResetFace();
    std::unique_ptr<CBasicText2> tree = Parse("\\font{Arial}ab\\gr{a}");
    EXPECT_EQ(DescribeIndexText2(tree.get(), true), "\"ab\"[Arial]! \"a\"[Symbol]!");
    // The inherited face comes without the ! mark: only text in the parse that names the face has
    // it fixed.
    EXPECT_EQ(DescribeIndexText2(Parse("cd").get(), true), "\"cd\"[Arial]");
    // Each \font names the face of its own text.
    EXPECT_EQ(DescribeIndexText2(Parse("\\font{A}x\\font{B}y").get(), true), "\"x\"[A]! \"y\"[B]!");
    // Otherwise face B would carry over into whatever is parsed next in this process.
    ResetFace();
}

TEST(IndexText2State, FacesOfGroupsAndScripts)
{
    ResetFace();
    // The faces of \sp and \gr end with their groups, so x and b have none.
    std::unique_ptr<CBasicText2> tree = Parse("\\sp{P}x^{\\gr{a}b}");
    EXPECT_EQ(DescribeIndexText2(tree.get(), true), "\"P\"[Orvasym]! \"x\"^(\"a\"[Symbol]! \"b\")");
}

} // namespace
