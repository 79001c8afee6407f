// A second-generation index text tree written out for comparisons: each node as
// its quoted text with i (italic), b (bold), [face] and ! (fixed face), its
// raised tree as ^(...), its lowered tree as _(...); fractions as
// frac(numerator|denominator), underlines as ulN(tree); nodes on a line
// separated by blanks.
#pragma once

#include <string>

#include "rendercore/BasicText2.h"
#include "rendercore/FractionText.h"
#include "rendercore/UnderlinedText.h"

inline std::string DescribeIndexText2(const CBasicText2* node, bool faces = false)
{
    std::string out;
    for (const CBasicText2* n = node; n; n = n->m_pNext) {
        if (!out.empty())
            out += ' ';
        if (const auto* f = dynamic_cast<const CFractionText*>(n)) {
            out += "frac(" + DescribeIndexText2(f->m_pNumerator, faces) + "|" +
                   DescribeIndexText2(f->m_pDenominator, faces) + ")";
        } else if (const auto* u = dynamic_cast<const CUnderlinedText*>(n)) {
            out += "ul" + std::to_string(u->m_nType) + "(" + DescribeIndexText2(u->m_pChild, faces) + ")";
        } else {
            out += "\"" + std::string(n->m_strText.GetString()) + "\"";
        }
        if (n->m_bItalic)
            out += 'i';
        if (n->m_bBold)
            out += 'b';
        if (faces && !n->m_strFace.IsEmpty())
            out += "[" + std::string(n->m_strFace.GetString()) + "]";
        if (faces && n->m_bFixedFace)
            out += '!';
        if (n->m_pSuperscript)
            out += "^(" + DescribeIndexText2(n->m_pSuperscript, faces) + ")";
        if (n->m_pSubscript)
            out += "_(" + DescribeIndexText2(n->m_pSubscript, faces) + ")";
    }
    return out;
}
