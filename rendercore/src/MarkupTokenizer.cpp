/*
 * Turns a parsed word into tokens that carry their own styles. Divide parses in the token pass,
 * and DivideNodes walks the tree, handing the style bits of the enclosing groups down to Wrap. The
 * caller's list is used at every recursion level, since a script is joined to whatever token was
 * added last.
 */
#include "MarkupTokenizer.h"

#include "MarkupNode.h"
#include "MarkupParser.h"

namespace {

struct Wrapper {
    int bit;
    const char* opening;
};

// The fixed order of the wrappers around a character.
const Wrapper kWrappers[] = {
    {MarkupItalic, "\\it{"},   {MarkupBold, "\\bf{"},   {MarkupSpecial, "\\sp{"},
    {MarkupGreek, "\\gr{"},    {MarkupUnderline, "\\ul{"}, {MarkupDoubleUnderline, "\\ull{"},
    {MarkupDottedUnderline, "\\up{"},
};

} // namespace

// Italic and bold around x give "\it{\bf{x}}", with one closing brace for each wrapper opened.
// MarkupFont has no wrapper, so its bit adds nothing.
CString CMarkupTokenizer::Wrap(int styleBits, char c)
{
    CString token;
    int opened = 0;
    for (const Wrapper& w : kWrappers) {
        if (styleBits & w.bit) {
            token += w.opening;
            ++opened;
        }
    }
    token += c;
    token += CString('}', opened);
    return token;
}

CString CMarkupTokenizer::ScriptsAsWritten(const CString& group)
{
    CString out(group);
    out.Replace("\\^{", "^{");
    out.Replace("\\_{", "_{");
    return out;
}

// Tokens added before an error stay in the list when the exception leaves: "ab\it{c" adds a and b,
// then throws.
void CMarkupTokenizer::Divide(const CString& word, std::vector<CString>& tokens)
{
    CMarkupParser parser(MarkupPass::Tokens);
    DivideNodes(parser.Parse(word), 0, tokens);
}

void CMarkupTokenizer::DivideNodes(const std::vector<CMarkupNode>& nodes, int styleBits,
                                   std::vector<CString>& tokens)
{
    for (const CMarkupNode& node : nodes) {
        switch (node.kind) {
        case CMarkupNode::Text:
            for (int i = 0; i < node.text.GetLength(); ++i)
                tokens.push_back(Wrap(styleBits, node.text[i]));
            break;
        case CMarkupNode::Style:
        case CMarkupNode::Font:
            // The bits apply to the content only; the outer set is kept as it was.
            DivideNodes(node.children, styleBits | node.style, tokens);
            break;
        case CMarkupNode::Fraction:
            tokens.push_back("\\frac{" + ScriptsAsWritten(node.group) + "}{" +
                             ScriptsAsWritten(node.group2) + "}");
            break;
        case CMarkupNode::Superscript:
        case CMarkupNode::Subscript: {
            // The script takes the last token off the list and puts it back extended:
            // "x\^{2}\_{i}" becomes the single token "x^{2}_{i}". With an empty list the script
            // stands alone.
            CString base;
            if (!tokens.empty()) {
                base = tokens.back();
                tokens.pop_back();
            }
            base += node.kind == CMarkupNode::Superscript ? "^{" : "_{";
            base += ScriptsAsWritten(node.group);
            base += '}';
            tokens.push_back(base);
            break;
        }
        case CMarkupNode::LineBreak:
        case CMarkupNode::Unknown:
            break;
        case CMarkupNode::Error:
            throw CString(node.text);
        }
    }
}
