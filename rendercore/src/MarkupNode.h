// One word of normalised markup taken apart: a tree of plain texts and groups in
// text order. The measuring and drawing passes walk it; an Error node ends the
// word (and the text) where the error was found.
#pragma once

#include <vector>

#include "framework/CString.h"

// Style bits of the groups, as the token division combines them.
enum MarkupStyle {
    MarkupItalic = 1,
    MarkupBold = 2,
    MarkupSpecial = 4,   // face "Orvasym", character set 0
    MarkupGreek = 8,     // face "Symbol"
    MarkupUnderline = 16,
    MarkupDoubleUnderline = 32,
    MarkupDottedUnderline = 64,
    MarkupFont = 1024,   // a named face
};

struct CMarkupNode {
    enum Kind {
        Text,        // text: the plain characters, escaped backslashes restored
        LineBreak,   // a line break (CR LF in the text)
        Style,       // style: one MarkupStyle bit; children: the content
        Font,        // text: the face; children: the content
        Superscript, // group: the content as written; children: the content
        Subscript,   // the same, lowered
        Fraction,    // group, children: the numerator; group2, children2: the denominator
        Unknown,     // text: the command name; its content is neither measured nor drawn
        Error,       // text: the message
    };

    Kind kind = Text;
    int style = 0;
    CString text;
    CString group;
    CString group2;
    std::vector<CMarkupNode> children;
    std::vector<CMarkupNode> children2;
};
