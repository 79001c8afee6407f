// Division of normalised words into tokens: one token per character, wrapped in
// the full forms of its styles in a fixed order; a fraction is one token, and a
// script is joined to the token before it.
#pragma once

#include <vector>

#include "framework/CString.h"

struct CMarkupNode;

class CMarkupTokenizer {
public:
    // Appends the tokens of one word; throws an empty CString on a markup error.
    static void Divide(const CString& word, std::vector<CString>& tokens);

    // The token of one character under a set of style bits.
    static CString Wrap(int styleBits, char c);

    // A group's content as carried into a token: its inner scripts are written
    // in the markup's own form "^{...}" and "_{...}".
    static CString ScriptsAsWritten(const CString& group);

private:
    static void DivideNodes(const std::vector<CMarkupNode>& nodes, int styleBits, std::vector<CString>& tokens);
};
