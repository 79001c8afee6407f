// CBasicText3::DivideTokens: one token per character with its styles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rendercore/BasicText3.h"

namespace {

std::vector<std::string> Tokens(const char* text)
{
    CBasicText3 t(text);
    std::vector<CString> tokens;
    t.DivideTokens(tokens);
    std::vector<std::string> out;
    for (const CString& s : tokens)
        out.push_back(s.str());
    return out;
}

struct TokensCase {
    const char* text;
    std::vector<std::string> tokens;
};

TEST(DivideTokens, Table)
{
    const TokensCase cases[] = {
        {"\\bf{ab}", {"\\bf{a}", "\\bf{b}"}},
        {"x^{2}", {"x^{2}"}},
        {"\\frac{1}{2}", {"\\frac{1}{2}"}},
        {"\\frac 12", {"\\frac{1}{2}"}},
        {"H_2O", {"H_{2}", "O"}},
        {"a b", {"a", " ", "b"}},
        {"", {}},
        // Wrappers always come in the same order, whatever the nesting.
        {"\\it{\\bf{ab}}", {"\\it{\\bf{a}}", "\\it{\\bf{b}}"}},
        {"\\bf{\\it{a}}", {"\\it{\\bf{a}}"}},
        {"\\up{\\ull{\\ul{\\gr{\\sp{a}}}}}", {"\\sp{\\gr{\\ul{\\ull{\\up{a}}}}}"}},
        {"\\font[Arial]{\\ul{x}y}", {"\\ul{x}", "y"}},
        {"\\it{\\it{a}b}", {"\\it{a}", "\\it{b}"}},
        {"a\r\nb", {"a", "b"}},
        {"a\\\\b", {"a", "\\", "b"}},
        {"\\^2", {"^", "2"}},
        {"\\bf{x}^{2}", {"\\bf{x}^{2}"}},
        {"x^{a}_{b}", {"x^{a}_{b}"}},
        // Inner scripts are written in the markup's own form.
        {"x^{a^{b}}", {"x^{a^{b}}"}},
        {"\\frac{x^2}{3}", {"\\frac{x^{2}}{3}"}},
        // Nothing before the script: the script is a token of its own.
        {"^{2}", {"^{2}"}},
        // The token division does not look inside scripts.
        {"x^{\\frac{a}}", {"x^{\\frac{a}}"}},
        // "font[]" is no face name: an unknown command, its content gives nothing.
        {"\\font[]{z}w", {"w"}},
    };
    for (const TokensCase& c : cases)
        EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

TEST(DivideTokens, DivisionErrorIsThrownEmptyAndLeavesTheVector)
{
    const char* texts[] = {"a \\frac{a}", "\\it{b", "b \\font[xy{z}"};
    for (const char* text : texts) {
        CBasicText3 t(text);
        std::vector<CString> tokens = {CString("keep")};
        try {
            t.DivideTokens(tokens);
            ADD_FAILURE() << "no error for " << text;
        } catch (const CString& message) {
            EXPECT_TRUE(message.IsEmpty()) << text;
        }
        ASSERT_EQ(tokens.size(), 1u) << text;
        EXPECT_EQ(tokens[0], "keep");
    }
}

TEST(DivideTokens, NormalisationErrorGivesNoTokensAndNoThrow)
{
    const char* texts[] = {"\\", "\\q{x}", "x^\\gr{a}"};
    for (const char* text : texts) {
        CBasicText3 t(text);
        std::vector<CString> tokens;
        EXPECT_NO_THROW(t.DivideTokens(tokens)) << text;
        EXPECT_TRUE(tokens.empty()) << text;
        // A second attempt fails the same way and leaves nothing behind either.
        EXPECT_NO_THROW(t.DivideTokens(tokens)) << text;
        EXPECT_TRUE(tokens.empty()) << text;
    }
}

TEST(DivideTokens, AppendsAndNormalisesOnce)
{
    CBasicText3 t("\\bf{a} b");
    std::vector<CString> tokens;
    t.DivideTokens(tokens);
    t.DivideTokens(tokens);
    ASSERT_EQ(tokens.size(), 6u);
    EXPECT_EQ(tokens[0], "\\bf{a}");
    EXPECT_EQ(tokens[3], "\\bf{a}");
    EXPECT_EQ(t.GetText(), "\\bf{a} b");
}

} // namespace
