// Markup normalisation, taking words apart for every pass and token division
// must never crash, hang or read out of bounds, whatever the text.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "MarkupNormalizer.h"
#include "MarkupParser.h"
#include "MarkupTokenizer.h"
#include "rendercore/BasicText3.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CString text(reinterpret_cast<const char*>(data), int(size));
    std::vector<CString> words;
    try {
        words = CMarkupNormalizer::Normalize(text);
    } catch (const CString&) {
        return 0;
    }
    if (words.empty() || words.back() != " ")
        __builtin_trap(); // the final one-space word is always there
    for (const CString& word : words) {
        for (MarkupPass pass : {MarkupPass::Measuring, MarkupPass::Drawing, MarkupPass::Tokens})
            CMarkupParser(pass).Parse(word);
        std::vector<CString> tokens;
        try {
            CMarkupTokenizer::Divide(word, tokens);
        } catch (const CString&) {
        }
    }
    // The same through the text object, which keeps the text as given.
    std::string copy(reinterpret_cast<const char*>(data), size);
    CBasicText3 basic(copy.c_str());
    std::vector<CString> tokens;
    try {
        basic.DivideTokens(tokens);
    } catch (const CString&) {
    }
    return 0;
}
