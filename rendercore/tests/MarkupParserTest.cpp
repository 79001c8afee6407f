// Words taken apart for measuring and drawing: the node tree and the messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MarkupNormalizer.h"
#include "MarkupParser.h"
#include "framework/Codepage.h"

namespace {

// A compact picture of a tree: T(text) L S<bit>[..] F<face>[..] ^[..] _[..]
// /[..][..] U<name> E(message in UTF-8).
std::string Describe(const std::vector<CMarkupNode>& nodes)
{
    std::string out;
    for (const CMarkupNode& n : nodes) {
        // There is no default branch: a kind not listed here adds nothing to the picture.
        switch (n.kind) {
        case CMarkupNode::Text: out += "T(" + n.text.str() + ")"; break;
        case CMarkupNode::LineBreak: out += "L"; break;
        case CMarkupNode::Style: out += "S" + std::to_string(n.style) + "[" + Describe(n.children) + "]"; break;
        case CMarkupNode::Font: out += "F<" + n.text.str() + ">[" + Describe(n.children) + "]"; break;
        case CMarkupNode::Superscript: out += "^[" + Describe(n.children) + "]"; break;
        case CMarkupNode::Subscript: out += "_[" + Describe(n.children) + "]"; break;
        // A fraction is the one kind printed with two child lists, the numerator in children and
        // the denominator in children2.
        case CMarkupNode::Fraction:
            out += "/[" + Describe(n.children) + "][" + Describe(n.children2) + "]";
            break;
        case CMarkupNode::Unknown: out += "U<" + n.text.str() + ">"; break;
        // Only error texts are converted from cp1251; text, face and command names are printed
        // byte for byte.
        case CMarkupNode::Error: out += "E(" + cp1251::ToUtf8(n.text.str()) + ")"; break;
        }
    }
    return out;
}

// Parses one word that is already in normalised form, with braces around each argument. Raw markup
// has to go through the normaliser first, as FirstError does.
std::string Tree(const char* word, MarkupPass pass = MarkupPass::Drawing)
{
    return Describe(CMarkupParser(pass).Parse(CString(word)));
}

struct TreeCase {
    const char* word;
    const char* tree;
};

TEST(MarkupParser, Trees)
{
    // The text after the last group is kept as a node even when it is empty, hence the closing
    // T(). No empty node appears before a leading command or between two adjacent ones. The
    // reserved bytes come back as one backslash, and their literal is split before "b" because b
    // would otherwise be read as another digit of the hex escape. Command names match in upper
    // case too.
    const TreeCase cases[] = {
        {"abc ", "T(abc )"},
        {"H\\_{2}O", "T(H)_[T(2)]T(O)"},
        {"x\\^{2}", "T(x)^[T(2)]T()"},
        {"a\xB9@#$&\xB9" "b", "T(a\\b)"},
        {"\\it{a b}", "S1[T(a b)]T()"},
        {"\\bf{\\ul{x}}y", "S2[S16[T(x)]T()]T(y)"},
        {"\\ull{x}", "S32[T(x)]T()"},
        {"\\up{x}\\gr{y}\\sp{z}", "S64[T(x)]S8[T(y)]S4[T(z)]T()"},
        {"\\font[Times New Roman]{x}", "F<Times New Roman>[T(x)]T()"},
        {"\\frac{1}{23}", "/[T(1)][T(23)]T()"},
        {"a\\Enter{}b", "T(a)LT(b)"},
        {"\\IT{x}", "S1[T(x)]T()"},
        // Unknown commands contribute nothing, their content is not looked at.
        {"\\q{\\frac{x}}y", "U<q>T(y)"},
        {"x\\^{a\\_{b}}", "T(x)^[T(a)_[T(b)]T()]T()"},
    };
    for (const TreeCase& c : cases)
        EXPECT_EQ(Tree(c.word), c.tree) << c.word;
}

// The pass belongs to the case because the same fault may be worded differently when measuring and
// when drawing.
struct MessageCase {
    const char* word;
    MarkupPass pass;
    const char* utf8Message;
};

TEST(MarkupParser, MessagesDifferBetweenMeasuringAndDrawing)
{
    // The messages differ in a leading space or a final full stop, and both are part of the
    // expected text. An unclosed "]" has the full stop when measuring and the leading space when
    // drawing. In "\it{a{b}" the single closing brace pairs with the inner one, so the outer group
    // counts as unclosed.
    const MessageCase cases[] = {
        {"\\itx", MarkupPass::Drawing, u8" ОШИБКА: не хватает '{'."},
        {"\\it{a", MarkupPass::Measuring, u8" ОШИБКА: не хватает '}'."},
        {"\\it{a{b}", MarkupPass::Drawing, u8" ОШИБКА: не хватает '}'"},
        {"\\frac{a}", MarkupPass::Drawing, u8" ОШИБКА: не хватает 2-ой '{' в конструкции 'дробь'."},
        {"\\frac{a}x{b}", MarkupPass::Measuring, u8" ОШИБКА: не хватает 2-ой '{' в конструкции 'дробь'."},
        {"\\frac{a}{b{c}", MarkupPass::Drawing, u8"ОШИБКА: не хватает 2-ой '}' в конструкции 'дробь'."},
        {"\\font[Arial{x}", MarkupPass::Measuring, u8"ОШИБКА : не хватает ']'."},
        {"\\font[Arial{x}", MarkupPass::Drawing, u8" ОШИБКА : не хватает ']'"},
    };
    for (const MessageCase& c : cases) {
        CString message;
        // FindError returns true and fills the message when the tree holds an error. The assertion
        // ends the whole test if there is none, since the message would then mean nothing.
        ASSERT_TRUE(CMarkupParser::FindError(CMarkupParser(c.pass).Parse(CString(c.word)), &message)) << c.word;
        EXPECT_EQ(cp1251::ToUtf8(message.str()), std::string(c.utf8Message)) << c.word;
    }
}

TEST(MarkupParser, TextBeforeAnErrorIsKeptAndNothingAfter)
{
    // The trailing "ef" is gone: parsing ends at the error, and not even an empty text node
    // follows it.
    EXPECT_EQ(Tree("ab\\it{c}\\frac{d}ef"), u8"T(ab)S1[T(c)]E( ОШИБКА: не хватает 2-ой '{' в конструкции 'дробь'.)");
    // One closing brace serves two open groups and pairs with the inner one. The outer group is
    // therefore unclosed, and its content, "x" included, never becomes nodes.
    EXPECT_EQ(Tree("\\bf{x\\it{y}"), u8"E( ОШИБКА: не хватает '}')");
    EXPECT_EQ(Tree("\\bf{x\\it{y}z"), u8"E( ОШИБКА: не хватает '}')");
    // An error inside a group ends the word there.
    EXPECT_EQ(Tree("\\bf{x\\q}y"), u8"S2[T(x)E( ОШИБКА: не хватает '{'.)]");
}

TEST(MarkupParser, ScriptsNestFourDeep)
{
    // Each of the four levels closes normally and so adds its own empty text node.
    EXPECT_EQ(Tree("\\^{\\^{\\^{\\^{x}}}}"), "^[^[^[^[T(x)]T()]T()]T()]T()");
    // The fifth script node is still created, but it holds the error in place of "x". No T()
    // follows at any level because the error ends them all.
    EXPECT_EQ(Tree("\\^{\\_{\\^{\\_{\\^{x}}}}}"),
              u8"^[_[^[_[^[E( ОШИБКА: слишком глубокая вложенность.)]]]]]");
    // A fraction's parts count as scripts.
    EXPECT_EQ(Tree("\\^{\\^{\\^{\\frac{\\^{x}}{y}}}}"),
              u8"^[^[^[/[^[E( ОШИБКА: слишком глубокая вложенность.)]][T(y)]]]]");
}

TEST(MarkupParser, GroupsNestBoundedly)
{
    // A thousand nested groups must be refused rather than followed by unbounded recursion. The
    // test fixes no exact limit, only that this depth is beyond it.
    std::string deep;
    for (int i = 0; i < 1000; ++i)
        deep += "\\it{";
    deep += "x";
    // As many closing as opening braces, so a missing brace cannot be the error that is found.
    deep += std::string(1000, '}');
    CString message;
    ASSERT_TRUE(CMarkupParser::FindError(CMarkupParser(MarkupPass::Drawing).Parse(CString(deep.c_str())), &message));
    EXPECT_EQ(cp1251::ToUtf8(message.str()), std::string(u8" ОШИБКА: слишком глубокая вложенность."));
}

TEST(MarkupParser, TokensPassKeepsScriptsAsWrittenAndEmptyMessages)
{
    // The content of a script is not parsed in this pass: the node has no children, and the
    // incomplete fraction inside it raises no error.
    EXPECT_EQ(Tree("x\\^{\\frac{a}}", MarkupPass::Tokens), "T(x)^[]T()");
    EXPECT_EQ(Tree("\\frac{a}", MarkupPass::Tokens), "E()");
}

// The error, if any, that a whole text shows when drawn or measured.
std::string FirstError(const char* text, MarkupPass pass)
{
    // The whole text is normalised before the first word is parsed, so an error thrown by the
    // normaliser wins over anything the parser would find. Otherwise the first faulty word
    // decides.
    try {
        for (const CString& word : CMarkupNormalizer::Normalize(CString(text))) {
            CString message;
            if (CMarkupParser::FindError(CMarkupParser(pass).Parse(word), &message))
                return cp1251::ToUtf8(message.str());
        }
    } catch (const CString& message) {
        return cp1251::ToUtf8(message.str());
    }
    // An empty result means that no error was found. This is unambiguous for measuring and
    // drawing, but in the tokens pass an error may itself have an empty message.
    return "";
}

TEST(MarkupParser, WholeTexts)
{
    // The normaliser accepts a fraction without its second part, and the parser reports it.
    EXPECT_EQ(FirstError("\\frac{a}", MarkupPass::Drawing), u8" ОШИБКА: не хватает 2-ой '{' в конструкции 'дробь'.");
    EXPECT_EQ(FirstError("\\", MarkupPass::Drawing), u8"Введен одиночный слеш");
    EXPECT_EQ(FirstError("\\q{x}", MarkupPass::Drawing), u8"Введен одиночный слеш или ошибка стиля");
    // The normaliser refuses this text, so the wording does not depend on the pass.
    EXPECT_EQ(FirstError("\\itx", MarkupPass::Measuring), u8"ОШИБКА в одном из стилей: курсив, жирный и т.д.");
    EXPECT_EQ(FirstError("x^{a}_{b} \\frac 12 \\font[Arial]{z}", MarkupPass::Drawing), "");
    EXPECT_EQ(FirstError("\\font[Ari al{z}", MarkupPass::Measuring), u8"ОШИБКА : не хватает ']'.");
}

} // namespace
