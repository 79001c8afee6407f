// Normalisation of formatted-text markup into words: short forms become full
// forms, "\\" the reserved sequence, CR LF the line-break command; the text is
// cut after every space outside braces and brackets, and a final one-space word
// is added. Errors are thrown as the message (a CString).
#pragma once

#include <vector>

#include "framework/CString.h"

class CMarkupNormalizer {
public:
    // The words of the text; throws CString on a markup error.
    static std::vector<CString> Normalize(const CString& text);
};
