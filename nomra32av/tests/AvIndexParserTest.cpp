// The index markup of the host's layouts parsed into pieces: the table of
// operators, faces and flags, operators with nothing after them, Greek keys
// outside the table, deep groups, and the messages of unbalanced emphasis.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AvBasicText.h"
#include "AvIndexParser.h"
#include "framework/MessageBox.h"

namespace {

using nomra32av::CAvBasicText;

const char kNormal[] = "NormalFace";
const char kGreek[] = "GreekFace";
const char kSpecial[] = "SpecialFace";

// A tree as text: 'text' with /i /b, @G or @S for the Greek and special faces
// (nothing for the ordinary one, @- for none), ^(...) and _(...) for scripts.
std::string Dump(const CAvBasicText* p)
{
    std::string out;
    for (; p; p = p->m_pNext) {
        if (!out.empty())
            out += " ";
        out += "'" + std::string(p->m_strText.GetString()) + "'";
        if (p->m_bItalic)
            out += "/i";
        if (p->m_bBold)
            out += "/b";
        if (p->m_strFace == kGreek)
            out += "@G";
        else if (p->m_strFace == kSpecial)
            out += "@S";
        else if (p->m_strFace.IsEmpty())
            out += "@-";
        if (p->m_pSuperscript)
            out += "^(" + Dump(p->m_pSuperscript) + ")";
        if (p->m_pSubscript)
            out += "_(" + Dump(p->m_pSubscript) + ")";
    }
    return out;
}

std::string Parse(const char* markup, bool withScriptFaces = true)
{
    nomra32av::IndexFaces faces{kNormal, withScriptFaces ? kGreek : "", withScriptFaces ? kSpecial : ""};
    std::unique_ptr<CAvBasicText> root(nomra32av::ParseAvIndex(markup, faces));
    return Dump(root.get());
}

TEST(AvIndexParser, Pieces)
{
    struct Case { const char* markup; const char* tree; };
    const Case cases[] = {
        {"H_2O", "'H'_('2') 'O'"},
        {"H^2O", "'H'^('2') 'O'"},
        {"<ab>c", "'ab'/i 'c'"},
        {"[ab]c", "'ab'/b 'c'"},
        {"a<b>c", "'a' 'b'/i 'c'"},
        {"a>b", "'a' 'b'/i"},  // a depth of -1 counts as on
        {"x^{2_1}", "'x'^('2'_('1'))"},
        {"x^{a<b>}c", "'x'^('a' 'b'/i) 'c'"},
        {"^2", "''@-^('2')"},
        {"x^1^2", "'x'^('2')"},  // a later script replaces the earlier
        {"<x^2>", "'x'/i^('2'/i)"},
        {"#а", "''@- 'a'@G"},
        {"#Д#д", "''@- 'D'@G 'd'@G"},
        {"#Ж", "''@- ' '@G"},
        {"x#аy", "'x' 'a'@G 'y'"},
        {"[#а]", "''/b@- 'a'@G"},  // Greek pieces are never bold
        {"*С", "''@- '\xD1'@S"},
        {"{a}b", "'ab'"},
        {"\\<", "'\\'"},  // no escape character
        // Operators with nothing after them, and a Greek key outside the table.
        {"a#", "'a'"},
        {"a*", "'a'"},
        {"a^", "'a'"},
        {"a_", "'a'"},
        {"#1", "'1'"},
        {"#", "''@-"},
        // A group whose '{' is never closed is empty; the text goes on after it.
        {"x^{ab", "'x'^(''@-) 'ab'"},
    };
    CMessageRecorder boxes;
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.markup), c.tree) << c.markup;
}

TEST(AvIndexParser, WithoutScriptFacesTheSignsAreDropped)
{
    CMessageRecorder boxes;
    EXPECT_EQ(Parse("#а", false), "'\xE0'");
    EXPECT_EQ(Parse("*С#", false), "'\xD1'");
}

TEST(AvIndexParser, ChildrenHangFromTheirPiece)
{
    nomra32av::IndexFaces faces{kNormal, kGreek, kSpecial};
    std::unique_ptr<CAvBasicText> root(nomra32av::ParseAvIndex("H^{a<b>}_2O", faces));
    ASSERT_NE(root->m_pSuperscript, nullptr);
    EXPECT_EQ(root->m_pSuperscript->m_pParent, root.get());
    EXPECT_EQ(root->m_pSuperscript->m_pNext->m_pParent, root.get());
    EXPECT_EQ(root->m_pSubscript->m_pParent, root.get());
    EXPECT_EQ(root->m_pNext->m_pParent, nullptr);
}

TEST(AvIndexParser, UnbalancedEmphasisIsToldAndTheParseGoesOn)
{
    struct Case { const char* markup; std::vector<std::string> messages; };
    const Case cases[] = {
        {"a>", {"Перебор закрывающих >"}},
        {"a]", {"Перебор закрывающих ]"}},
        {"<a", {"Перебор открывающих <"}},
        {"[a", {"Перебор открывающих ["}},
        {"x^{<a}", {"Перебор открывающих <"}},  // a group tells its own
        {"<[a", {"Перебор открывающих <", "Перебор открывающих ["}},
    };
    for (const Case& c : cases) {
        CMessageRecorder boxes;
        Parse(c.markup);
        ASSERT_EQ(boxes.Messages().size(), c.messages.size()) << c.markup;
        for (size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_EQ(std::string(boxes.Messages()[i].text), c.messages[i]) << c.markup;
    }
}

TEST(AvIndexParser, DeepGroupsEndWithoutGrowingTheStack)
{
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep = "x^{" + deep + "}";
    CMessageRecorder boxes;
    const std::string tree = Parse(deep.c_str());
    EXPECT_EQ(tree.rfind("'x'^(", 0), 0u);
    std::string line;
    for (int i = 0; i < 20000; ++i)
        line += "a<b>";
    EXPECT_FALSE(Parse(line.c_str()).empty());
}

} // namespace
