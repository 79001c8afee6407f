/*
 * Takes one word of normalised markup apart by recursive descent into a tree of nodes. ParsePiece
 * splits a piece into plain texts and commands, ParseCommand reads one command from the front of
 * the remaining view, and ParseGroupContent hands its content back to ParsePiece one level deeper.
 * The views point into the caller's CString during the descent, while the nodes hold copies. An
 * error becomes an Error node, and the false returned with it stops the levels above.
 */
#include "MarkupParser.h"

#include <string>

#include "MarkupSyntax.h"
#include "framework/Codepage.h"

using namespace RenderCore;

namespace {

CString ToCString(std::string_view s)
{
    return CString(s.data(), int(s.size()));
}

// The index of the '}' that balances the '{' at open, or npos.
size_t MatchingBrace(std::string_view s, size_t open)
{
    // Counting starts at the opening brace itself, so inner pairs are passed over: in
    // "\it{a\bf{b}c}" with open at 3 the result is 12, not 10.
    int depth = 0;
    for (size_t i = open; i < s.size(); ++i) {
        if (s[i] == '{')
            ++depth;
        else if (s[i] == '}' && --depth == 0)
            return i;
    }
    return std::string_view::npos;
}

// Lowering makes command names case-insensitive, and ParseCommand depends on it for line breaks:
// the normaliser writes "\Enter{}", and the name is compared with "enter".
std::string LowerName(std::string_view name)
{
    std::string lower(name);
    for (char& c : lower)
        c = char(cp1251::ToLower(BYTE(c)));
    return lower;
}

struct StyleName {
    const char* name;
    int bit;
};

const StyleName kStyleNames[] = {
    {"it", MarkupItalic},    {"bf", MarkupBold},           {"gr", MarkupGreek},
    {"sp", MarkupSpecial},   {"ul", MarkupUnderline},      {"ull", MarkupDoubleUnderline},
    {"up", MarkupDottedUnderline},
};

int StyleBit(const std::string& lower)
{
    for (const StyleName& s : kStyleNames)
        if (lower == s.name)
            return s.bit;
    return 0;
}

} // namespace

// Must run after the piece has been split at backslashes; restored earlier, an escaped backslash
// would be taken for the start of a command.
CString CMarkupParser::RestoreBackslashes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, kReservedBackslashView.size(), kReservedBackslashView) == 0) {
            out += '\\';
            i += kReservedBackslashView.size();
        } else {
            out += text[i++];
        }
    }
    return CString(out);
}

std::vector<CMarkupNode> CMarkupParser::Parse(const CString& piece) const
{
    std::vector<CMarkupNode> nodes;
    ParsePiece(std::string_view(piece.GetString(), size_t(piece.GetLength())), 0, 0, nodes);
    return nodes;
}

bool CMarkupParser::FindError(const std::vector<CMarkupNode>& nodes, CString* message)
{
    for (const CMarkupNode& n : nodes) {
        if (n.kind == CMarkupNode::Error) {
            if (message)
                *message = n.text;
            return true;
        }
        if (FindError(n.children, message) || FindError(n.children2, message))
            return true;
    }
    return false;
}

// Returns false in every case, so that callers can add the error and stop in one statement. The
// token pass leaves the text empty, and the tokeniser throws it on as an empty string.
bool CMarkupParser::Fail(std::vector<CMarkupNode>& out, const char* message) const
{
    CMarkupNode error;
    error.kind = CMarkupNode::Error;
    if (m_pass != MarkupPass::Tokens)
        error.text = message;
    out.push_back(std::move(error));
    return false;
}

// Plain text up to each command, then the command, then the rest; the rest is
// handled as a piece of its own (also when empty), as the layout expects.
bool CMarkupParser::ParsePiece(std::string_view piece, int depth, int scripts,
                               std::vector<CMarkupNode>& out) const
{
    if (depth > kMaxGroupNesting)
        return Fail(out, kMsgTooDeep);
    std::string_view rest = piece;
    for (;;) {
        size_t slash = rest.find('\\');
        if (slash == std::string_view::npos) {
            CMarkupNode text;
            text.text = RestoreBackslashes(rest);
            out.push_back(std::move(text));
            return true;
        }
        // With the backslash at 0 no empty text is added between neighbouring commands. Either way
        // rest then starts with the backslash, as ParseCommand requires.
        if (slash > 0) {
            CMarkupNode text;
            text.text = RestoreBackslashes(rest.substr(0, slash));
            out.push_back(std::move(text));
            rest.remove_prefix(slash);
        }
        if (!ParseCommand(rest, depth, scripts, out))
            return false;
    }
}

// rest starts with the backslash of a command; on success it is left after the
// command's group (or groups).
bool CMarkupParser::ParseCommand(std::string_view& rest, int depth, int scripts,
                                 std::vector<CMarkupNode>& out) const
{
    size_t open = rest.find('{');
    if (open == std::string_view::npos)
        return Fail(out, kMsgNoOpen);
    // No '}' at all and too few of them are told apart: "\it{a" fails here, "\it{a\bf{b}" at the
    // balance test below.
    if (rest.find('}', open) == std::string_view::npos)
        return Fail(out, kMsgNoClose);
    size_t close = MatchingBrace(rest, open);
    if (close == std::string_view::npos)
        return Fail(out, kMsgUnbalanced);
    // "\it{ab}c" has open 3 and close 6: the name is "it", the content "ab", and rest becomes "c".
    std::string_view name = rest.substr(1, open - 1);
    std::string_view content = rest.substr(open + 1, close - open - 1);
    rest.remove_prefix(close + 1);
    std::string lower = LowerName(name);

    CMarkupNode node;
    node.group = ToCString(content);
    if (lower == "frac") {
        if (rest.empty() || rest[0] != '{')
            return Fail(out, kMsgFracSecondOpen);
        size_t close2 = MatchingBrace(rest, 0);
        if (close2 == std::string_view::npos)
            return Fail(out, kMsgFracSecondClose);
        std::string_view denominator = rest.substr(1, close2 - 1);
        rest.remove_prefix(close2 + 1);
        node.kind = CMarkupNode::Fraction;
        node.group2 = ToCString(denominator);
        // The token pass leaves the children empty and uses the copied groups. The node is added
        // even when ok is false, because the error sits among its children and FindError must
        // reach it.
        bool ok = !DescendsIntoScripts() || ParseGroupContent(node, content, denominator, depth, scripts + 1);
        out.push_back(std::move(node));
        return ok;
    }
    if (lower == "^" || lower == "_") {
        node.kind = lower == "^" ? CMarkupNode::Superscript : CMarkupNode::Subscript;
        bool ok = !DescendsIntoScripts() || ParseGroupContent(node, content, {}, depth, scripts + 1);
        out.push_back(std::move(node));
        return ok;
    }
    if (int bit = StyleBit(lower)) {
        node.kind = CMarkupNode::Style;
        node.style = bit;
    } else if (lower.size() > 6 && lower.compare(0, 5, "font[") == 0) {
        // The lowered name has the same length, so the bracket is sought in the original, which
        // keeps the case of the face: "font[Arial]" has it at 10 and gives "Arial".
        size_t bracket = name.find(']', 5);
        if (bracket == std::string_view::npos)
            return Fail(out, m_pass == MarkupPass::Measuring ? kMsgFontCloseMeasuring : kMsgFontCloseDrawing);
        node.kind = CMarkupNode::Font;
        node.style = MarkupFont;
        node.text = ToCString(name.substr(5, bracket - 5));
    } else if (lower == "enter") {
        node.kind = CMarkupNode::LineBreak;
        node.group = CString();
        out.push_back(std::move(node));
        return true;
    } else {
        // An unknown command is no error: parsing goes on after its group, and errors inside that
        // group go unreported.
        node.kind = CMarkupNode::Unknown;
        node.text = ToCString(name);
        out.push_back(std::move(node));
        return true;
    }
    bool ok = ParseGroupContent(node, content, {}, depth, scripts);
    out.push_back(std::move(node));
    return ok;
}

// The content of a group (and the denominator of a fraction), one level deeper.
bool CMarkupParser::ParseGroupContent(CMarkupNode& node, std::string_view content,
                                      std::string_view content2, int depth, int scripts) const
{
    // Fractions and scripts raise this count, styles and fonts do not: four nested scripts pass, a
    // fifth gets the error as its child.
    if (scripts > kMaxScriptNesting)
        return Fail(node.children, kMsgTooDeep);
    bool ok = ParsePiece(content, depth + 1, scripts, node.children);
    if (node.kind == CMarkupNode::Fraction) {
        // Both parts are taken apart, so that the layout meets an error in
        // either one in the order it handles them.
        ok = ParsePiece(content2, depth + 1, scripts, node.children2) && ok;
    }
    return ok;
}
