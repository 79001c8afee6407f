// Takes one word of normalised markup apart into a tree of CMarkupNode. Each
// pass has its own error texts: measuring and drawing differ in one message, and
// the token division reports every error with an empty message and keeps the
// content of scripts and fractions as written, without looking inside.
#pragma once

#include <string_view>
#include <vector>

#include "MarkupNode.h"

enum class MarkupPass { Measuring, Drawing, Tokens };

class CMarkupParser {
public:
    // Scripts (fraction parts included) nest at most this deep; the layout keeps
    // its per-level script state for levels 0 to 4.
    static constexpr int kMaxScriptNesting = 4;
    // Groups of any kind nest at most this deep.
    static constexpr int kMaxGroupNesting = 32;

    explicit CMarkupParser(MarkupPass pass) : m_pass(pass) {}

    // The nodes of one word (or any piece of one). Parsing stops at the first
    // error, which becomes the last node at the depth where it was found.
    std::vector<CMarkupNode> Parse(const CString& piece) const;

    // The message of the error node in a parsed tree, if there is one.
    static bool FindError(const std::vector<CMarkupNode>& nodes, CString* message);

    // Plain text with the reserved sequence turned back into a backslash.
    static CString RestoreBackslashes(std::string_view text);

private:
    bool ParsePiece(std::string_view piece, int depth, int scripts, std::vector<CMarkupNode>& out) const;
    bool ParseCommand(std::string_view& rest, int depth, int scripts, std::vector<CMarkupNode>& out) const;
    bool ParseGroupContent(CMarkupNode& node, std::string_view content, std::string_view content2,
                           int depth, int scripts) const;
    bool Fail(std::vector<CMarkupNode>& out, const char* message) const;
    bool DescendsIntoScripts() const { return m_pass != MarkupPass::Tokens; }

    MarkupPass m_pass;
};
