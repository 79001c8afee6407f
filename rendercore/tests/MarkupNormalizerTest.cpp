// Normalisation of markup into words, and the normaliser's error messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MarkupNormalizer.h"
#include "framework/Codepage.h"

namespace {

// The reserved stand-in for an escaped backslash, in cp1251 bytes.
#define RESERVED "\xB9@#$&\xB9"

// A case pairs raw markup with the exact list of words expected. The lists are compared as a
// whole, so the number of words, their order and each trailing space all count.
struct WordsCase {
    const char* input;
    // A space stays at the end of the word it closes, and each text ends with one extra word
    // holding a single space: "a b" gives "a ", "b" and " ".
    std::vector<std::string> words;
};

// Copies the words into std::string so that the test framework can compare and print them. An
// error raised by Normalize is a thrown CString and passes straight through, so an input that is
// refused fails the calling test instead of giving a short list.
std::vector<std::string> Words(const char* text)
{
    std::vector<std::string> out;
    for (const CString& w : CMarkupNormalizer::Normalize(CString(text)))
        out.push_back(w.str());
    return out;
}

TEST(MarkupNormalizer, Words)
{
    // Spaces inside braces do not cut: "\it{a b} c" gives "\it{a b} ", "c" and " ". A short form
    // takes one character per group, so "\frac abc" becomes "\frac{a}{b}c" and a missing second
    // part becomes an empty group. A carriage return and line feed turn into \Enter{} only as a
    // pair; either one alone stays as it is.
    const WordsCase cases[] = {
        {"H_2O", {"H\\_{2}O", " "}},
        {"x^ 2", {"x\\^{2}", " "}},
        {"x^2", {"x\\^{2}", " "}},
        {"x^{2}", {"x\\^{2}", " "}},
        {"x^{a^b}", {"x\\^{a\\^{b}}", " "}},
        {"x^", {"x\\^{}", " "}},
        {"x^ ", {"x\\^{}", " "}},
        {"a b", {"a ", "b", " "}},
        {"a  b", {"a ", " ", "b", " "}},
        {"", {" "}},
        {"\\it{a b}", {"\\it{a b}", " "}},
        {"\\it{a b} c", {"\\it{a b} ", "c", " "}},
        {"\\it x", {"\\it{x}", " "}},
        {"\\bf ab", {"\\bf{a}b", " "}},
        {"\\gr a\\sp b\\up c", {"\\gr{a}\\sp{b}\\up{c}", " "}},
        {"\\font[Times New Roman]{x}", {"\\font[Times New Roman]{x}", " "}},
        {"\\font[a b]{c d} e", {"\\font[a b]{c d} ", "e", " "}},
        {"a\\\\b", {"a" RESERVED "b", " "}},
        {"a\\\\ b", {"a" RESERVED " ", "b", " "}},
        {"\\^2", {"^2", " "}},
        {"\\_x y", {"_x ", "y", " "}},
        {"a\r\nb", {"a\\Enter{}b", " "}},
        {"a\r\n b", {"a\\Enter{} ", "b", " "}},
        {"a\nb", {"a\nb", " "}},
        {"a\rb", {"a\rb", " "}},
        {"\\ull{x}", {"\\ull{x}", " "}},
        {"\\ull x", {"\\ull{x}", " "}},
        {"\\ul{x}", {"\\ul{x}", " "}},
        {"\\ul x", {"\\ul{x}", " "}},
        {"\\frac ab", {"\\frac{a}{b}", " "}},
        {"\\frac abc", {"\\frac{a}{b}c", " "}},
        {"\\frac{1}{2}", {"\\frac{1}{2}", " "}},
        {"\\frac{1 2}{3} 4", {"\\frac{1 2}{3} ", "4", " "}},
        {"\\frac a", {"\\frac{a}{}", " "}},
        // The one character of a short form is not scanned again.
        {"\\it  x", {"\\it{ }x", " "}},
        // Counters of closing braces stay below zero and still let spaces cut.
        {"} a", {"} ", "a", " "}},
    };
    for (const WordsCase& c : cases)
        EXPECT_EQ(Words(c.input), c.words) << "input: " << c.input;
}

// Input that must be refused, with its message in UTF-8. The u8 literals fit a const char* only up
// to C++17.
struct ErrorCase {
    const char* input;
    const char* utf8Message;
};

TEST(MarkupNormalizer, ErrorMessagesByteForByte)
{
    // A backslash with nothing after it has its own message. An unknown command, or a known one
    // with nothing to apply to, gets the longer one. \Enter{} is refused as input although the
    // normaliser writes it itself for a line break.
    const ErrorCase cases[] = {
        {"\\", u8"Введен одиночный слеш"},
        {"abc \\", u8"Введен одиночный слеш"},
        {"\\q{x}", u8"Введен одиночный слеш или ошибка стиля"},
        {"\\Enter{}", u8"Введен одиночный слеш или ошибка стиля"},
        {"\\it", u8"Введен одиночный слеш или ошибка стиля"},
        {"\\font[", u8"Введен одиночный слеш или ошибка стиля"},
        {"\\itx", u8"ОШИБКА в одном из стилей: курсив, жирный и т.д."},
        {"\\up-x", u8"ОШИБКА в одном из стилей: курсив, жирный и т.д."},
        // Three characters only: too short for "ull", read as "ul" followed by "l".
        {"\\ull", u8"ОШИБКА в одном из стилей: курсив, жирный и т.д."},
        {"\\ullx", u8"ОШИБКА в стиле с двойным подчеркиванием"},
        {"\\fontx{a}", u8"Не хватает '[' в стиле \\font[...]{...}"},
        {"\\fracab", u8"Не хватает 1-ой '{' в конструкции 'дробь'"},
        // A command right after a script sign is refused instead of dropping the rest.
        {"x^\\gr{a} y", u8"Введен одиночный слеш или ошибка стиля"},
        {"x_ \\it{a}", u8"Введен одиночный слеш или ошибка стиля"},
        {"x^\\\\", u8"Введен одиночный слеш или ошибка стиля"},
    };
    for (const ErrorCase& c : cases) {
        try {
            CMarkupNormalizer::Normalize(CString(c.input));
            // Reached only when Normalize returned without throwing, which is a failure here.
            ADD_FAILURE() << "no error for " << c.input;
        } catch (const CString& message) {
            // The thrown text is in cp1251 and is converted before the comparison.
            EXPECT_EQ(cp1251::ToUtf8(message.str()), std::string(c.utf8Message)) << "input: " << c.input;
        }
    }
}

TEST(MarkupNormalizer, NoTextIsDroppedSilently)
{
    // Whatever normalises keeps every non-space character of the input.
    const char* inputs[] = {"x^a b", "x_{1} y^ 2 z", "\\it{a}^2 c", "^^ d", "a\\^ ^_"};
    for (const char* input : inputs) {
        std::string all;
        // The words are joined first because a character may end up in any of them.
        for (const std::string& w : Words(input))
            all += w;
        for (const char* p = input; *p; ++p) {
            // Spaces and backslashes are left out because normalising may consume them: "y^ 2"
            // loses its space and "\^" becomes "^". Only presence is checked, not the count, so
            // one surviving "^" satisfies both in "^^ d".
            if (*p != ' ' && *p != '\\') {
                EXPECT_NE(all.find(*p), std::string::npos) << input << " lost " << *p;
            }
        }
    }
}

} // namespace
